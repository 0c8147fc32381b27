// What the list of changes ("What would change the odds") adds to the page's
// redraw after a change of a setting, in Debian's headless chromium: the page
// as built, against the same page whose engine answers the list's question
// with nothing (so that the page leaves the section out), taking turns in one
// browser. A redraw runs from the form's change event until the page has
// answered it (its main element no longer busy: every section near the
// screen drawn) and the next frame is painted. In a desktop's window the
// bombardment's list pushes its distribution more than a screen down, where
// it waits to be drawn; in a window tall enough for every section, both
// pages draw everything.
//
//   node bench/web/page_what_if.mjs [--changes N]
//
// Needs the built site (QUELLSTONE_SITE_DIR, default build-web/site) and the
// page's test tools (web/node_modules); medians of performance.now() in the page.
import { median } from './native.mjs';
import { readCount, readOptions } from './options.mjs';
import { timeChange } from './page_timing.mjs';
import {
  DESKTOP, goto, openPage, startBrowser, startSite, startSiteWithWorker,
} from '../../web/tests/browser/harness.mjs';

const TARGET_MS = 5;
const WINDOWS = [{ name: 'desktop', viewport: DESKTOP }, { name: 'tall', viewport: { width: DESKTOP.width, height: 3000 } }];
const WARM_UP_CHANGES = 5;
// Each simulator's change of a setting: a control and the values it takes in turn.
const CHANGES = [
  { tool: 'air', control: '#air-cv', values: Array.from({ length: 18 }, (_, i) => String(i - 9)) },
  { tool: 'bomb', control: '#bomb-form [name="sf-1"]', values: Array.from({ length: 26 }, (_, i) => String(i)) },
];

// The worker as built, but the list's question is answered with nothing before the engine sees it.
const WITHOUT_WHAT_IF = `{
  const listen = self.addEventListener.bind(self);
  self.addEventListener = (type, listener, ...rest) => listen(type, type !== 'message' ? listener : (event) => {
    if (event.data?.type === 'ask' && event.data.name === 'whatIf') self.postMessage({ type: 'answer', id: event.data.id, value: 'null' });
    else listener(event);
  }, ...rest);
}
`;

const { values: options, fail } = readOptions('page_what_if.mjs',
  { changes: { type: 'string', default: '60', usage: '--changes N' } }, process.argv.slice(2));
const changes = readCount(fail, 'changes', options.changes, 10000);

const sites = { with: await startSite(), without: await startSiteWithWorker((code) => WITHOUT_WHAT_IF + code) };
const chromium = await startBrowser();
try {
  const pages = {};
  for (const name of Object.keys(sites)) pages[name] = (await openPage(chromium, { viewport: DESKTOP })).page;
  const rows = [];
  for (const { name: size, viewport } of WINDOWS) for (const { tool, control, values } of CHANGES) {
    const times = { with: [], without: [] };
    for (const [name, page] of Object.entries(pages)) {
      await page.setViewport(viewport);
      await goto(page, `${sites[name].url}#${tool}`);
    }
    for (let turn = 0; turn < WARM_UP_CHANGES + changes; turn += 1) {
      // By turns, each page first every other turn, so that neither always follows the other.
      const order = turn % 2 === 0 ? ['with', 'without'] : ['without', 'with'];
      for (const name of order) {
        await pages[name].bringToFront();
        const ms = await pages[name].evaluate(timeChange, control, values[turn % values.length]);
        if (turn >= WARM_UP_CHANGES) times[name].push(ms);
      }
    }
    const shown = await pages.with.$eval('#what-if', (node) => !node.hidden);
    const left = await pages.without.$eval('#what-if', (node) => node.hidden);
    if (!shown || !left) throw new Error(`${tool}, ${size}: the list is not on the one page and off the other`);
    rows.push({ what: `${tool}, ${size}`, with: median(times.with), without: median(times.without) });
  }
  console.log(`Median redraw after a change of a setting, ${changes} changes each, by turns (${await chromium.browser.version()}):`);
  for (const row of rows) {
    const added = row.with - row.without;
    const met = added <= TARGET_MS ? 'met' : 'NOT MET';
    console.log(`  ${row.what.padEnd(13)} with the list ${row.with.toFixed(1).padStart(6)} ms   without ${row.without.toFixed(1).padStart(6)} ms`
      + `   added ${added.toFixed(1).padStart(5)} ms   target at most ${TARGET_MS} ms: ${met}`);
  }
} finally {
  await chromium.close();
  for (const site of Object.values(sites)) await site.close();
}
