// For everyone, from its own origin: axe-core finds nothing serious, nothing
// is wider than a phone, and no request leaves the page's origin.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { describe, it } from 'node:test';
import { DESKTOP, PHONE, goto, openPage, siteAndBrowser, waitForResult } from './harness.mjs';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// The page in each of its states worth checking, at both widths and in both schemes.
const VIEWS = [
  { name: 'air combat with a series', hash: '#air?runs=1000&seed=4711', result: true },
  { name: 'bombardment with a series', hash: '#bomb?runs=1000&seed=4711', result: true },
  { name: 'bombardment without repair cost', hash: '#bomb?repair-cost=off&runs=1000&seed=4711', result: true },
  { name: 'a bad link', hash: '#air?cv=12&runs=0', result: false },
  // The widest distribution: every total from 0 to 170 a value of its own.
  { name: 'the distribution of the strongest rows', hash: '#bomb?sf=25,25,25,25,25,25,25,25,25,25&fac=5,5,5,5,5,5,5,5,5,5', result: false },
];
const LOOKS = [
  { viewport: DESKTOP, colorScheme: 'light' },
  { viewport: PHONE, colorScheme: 'dark' },
  { viewport: PHONE, colorScheme: 'light' },
  { viewport: DESKTOP, colorScheme: 'dark' },
];

async function seriousViolations(page) {
  await page.addScriptTag({ path: AXE });
  const violations = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
    .map(({ id, impact, nodes }) => ({ id, impact, targets: nodes.map((node) => node.target.join(' ')) })));
  return violations.filter(({ impact }) => impact === 'serious' || impact === 'critical');
}

describe('accessibility, layout and origin', () => {
  const env = siteAndBrowser();

  for (const view of VIEWS) {
    for (const look of LOOKS) {
      it(`${view.name} at ${look.viewport.width} px, ${look.colorScheme}`, async () => {
        const { page, errors } = await openPage(env.chromium, look);
        await goto(page, env.site.url + view.hash);
        if (view.result) await waitForResult(page);
        assert.deepEqual(await seriousViolations(page), []);
        const widths = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
        assert.ok(widths[0] <= widths[1], `the page is ${widths[0]} px wide in a ${widths[1]} px window`);
        assert.deepEqual(errors, []);
        await page.close();
      });
    }
  }

  // The window's rows from the top down: the situation, each side's aircraft, then the series.
  const AIR_GROUPS = [
    { legend: 'Situation', controls: ['air-cv', 'air-bounce', 'air-night', 'air-hex'] },
    { legend: 'Active side\'s aircraft', controls: ['air-active', 'air-active-nf'] },
    { legend: 'Inactive side\'s aircraft', controls: ['air-inactive', 'air-inactive-nf'] },
    { legend: 'Series', controls: ['air-runs', 'seed', 'run', 'cancel'] },
  ];
  for (const viewport of [PHONE, DESKTOP]) {
    it(`groups the air combat settings as the window does at ${viewport.width} px`, async () => {
      const { page, errors } = await openPage(env.chromium, { viewport });
      await goto(page, `${env.site.url}#air`);
      const groups = await page.$$eval('#air-form fieldset', (sets) => sets.map((set) => ({
        legend: set.querySelector('legend').textContent,
        controls: [...set.querySelectorAll('input, select, button')].map((control) => control.id),
        top: set.getBoundingClientRect().top,
      })));
      assert.deepEqual(groups.map(({ legend, controls }) => ({ legend, controls })), AIR_GROUPS);
      const tops = groups.map(({ top }) => top);
      if (viewport === PHONE) assert.ok(tops.every((top, i) => i === 0 || top > tops[i - 1]), `${tops}`);
      else assert.ok(tops[1] === tops[0] && tops[2] === tops[0] && tops[3] > tops[0], `${tops}`);

      // The bombardment's form stays as it was: its seed and run button follow it.
      await goto(page, `${env.site.url}#bomb`);
      assert.ok(await page.$eval('#series', (node) => !node.closest('form')
        && (document.getElementById('bomb-form').compareDocumentPosition(node) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0));
      assert.equal(await page.$('#bomb-form fieldset'), null);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }

  it('asked nothing of any other origin, from the page, its worker or its service worker', () => {
    assert.deepEqual(env.chromium.outsideRequests(), []);
  });
});
