// The page's series of 10,000,000 runs in Debian's headless chromium, beside
// the native build's. A series on the page is timed from the link's change to
// the moment #result[data-json] appears (seen by a mutation observer in the
// page), less the same for a series of 1 run (the median of the repetitions:
// it scatters more than the long series does), which leaves the series' own
// time; native, the series' CPU time in quellstone_bench. Each repetition
// takes the native series, then each workload's 1-run and 10,000,000-run
// links in a tab of its own, so that the machine's changing load falls on all
// of them alike. Prints a table and writes it into bench/README.md.
//
//   cd bench/web && npm ci && node page_series.mjs [--site DIR] [--compare DIR] [--native PROGRAM] [--repetitions N]
//
// DIR is a built site folder (default build-web/site under the repository's
// root), PROGRAM the native benchmark (default build/bench/quellstone_bench).
// --compare measures a second site folder (the page before a change, say) by
// turns with the first, in tabs of its own; its table is printed, not written.
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadAverage, readRepeatedOptions } from './options.mjs';
import { serveSite } from '../../web/tools/serve.mjs';
import { median, nativeTimes } from './native.mjs';
import { launchChromium } from './startup/browser.mjs';
import { checkSiteDir } from './startup/site.mjs';
import { writeIntoReadme } from './startup/report.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const README = join(ROOT, 'bench', 'README.md');
const OPTIONS = {
  site: { type: 'string', default: join(ROOT, 'build-web', 'site'), usage: '--site DIR' },
  compare: { type: 'string', usage: '--compare DIR' },
  native: { type: 'string', default: join(ROOT, 'build', 'bench', 'quellstone_bench'), usage: '--native PROGRAM' },
  repetitions: { type: 'string', default: '5', usage: '--repetitions N (a whole number from 1 to 25)' },
};
const MAX_REPETITIONS = 25;
const RUNS = 10_000_000;
const RESULT_TIMEOUT_MS = 60_000;
// After a result the page still asks for and draws the charts of the link: a
// link changed before it is quiet again would wait for that.
const SETTLE_MS = 300;
const VIEWPORT = { width: 1280, height: 900 };

// Each workload: the native benchmark's name, the page's tool, and what it is to reach: at most
// limit x native, in every run or in the median of the runs.
const WORKLOADS = [
  { name: 'Bombardment/defaults', title: 'bombardment, defaults', tool: 'bomb', target: { limit: 2.2, of: 'every run' } },
  { name: 'AirCombat/defaults', title: 'air combat, defaults', tool: 'air', target: { limit: 1.6, of: 'the median' } },
];
const TARGET_HOLDS = {
  'every run': (ratios, limit) => ratios.every((ratio) => ratio <= limit),
  'the median': (ratios, limit) => median(ratios) <= limit,
};

function readOptions(args) {
  const { values, repetitions, fail } = readRepeatedOptions('page_series.mjs', OPTIONS, args, MAX_REPETITIONS);
  const siteDirs = [values.site, values.compare].filter((dir) => dir !== undefined).map((dir) => resolve(dir));
  for (const [index, dir] of siteDirs.entries()) {
    const problem = checkSiteDir(dir);
    if (problem) fail(`${index === 0 ? '--site' : '--compare'}: ${problem}`);
  }
  const native = resolve(values.native);
  if (!existsSync(native)) {
    fail(`--native: ${native} does not exist (build it with "cmake --build build --target quellstone_bench")`);
  }
  return { siteDirs, native, repetitions };
}

const progress = (message) => console.error(`  ${message}`);

// Runs in the page: changes the link and resolves with the milliseconds until
// #result carries data-json again (it loses it as the new series starts), or
// rejects after timeoutMs with what the page's alerts say.
function timeLinkChange(link, timeoutMs) {
  return new Promise((resolvePromise, reject) => {
    const result = document.getElementById('result');
    let cleared = !result.hasAttribute('data-json');
    let start;
    const timer = setTimeout(() => {
      observer.disconnect();
      const said = [...document.querySelectorAll('[role="alert"]')].map((node) => node.innerText.trim()).filter(Boolean);
      reject(new Error(`no result within ${timeoutMs / 1000} s${said.length > 0 ? `; the page said: ${said.join(' | ')}` : ''}`));
    }, timeoutMs);
    const observer = new MutationObserver(() => {
      if (!result.hasAttribute('data-json')) {
        cleared = true;
      } else if (cleared) {
        const ms = performance.now() - start;
        observer.disconnect();
        clearTimeout(timer);
        resolvePromise(ms);
      }
    });
    observer.observe(result, { attributes: true, attributeFilter: ['data-json'] });
    start = performance.now();
    location.hash = link;
  });
}

async function settle(page) {
  await page.waitForFunction(() => !document.querySelector('main[aria-busy]'), { timeout: RESULT_TIMEOUT_MS });
  await new Promise((done) => setTimeout(done, SETTLE_MS));
}

// A tab for each site and workload, opened at a seeded link of 1 run, so that
// the first link measured is not the first result the tab draws.
async function openTabs(browser, sites) {
  const tabs = [];
  for (const site of sites) {
    for (const { tool } of WORKLOADS) {
      const page = await browser.newPage();
      await page.setViewport(VIEWPORT);
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      page.on('console', (message) => {
        if (message.type() === 'error') errors.push(message.text());
      });
      await page.goto(`${site.url}#${tool}?runs=1&seed=0`, { waitUntil: 'load' });
      await page.waitForSelector('#result[data-json]', { timeout: RESULT_TIMEOUT_MS });
      tabs.push({ site, tool, page, errors });
    }
  }
  return tabs;
}

// The page's time for the link of the given runs; every link has a seed of its own, so that
// the page cannot answer from a result it keeps.
async function timeOnPage({ page, errors, tool }, runs, seed) {
  await page.bringToFront();
  await settle(page);
  const ms = await page.evaluate(timeLinkChange, `#${tool}?runs=${runs}&seed=${seed}`, RESULT_TIMEOUT_MS);
  if (errors.length > 0) throw new Error(`the page of ${tool} said: ${errors.join(' | ')}`);
  return ms;
}

// Each repetition: the native series, then for each workload each site's
// 1-run and 10,000,000-run links, the sites in turn first.
async function measure(sites, nativeProgram, repetitions) {
  const chromium = await launchChromium();
  try {
    const tabs = await openTabs(chromium.browser, sites);
    for (const tab of tabs) tab.samples = { native: [], one: [], full: [] };
    let seed = 1;
    for (let run = 1; run <= repetitions; run += 1) {
      const native = nativeTimes(nativeProgram, WORKLOADS.map(({ name }) => name), 1);
      for (const { name, tool } of WORKLOADS) {
        const turn = tabs.filter((tab) => tab.tool === tool);
        if (run % 2 === 0) turn.reverse();
        for (const tab of turn) {
          const { site, samples } = tab;
          samples.native.push(native.get(name)[0]);
          samples.one.push(await timeOnPage(tab, 1, seed++));
          samples.full.push(await timeOnPage(tab, RUNS, seed++));
          progress(`${run}/${repetitions} ${name}, ${site.label}: native ${ms(samples.native.at(-1))}; `
            + `page ${ms(samples.full.at(-1))}, 1 run ${ms(samples.one.at(-1))}`);
        }
      }
    }
    return { tabs, version: await chromium.browser.version() };
  } finally {
    await chromium.close();
  }
}

function ms(value) {
  return `${value.toFixed(1)} ms`;
}

function tableOf(tabs) {
  const lines = [
    ['Series', 'Native (CPU)', 'Page, 10,000,000 runs', 'Page, 1 run', 'Page, the series', 'The series × native, each run', 'Target', 'Met'],
    ['---', '--:', '--:', '--:', '--:', '---', '---', '---'],
  ];
  for (const { title, tool, target } of WORKLOADS) {
    for (const { site, samples: { native, one, full } } of tabs.filter((tab) => tab.tool === tool)) {
      const own = full.map((value) => value - median(one));
      const ratios = own.map((value, run) => value / native[run]);
      lines.push([
        site.compared ? `${title}, ${site.label}` : title, ms(median(native)), ms(median(full)), ms(median(one)), ms(median(own)),
        ratios.map((ratio) => ratio.toFixed(2)).join(', '), `≤ ${target.limit} × native in ${target.of}`,
        TARGET_HOLDS[target.of](ratios, target.limit) ? 'met' : 'NOT MET',
      ]);
    }
  }
  return lines.map((line) => `| ${line.join(' | ')} |`).join('\n');
}

// Each site folder served on a port of its own: [{ label, compared, url }], and a close() for all.
async function serveSites(siteDirs) {
  const servers = [];
  const close = () => Promise.all(servers.map(({ server }) => {
    server.closeAllConnections();
    return new Promise((done) => server.close(done));
  }));
  try {
    for (const [index, dir] of siteDirs.entries()) {
      const { server, url } = await serveSite(dir, 0);
      servers.push({ server, url, label: index === 0 ? 'the site' : `compared: ${dir}`, compared: index > 0 });
    }
  } catch (error) {
    await close();
    throw error;
  }
  return { sites: servers, close };
}

async function main() {
  const { siteDirs, native, repetitions } = readOptions(process.argv.slice(2));
  const startedAt = Date.now();
  const loadAtStart = loadAverage();
  console.log(`The page's series of ${siteDirs.join(' and ')} against ${native}, ${repetitions} repetition(s); `
    + `load average at start: ${loadAtStart}`);
  const { sites, close } = await serveSites(siteDirs);
  let measured;
  try {
    measured = await measure(sites, native, repetitions);
  } finally {
    await close();
  }
  const seconds = Math.round((Date.now() - startedAt) / 1000);
  const block = [
    tableOf(measured.tabs),
    '',
    `(Medians of ${repetitions} repetition(s) by turns; ${measured.version}, in ${seconds} s; `
      + `load average ${loadAtStart} at the start, ${loadAverage()} at the end.)`,
  ].join('\n');
  console.log(`\n${block}`);
  // A comparison is for the one who asked for it; the README keeps the site's own figures.
  if (siteDirs.length > 1) return;
  writeIntoReadme(README, block, 'page_series.mjs');
  console.log(`\nwritten into ${README}`);
}

main().catch((error) => {
  console.error(`page_series.mjs: ${error.message}`);
  process.exit(1);
});
