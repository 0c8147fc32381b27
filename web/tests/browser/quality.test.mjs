// For everyone, from its own origin: axe-core finds nothing serious, nothing
// is wider than a phone, and no request leaves the page's origin.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { describe, it } from 'node:test';
import {
  BROWSERS, COLOR_SCHEMES, DESKTOP, PHONE, WATCHED_REQUESTS, drawCharts, goto, openPage, siteAndBrowser, waitForResult,
} from './harness.mjs';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// The page in each of its states worth checking, at both widths and in both schemes.
const VIEWS = [
  { name: 'air combat with a series', hash: '#air?runs=1000&seed=4711', result: true },
  { name: 'bombardment with a series', hash: '#bomb?runs=1000&seed=4711', result: true },
  { name: 'bombardment without repair cost', hash: '#bomb?repair-cost=off&runs=1000&seed=4711', result: true },
  // Run 8 of these two fighters has a bounce round.
  { name: 'air combat with a run shown', hash: '#air?runs=1000&active=fighter&seed=4711&show=8', result: true, run: true },
  { name: 'bombardment with a run shown', hash: '#bomb?runs=1000&seed=4711&show=total:20', result: true, run: true },
  // A setup pinned as A beside the settings, both series played.
  { name: 'air combat compared with a pinned setup', hash: '#air?cv=2&night=on&runs=1000&seed=4711&vs.cv=-1&vs.night=off', result: true, versus: true },
  {
    name: 'bombardment compared with a pinned setup',
    hash: '#bomb?sf=25,2,4,7,10,14,19,25,25,0&repair-cost=off&runs=1000&seed=7&vs.sf=1,2,4,7,10,14,19,25,25,0&vs.repair-cost=on',
    result: true,
    versus: true,
  },
  // The odds cards on the screen, one with a series below it.
  { name: 'the air combat\'s odds card', hash: '#air?night=on&active=fighter&runs=1000&seed=4711&card=on', result: true, card: true },
  { name: 'the bombardment\'s odds card', hash: '#bomb?card=on', result: false, card: true },
  // The best split by a chance: its column beside the figures.
  {
    name: 'the best split of three targets by a chance',
    hash: '#bomb?sf=10,10,10,0,0,0,0,0,0,0&fac=2,2,2,0,0,0,0,0,0,0&intercepted=0,0,1,0,0,0,0,0,0,0&best-split=total:12',
    result: false,
  },
  { name: 'a bad link', hash: '#air?cv=12&runs=0', result: false },
  // The widest distribution: every total from 0 to 170 a value of its own.
  { name: 'the distribution of the strongest rows', hash: '#bomb?sf=25,25,25,25,25,25,25,25,25,25&fac=5,5,5,5,5,5,5,5,5,5', result: false },
  // A game of air combats and raids, and the form that adds an engagement to it.
  {
    name: 'a game\'s luck',
    hash: '#luck?log=air?cv=2;active=fighter;mine=inactive;ended=AA,DX2~bomb?mine=targets;destroyed=8,3~bomb?destroyed=5,1',
    game: true,
  },
  { name: 'adding to the game', hash: '#bomb?fac=2,2,2,2,2,2,2,2,2,2', result: false, open: '#add-to-game' },
];
const WIDTHS = [DESKTOP, PHONE];

async function seriousViolations(page) {
  await page.addScriptTag({ path: AXE });
  const violations = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
    .map(({ id, impact, nodes }) => ({ id, impact, targets: nodes.map((node) => node.target.join(' ')) })));
  return violations.filter(({ impact }) => impact === 'serious' || impact === 'critical');
}

// The window's rows from the top down: the situation, each side's aircraft, then the series.
const AIR_GROUPS = [
  { legend: 'Situation', controls: ['air-cv', 'air-bounce', 'air-night', 'air-hex'] },
  { legend: 'Active side\'s aircraft', controls: ['air-active', 'air-active-nf'] },
  { legend: 'Inactive side\'s aircraft', controls: ['air-inactive', 'air-inactive-nf'] },
  { legend: 'Series', controls: ['air-runs', 'seed', 'run-test', 'cancel'] },
];

for (const kind of BROWSERS) {
  // A scheme is the browser's: Firefox takes it at launch for all its pages.
  for (const colorScheme of COLOR_SCHEMES) {
    describe(`accessibility, layout and origin in ${kind}, ${colorScheme}`, () => {
      const env = siteAndBrowser(kind, { colorScheme });

      for (const view of VIEWS) {
        for (const viewport of WIDTHS) {
          it(`${view.name} at ${viewport.width} px`, async () => {
            const { page, errors } = await openPage(env.browser, { viewport });
            if (view.game) {
              await page.goto(env.site.url + view.hash, { waitUntil: 'load' });
              await page.waitForSelector('#luck[data-json]');
            } else {
              await goto(page, env.site.url + view.hash);
            }
            if (view.open) await page.click(view.open);
            if (view.result) await waitForResult(page);
            if (view.run) await page.waitForSelector('#run[data-json]');
            if (view.versus) await page.waitForSelector('#versus[data-json]');
            if (view.card) await page.waitForSelector('#card.on-screen[data-json]');
            await drawCharts(page);
            assert.deepEqual(await seriousViolations(page), []);
            const widths = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
            assert.ok(widths[0] <= widths[1], `the page is ${widths[0]} px wide in a ${widths[1]} px window`);
            assert.deepEqual(errors, []);
            await page.close();
          });
        }
      }

      // The groups do not follow the scheme: once in each browser is enough.
      if (colorScheme === 'light') {
        for (const viewport of [PHONE, DESKTOP]) {
          it(`groups the air combat settings as the window does at ${viewport.width} px`, async () => {
            const { page, errors } = await openPage(env.browser, { viewport });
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
      }

      it(`asked nothing of any other origin, from ${WATCHED_REQUESTS[kind]}`, () => {
        assert.deepEqual(env.browser.outsideRequests(), []);
      });
    });
  }
}
