// The search for the best split of a bombing force on the page, in Debian's
// headless chromium (or firefox-esr), against the native search: at its largest (ten kinds of
// row, 150 SF), ranked by the chance of a total of at least the median of the
// split as given, and by the mean. On the page the search is asked of the
// site's engine worker, from its message to its answer, parsed; natively,
// quellstone_best_split_bench's CPU time. The two take turns: each turn one
// repetition of the native benchmark, then the page's calls, so that the
// machine's changing load falls on both alike.
//
//   node bench/web/page_best_split.mjs [--native PROGRAM] [--turns N] [--calls N] [--browser chromium|firefox]
//
// Needs the built site (QUELLSTONE_SITE_DIR, default build-web/site), the
// page's test tools (web/node_modules) and PROGRAM, the native benchmark
// (default build/bench/quellstone_best_split_bench).
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { median, nativeTimes } from './native.mjs';
import { loadAverage, readCount, readOptions } from './options.mjs';
import { startEngine, timeAnswers } from './page_timing.mjs';
import { BROWSERS, DESKTOP, openPage, startBrowser, startSite } from '../../web/tests/browser/harness.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const TARGET = 2;  // at most this many times the native search
const TEN_KINDS = 'sf=15,15,15,15,15,15,15,15,15,15&fac=1,2,3,4,5,1,2,3,4,5&intercepted=0,0,0,0,0,1,1,1,1,1';
// The native benchmark's name and the page's aim of each workload; the median
// total of the split as given is 28, as the native benchmark prints it.
const WORKLOADS = [
  { name: 'BestSplit/totalAtGivenMedian', aim: 'total:28', target: TARGET },
  { name: 'BestSplit/mean', aim: 'mean', target: null },
];

const { values: options, fail } = readOptions('page_best_split.mjs', {
  native: { type: 'string', default: join(ROOT, 'build', 'bench', 'quellstone_best_split_bench'), usage: '--native PROGRAM' },
  turns: { type: 'string', default: '7', usage: '--turns N' },
  calls: { type: 'string', default: '20', usage: '--calls N' },
  browser: { type: 'string', default: BROWSERS[0], usage: `--browser ${BROWSERS.join('|')}` },
}, process.argv.slice(2));
const turns = readCount(fail, 'turns', options.turns, 100);
const calls = readCount(fail, 'calls', options.calls, 1000);
if (!BROWSERS.includes(options.browser)) {
  fail(`--browser: "${options.browser}" is not allowed; allowed values: ${BROWSERS.join(', ')}`);
}
if (!existsSync(options.native)) fail(`--native: "${options.native}" does not exist; allowed values: the native benchmark's program`);

const startLoad = loadAverage();
const site = await startSite();
const browser = await startBrowser(options.browser);
try {
  const { page } = await openPage(browser, { viewport: DESKTOP });
  await page.goto(`${site.url}#bomb`, { waitUntil: 'load' });
  await startEngine(page);
  const times = new Map(WORKLOADS.map(({ name }) => [name, { native: [], page: [] }]));
  for (let turn = 0; turn < turns; turn += 1) {
    const native = nativeTimes(options.native, WORKLOADS.map(({ name }) => name), 1);
    for (const { name, aim } of WORKLOADS) {
      times.get(name).native.push(...native.get(name));
      const asked = { type: 'search', name: 'bestSplit', args: ['bomb', `${TEN_KINDS}&best-split=${aim}`] };
      // The mean of the turn's searches: the page's clock moves in steps of 0.1 ms.
      const each = await timeAnswers(page, asked, calls, turn === 0 ? 20 : 2);
      times.get(name).page.push(each.reduce((sum, ms) => sum + ms, 0) / each.length);
    }
  }
  console.log(`The best split of ten kinds of row, 150 SF: median of ${turns} turns, each the mean of ${calls} searches `
    + `on the page (${await browser.browser.version()}) and one repetition of the native benchmark:`);
  for (const { name, target } of WORKLOADS) {
    const { native, page: onPage } = times.get(name);
    const ratio = median(onPage) / median(native);
    const verdict = target === null ? '(for information)' : `target at most ${target}: ${ratio <= target ? 'met' : 'NOT MET'}`;
    console.log(`  ${name.padEnd(29)} page ${median(onPage).toFixed(3).padStart(7)} ms   native ${median(native).toFixed(3).padStart(7)} ms`
      + `   ratio ${ratio.toFixed(2)}   ${verdict}`);
  }
  console.log(`(load average ${startLoad} at the start, ${loadAverage()} at the end)`);
} finally {
  await browser.close();
  await site.close();
}
