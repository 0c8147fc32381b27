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

  it('asked nothing of any other origin, from the page, its worker or its service worker', () => {
    assert.deepEqual(env.chromium.outsideRequests(), []);
  });
});
