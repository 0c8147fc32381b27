// Every action by keyboard, with a focus that can be seen: settings, a
// series, the charts' values, and cancelling a long series.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  BROWSERS, PHONE, cliDistribution, expectedJson, focused, goto, openPage, siteAndBrowser, startSlowSite, tabTo, typeOver,
  waitForResult,
} from './harness.mjs';

// The space bar by its key, which puppeteer's BiDi keyboard knows; it has no name 'Space'.
const SPACE = ' ';

// A series shows its progress once it has run this long; a browser's clocks
// and timers round by a millisecond or so.
const PROGRESS_AFTER_MS = 500;
const CLOCK_ROUNDING_MS = 5;

// Sets window.progressShownAfterKey, by the page's own clock, to the time from
// the next key pressed to the progress bar's coming on display: read from the
// test, which waits on a loaded machine, the bar could be there already.
function watchProgressBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('progress-box');
    let pressed = null;
    document.addEventListener('keydown', () => { pressed = performance.now(); }, { capture: true, once: true });
    const observer = new MutationObserver(() => {
      if (box.hidden || pressed === null) return;
      window.progressShownAfterKey = performance.now() - pressed;
      observer.disconnect();
    });
    observer.observe(box, { attributes: true, attributeFilter: ['hidden'] });
  });
}

for (const kind of BROWSERS) {
  describe(`keyboard in ${kind}`, () => {
    const env = siteAndBrowser(kind);

    it('sets up and runs an air combat series with the keyboard alone', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, env.site.url);
      await tabTo(page, ({ id }) => id === 'air-cv');
      await typeOver(page, '3');
      await tabTo(page, ({ id }) => id === 'air-night');
      await page.keyboard.press(SPACE);
      await tabTo(page, ({ id }) => id === 'air-hex');
      await page.keyboard.press('ArrowUp');
      await tabTo(page, ({ id }) => id === 'seed');
      await page.keyboard.type('4711');
      await tabTo(page, ({ id }) => id === 'run-test');
      await page.keyboard.press('Enter');
      assert.equal(await waitForResult(page), expectedJson('air', { cv: '3', night: 'on', hex: 'active' }, 4711));
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('switches to the bombardment and runs it with Enter from the seed field or a setting, on a phone', async () => {
      const { page, errors } = await openPage(env.browser, { viewport: PHONE });
      await goto(page, env.site.url);
      await tabTo(page, ({ id }) => id === 'tool-bomb');
      await page.keyboard.press('Enter');
      await page.waitForSelector('#bomb-tool:not([hidden])');
      await tabTo(page, ({ name }) => name === 'sf-1');
      await typeOver(page, '20');
      await tabTo(page, ({ name }) => name === 'intercepted-1');
      await page.keyboard.press(SPACE);
      await tabTo(page, ({ id }) => id === 'bomb-repair-cost');
      await page.keyboard.press(SPACE);
      await tabTo(page, ({ id }) => id === 'seed');
      await page.keyboard.type('99');
      await page.keyboard.press('Enter');
      const settings = { sf: '20,2,4,7,10,14,19,25,25,0', intercepted: '1,0,0,0,0,0,0,0,0,0', 'repair-cost': 'off' };
      assert.equal(await waitForResult(page), expectedJson('bomb', settings, 99));

      await page.keyboard.down('Shift');
      await tabTo(page, ({ id }) => id === 'bomb-runs');
      await page.keyboard.up('Shift');
      await typeOver(page, '1000');
      await page.keyboard.press('Enter');
      assert.equal(await waitForResult(page), expectedJson('bomb', { ...settings, runs: '1000' }, 99), 'Enter in a field runs too');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('shows each combat value\'s odds as the focus moves along the chart, and under the pointer', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air?cv=2`);
      const first = await tabTo(page, ({ label }) => label !== null && label.startsWith('CV'));
      assert.match(first.label, /^CV \+2 \(chosen\): Destroyed - pilot killed \d+\.\d %, /);
      const readout = () => page.$eval('.readout', (node) => node.textContent);
      assert.equal(await readout(), first.label);
      await page.keyboard.press('ArrowRight');
      assert.match(await readout(), /^CV \+3: /);
      await page.keyboard.press('Home');
      assert.match(await readout(), /^CV -9: /);
      await page.keyboard.press('End');
      assert.match(await readout(), /^CV \+8: /);
      assert.ok((await focused(page)).shown);
      const columns = await page.$$('#chart-panels figure:first-child rect.column');
      await columns[2].hover();
      assert.match(await readout(), /^CV -7: /);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('shows the chance of destroying at least k as the focus moves along the distribution, and under the pointer', async () => {
      const { page, errors } = await openPage(env.browser, { viewport: PHONE });
      await goto(page, `${env.site.url}#bomb`);
      const native = cliDistribution({});
      const first = await tabTo(page, ({ label }) => label !== null && label.startsWith('Points, at least'));
      assert.equal(first.label.split(':')[0], `Points, at least ${native.points.median}`, 'the focus starts at the median');
      assert.match(first.label, /\(median\)$/);
      const readout = () => page.$eval('#distribution-panels figure:first-child .readout', (node) => node.textContent);
      assert.equal(await readout(), first.label);
      await page.keyboard.press('ArrowRight');
      assert.match(await readout(), new RegExp(`^Points, at least ${native.points.median + 1}: `));
      await page.keyboard.press('Home');
      assert.match(await readout(), /^Points, at least 0: 100\.0 % of runs$/);
      await page.keyboard.press('End');
      assert.match(await readout(), new RegExp(`^Points, at least ${native.points.values.length - 1}: `));
      assert.ok((await focused(page)).shown);
      const next = await tabTo(page, ({ label }) => label !== null && label.startsWith('Total, at least'));
      assert.equal(next.label.split(':')[0], `Total, at least ${native.total.median}`);
      const columns = await page.$$('#distribution-panels figure:last-child rect.column');
      assert.equal(columns.length, native.total.values.length);
      await columns[native.total.p90].hover();
      assert.match(await page.$eval('#distribution-panels figure:last-child .readout', (node) => node.textContent),
        new RegExp(`^Total, at least ${native.total.p90}: .*\\(90th percentile\\)$`));
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('shows progress past half a second and cancels a long series from the keyboard', async () => {
      const slow = await startSlowSite();
      try {
        const { page, errors } = await openPage(env.browser);
        await goto(page, `${slow.url}#air?runs=10000000`);
        await page.focus('#run-test');
        await watchProgressBox(page);
        await page.keyboard.press('Enter');
        await page.waitForSelector('#progress-box:not([hidden])');
        const shownAfter = await page.evaluate(() => window.progressShownAfterKey);
        assert.ok(shownAfter >= PROGRESS_AFTER_MS - CLOCK_ROUNDING_MS, `the progress bar came ${shownAfter} ms after the key`);
        assert.match(await page.$eval('#progress-text', (node) => node.textContent), /^\d+ of 10000000$/);
        await page.keyboard.press('Tab');
        assert.equal((await focused(page)).id, 'cancel');
        await page.keyboard.press('Enter');
        assert.equal(await page.$eval('#status', (node) => node.textContent), 'Cancelled: no result.');
        assert.equal(await page.$('#progress-box:not([hidden])'), null);
        assert.equal((await focused(page)).id, 'run-test', 'the focus goes back to Run');
        assert.doesNotMatch(await page.evaluate(() => location.hash), /seed=/);
        await new Promise((done) => { setTimeout(done, 1000); });
        assert.equal(await page.$('#result[data-json]'), null, 'a cancelled series leaves no result');

        await page.$eval('#air-runs', (control) => {
          control.value = '30000';
          control.dispatchEvent(new Event('change', { bubbles: true }));
        });
        await page.type('#seed', '5');
        await page.keyboard.press('Enter');
        assert.equal(await waitForResult(page), expectedJson('air', { runs: '30000' }, 5), 'a new worker takes the next series');
        await page.keyboard.press('Escape');
        assert.equal(await waitForResult(page), expectedJson('air', { runs: '30000' }, 5), 'Escape leaves a finished series alone');
        assert.deepEqual(errors, []);
        await page.close();
      } finally {
        await slow.close();
      }
    });

    it('shows the progress of a long seeded link it opens, and cancels it', async () => {
      const slow = await startSlowSite();
      try {
        const { page, errors } = await openPage(env.browser);
        await goto(page, `${slow.url}#air?runs=10000000&seed=5`);
        await page.waitForSelector('#progress-box:not([hidden])');
        assert.match(await page.$eval('#progress-text', (node) => node.textContent), /^\d+ of 10000000$/);
        assert.equal(await page.$eval('#status', (node) => node.textContent), 'Running 10000000 runs, seed 5…');
        assert.notEqual(await page.$('#run-test[aria-disabled="true"]'), null, 'Run is marked unavailable meanwhile');
        await page.focus('#cancel');
        await page.keyboard.press('Enter');
        assert.equal(await page.$eval('#status', (node) => node.textContent), 'Cancelled: no result.');
        assert.doesNotMatch(await page.evaluate(() => location.hash), /seed=/);
        await new Promise((done) => { setTimeout(done, 1000); });
        assert.equal(await page.$('#result[data-json]'), null, 'a cancelled series leaves no result');
        assert.deepEqual(errors, []);
        await page.close();
      } finally {
        await slow.close();
      }
    });
  });
}
