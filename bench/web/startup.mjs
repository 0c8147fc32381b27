// How fast the page starts on a phone, in Debian's headless chromium: a first
// visit on Slow 4G with a 4x slower CPU, a repeat visit from the service
// worker's copy (and, beside it, the repeat visits of two pages that do next
// to nothing), the bytes a first visit fetches, Lighthouse's scores, and the
// site's size. Prints a table and writes it into bench/README.md.
//
//   cd bench/web && npm ci && node startup.mjs [--site DIR] [--repetitions N]
//
// DIR is a built site folder (default build-web/site under the repository's root).
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadAverage, readRepeatedOptions } from './options.mjs';
import { SIZE_BUDGET } from '../../web/tools/build-site.mjs';
import { CPU_SLOWDOWN } from './startup/browser.mjs';
import { AUDITS, CATEGORIES, runLighthouse } from './startup/lighthouse.mjs';
import { blockingTable, markdownTable, writeIntoReadme } from './startup/report.mjs';
import { serveFloors } from './startup/floor.mjs';
import { checkSiteDir, serveCounted, siteSize } from './startup/site.mjs';
import { visitTwice } from './startup/visits.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const README = join(ROOT, 'bench', 'README.md');
const OPTIONS = {
  site: { type: 'string', default: join(ROOT, 'build-web', 'site'), usage: '--site DIR' },
  repetitions: { type: 'string', default: '3', usage: '--repetitions N (a whole number from 1 to 25)' },
};
const MAX_REPETITIONS = 25;

// Seeded air combat links of 10,000 runs; the repeat visit's seed differs from
// the first's, so that the page cannot answer from a result it keeps.
const FIRST_LINK = '#air?runs=10000&seed=4711';
const REPEAT_LINK = '#air?runs=10000&seed=4712';

function readOptions(args) {
  const { values, repetitions, fail } = readRepeatedOptions('startup.mjs', OPTIONS, args, MAX_REPETITIONS);
  const siteDir = resolve(values.site);
  const problem = checkSiteDir(siteDir);
  if (problem) fail(`--site: ${problem}`);
  return { siteDir, repetitions };
}

const progress = (message) => console.error(`  ${message}`);

// Each run visits the page, then each floor page, so that the machine's
// changing load falls on all of them alike.
async function measureVisits(site, floors, repetitions) {
  const visits = [];
  const floorVisits = floors.map(() => []);
  for (let run = 1; run <= repetitions; run += 1) {
    const visit = await visitTwice(site, FIRST_LINK, REPEAT_LINK);
    visits.push(visit);
    for (const [index, floor] of floors.entries()) {
      floorVisits[index].push((await visitTwice(floor.site, FIRST_LINK, REPEAT_LINK)).repeatMs);
    }
    const floorsMs = floors.map(({ name }, index) => `${name} ${Math.round(floorVisits[index][run - 1])} ms`);
    progress(`visits ${run}/${repetitions}: first ${Math.round(visit.firstMs)} ms, repeat ${Math.round(visit.repeatMs)} ms, `
      + `${visit.bytes} bytes; floor pages' repeat visits: ${floorsMs.join(', ')}`);
  }
  return { visits, floorVisits };
}

// Each run gives Lighthouse the page, then the first floor page.
async function measureLighthouse(site, floor, repetitions) {
  const reports = [];
  const floorReports = [];
  const blockingMs = (report) => `${Math.round(report.audits['total-blocking-time'])} ms`;
  for (let run = 1; run <= repetitions; run += 1) {
    const report = await runLighthouse(site.url + FIRST_LINK);
    const floorReport = await runLighthouse(floor.site.url + FIRST_LINK);
    progress(`Lighthouse ${run}/${repetitions}: performance ${report.scores.performance}, total blocking time `
      + `${blockingMs(report)}; floor page ${floor.name}'s ${blockingMs(floorReport)}`);
    for (const warning of report.warnings) progress(`Lighthouse warns: ${warning}`);
    reports.push(report);
    floorReports.push(floorReport);
  }
  return { reports, floorReports };
}

// What the page is to reach; the site's size budget is the build's own.
const TARGETS = {
  firstVisit: { comparison: 'atMost', limit: 1500 },
  repeatVisit: { comparison: 'atMost', limit: 400 },
  performance: { comparison: 'atLeast', limit: 0.98 },
  accessibility: { comparison: 'atLeast', limit: 1 },
  'best-practices': { comparison: 'atLeast', limit: 1 },
  seo: { comparison: 'atLeast', limit: 1 },
  'total-blocking-time': { comparison: 'atMost', limit: 100 },
  siteSize: { comparison: 'under', limit: SIZE_BUDGET },
};

function tableRows({ visits, reports, floors, floorVisits, floorReports }, size) {
  const conditions = `Slow 4G, CPU ${CPU_SLOWDOWN}x`;
  return [
    {
      measure: `First visit, navigation to result (${conditions})`, unit: 'ms',
      samples: visits.map((visit) => visit.firstMs), target: TARGETS.firstVisit,
    },
    {
      measure: `Repeat visit, service worker in control (${conditions})`, unit: 'ms',
      samples: visits.map((visit) => visit.repeatMs), target: TARGETS.repeatVisit,
    },
    ...floors.map(({ measure }, index) => ({ measure: `Repeat visit, for comparison: ${measure}`, unit: 'ms', samples: floorVisits[index] })),
    { measure: 'Bytes fetched on a first visit (page, workers, service worker)', unit: 'bytes', samples: visits.map((visit) => visit.bytes) },
    ...Object.entries(CATEGORIES).map(([id, name]) => (
      { measure: `Lighthouse ${name}`, unit: 'score', samples: reports.map((report) => report.scores[id]), target: TARGETS[id] })),
    ...AUDITS.map(({ id, measure, unit }) => (
      { measure: `${measure} (Lighthouse)`, unit, samples: reports.map((report) => report.audits[id]), target: TARGETS[id] })),
    {
      measure: `Total blocking time (Lighthouse), for comparison: ${floors[0].measure}`, unit: 'ms',
      samples: floorReports.map((report) => report.audits['total-blocking-time']),
    },
    { measure: 'Site, all files before compression', unit: 'bytes', samples: [size.plain], target: TARGETS.siteSize },
    ...(size.brotli === null ? [] : [{ measure: 'Site, its .br files', unit: 'bytes', samples: [size.brotli] }]),
  ];
}

// The Lighthouse run in the middle by total blocking time (for an even number
// of runs, the lower of the two in the middle).
function middleRun(reports) {
  const sorted = [...reports].sort((a, b) => a.audits['total-blocking-time'] - b.audits['total-blocking-time']);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}

async function main() {
  const { siteDir, repetitions } = readOptions(process.argv.slice(2));
  const startedAt = Date.now();
  const loadAtStart = loadAverage();
  console.log(`Start-up of ${siteDir}, ${repetitions} repetition(s); load average at start: ${loadAtStart}`);
  const site = await serveCounted(siteDir);
  let served = null;
  let measured;
  try {
    served = await serveFloors();
    const { floors } = served;
    measured = {
      floors,
      ...await measureVisits(site, floors, repetitions),
      ...await measureLighthouse(site, floors[0], repetitions),
    };
  } finally {
    await site.close();
    await served?.close();
  }
  const { visits, reports } = measured;
  const seconds = Math.round((Date.now() - startedAt) / 1000);
  const middle = middleRun(reports);
  const block = [
    markdownTable(tableRows(measured, siteSize(siteDir))),
    '',
    `What the total blocking time of the middle Lighthouse run (${Math.round(middle.audits['total-blocking-time'])} ms) is made of:`,
    '',
    blockingTable(middle.blocking),
    '',
    `(${visits[0].browserVersion}, Lighthouse ${reports[0].version}, ${repetitions} repetition(s) in ${seconds} s; `
      + `load average ${loadAtStart} at the start, ${loadAverage()} at the end.)`,
  ].join('\n');
  console.log(`\n${block}`);
  writeIntoReadme(README, block, 'startup.mjs');
  console.log(`\nwritten into ${README}`);
}

main().catch((error) => {
  console.error(`startup.mjs: ${error.message}`);
  process.exit(1);
});
