// The bombardment's exact distribution on the page, in Debian's headless
// chromium: the engine worker's answer to distributionChart alone, from the
// question's message to its answer, parsed, and a change of a setting from
// the form's change event until the page has answered it and painted the
// next frame, the chart and table redrawn.
//
//   node bench/web/page_distribution.mjs [--calls N] [--changes N]
//
// Needs the built site (QUELLSTONE_SITE_DIR, default build-web/site) and the
// page's test tools (web/node_modules); medians of performance.now() in the page.
import { parseArgs } from 'node:util';
import { startEngine, timeAnswers, timeChange } from './page_timing.mjs';
import { median } from './native.mjs';
import { DESKTOP, goto, openPage, startBrowser, startSite } from '../../web/tests/browser/harness.mjs';

const QUERIES = {
  defaults: '',
  strongest: 'sf=25,25,25,25,25,25,25,25,25,25&fac=5,5,5,5,5,5,5,5,5,5',
};

const { values: options } = parseArgs({
  options: { calls: { type: 'string', default: '200' }, changes: { type: 'string', default: '40' } },
});
for (const name of ['calls', 'changes']) {
  const value = Number(options[name]);
  if (!/^\d+$/.test(options[name]) || value < 1 || value > 10000) {
    console.error(`--${name}: "${options[name]}" is not allowed; allowed values: whole numbers from 1 to 10000`);
    process.exit(2);
  }
}
const calls = Number(options.calls);
const changes = Number(options.changes);

const site = await startSite();
const chromium = await startBrowser();
try {
  const { page } = await openPage(chromium, { viewport: DESKTOP });
  await goto(page, `${site.url}#bomb`);
  await startEngine(page);
  const times = {};
  for (const [name, query] of Object.entries(QUERIES)) {
    const asked = { type: 'ask', name: 'distributionChart', args: ['bomb', query] };
    times[`distributionChart, ${name}`] = median(await timeAnswers(page, asked, calls));
  }
  const changed = [];
  for (let i = 0; i < changes; i += 1) {
    changed.push(await page.evaluate(timeChange, '#bomb-form [name="sf-1"]', String(1 + (i % 25))));
  }
  times['a change of a setting, redrawn'] = median(changed);
  console.log(`Median wall time on the page (${await chromium.browser.version()}):`);
  for (const [name, ms] of Object.entries(times)) console.log(`  ${name.padEnd(36)} ${ms.toFixed(1)} ms`);
  await page.close();
} finally {
  await chromium.close();
  await site.close();
}
