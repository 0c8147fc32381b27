// A link with a seed is a shared answer: #result's data-json holds exactly
// what quellstone-sim prints with --json --exact for the same settings and seed.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import {
  BROWSERS, SITE_DIR, cliPrinted, expectedJson, fastClock, goto, linkQuery, openPage, siteAndBrowser, startSite,
  startSiteWithWorker, waitForResult,
} from './harness.mjs';

const CASES = [
  { tool: 'air', settings: {}, seed: 4711 },
  { tool: 'air', settings: { cv: '5', bounce: 'off', night: 'on', hex: 'sea', active: 'fighter', 'inactive-nf': 'on', runs: '100000' }, seed: 1 },
  { tool: 'air', settings: { cv: '-9', hex: 'active', 'active-nf': 'on', night: 'on', runs: '1000000' }, seed: 4294967295 },
  { tool: 'air', settings: { active: 'bomber', inactive: 'bomber', runs: '1' }, seed: 0 },
  { tool: 'air', settings: { cv: '8', runs: '12345' }, seed: 99 },
  { tool: 'bomb', settings: {}, seed: 4711 },
  {
    tool: 'bomb',
    settings: {
      sf: '0,3,5,9,12,15,20,22,25,25', fac: '5,4,3,2,1,0,1,2,3,5', intercepted: '1,0,1,0,1,0,1,0,1,0',
      'factory-destruction': 'off', 'repair-cost': 'off', runs: '100000',
    },
    seed: 123456789,
  },
  { tool: 'bomb', settings: { 'repair-cost': 'off', runs: '1' }, seed: 7 },
  { tool: 'bomb', settings: { runs: '1000000', fac: '1,1,1,1,2,2,3,3,5,1' }, seed: 2024 },
];

// The runs of the worker's first call of the engine: a link's series of no
// more runs is finished by it, and the page goes straight to the result. A
// longer one does too where one slice finishes it, as fast machines do; with
// its worker's clock running fast, no machine is that fast.
const FIRST_CALL_RUNS = 10000;
const CLOCK_TIMES = 100;

// Keeps every text the page's status line shows, from the document's start.
function keepStatuses() {
  window.statusesShown = [];
  new MutationObserver(() => {
    const text = document.getElementById('status')?.textContent ?? '';
    if (text !== '' && text !== window.statusesShown.at(-1)) window.statusesShown.push(text);
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

for (const kind of BROWSERS) {
  describe(`seeded links in ${kind}`, () => {
    const env = siteAndBrowser(kind);

    for (const { tool, settings, seed } of CASES) {
      const query = linkQuery({ ...settings, seed });
      it(`#${tool}?${query} gives quellstone-sim's answer`, async () => {
        const { page, errors } = await openPage(env.browser);
        await page.evaluateOnNewDocument(keepStatuses);
        await goto(page, `${env.site.url}#${tool}?${query}`);
        assert.equal(await waitForResult(page), expectedJson(tool, settings, seed));
        const shown = await page.$eval('#result', (node) => node.innerText);
        assert.match(shown, new RegExp(`seed ${seed}\\b`));
        const runs = Number(settings.runs ?? 10000);
        const size = runs === 1 ? `1 run, seed ${seed}` : `${runs} runs, seed ${seed}`;
        const running = `Running ${size}…`;
        const finished = `Finished: ${size}.`;
        assert.equal(await page.$eval('#result-summary', (node) => node.textContent), size);
        const statuses = await page.evaluate(() => window.statusesShown);
        assert.deepEqual(statuses, runs <= FIRST_CALL_RUNS || statuses.length === 1 ? [finished] : [running, finished],
          'a series says it runs once the engine reports on it, not when one slice finishes it');
        // One run has no margin, and the result says why in quellstone-sim's words.
        const margins = await page.$$eval('#result table.figures tbody tr', (rows) => rows.flatMap((row) => [
          ...row.querySelectorAll('.margin'), ...(row.cells.length === 5 ? [row.cells[3]] : [])].map((cell) => cell.textContent)));
        const noMargin = cliPrinted(tool, settings, seed).find((line) => line.startsWith('No margin: '));
        if (runs === 1) {
          assert.ok(noMargin, 'quellstone-sim tells why one run has no margin');
          assert.ok((await page.$eval('#result-hint', (node) => node.textContent)).endsWith(`${noMargin}.`));
          assert.ok(margins.every((margin) => margin === '-' || margin === ''), margins.join(' '));
        } else {
          assert.equal(noMargin, undefined);
          assert.ok(margins.some((margin) => margin.startsWith('±')), margins.join(' '));
        }
        if (tool === 'bomb' && settings['repair-cost'] === 'off') {
          const totals = await page.$$eval('#result table.figures tbody tr', (rows) => rows.map((row) => row.lastElementChild.textContent));
          assert.deepEqual([...new Set(totals)], ['-']);
        }
        assert.deepEqual(errors, []);
        await page.close();
      });
    }

    it('a series that one slice does not finish says it runs once the engine reports on it', async () => {
      const slowClock = await startSiteWithWorker((code) => fastClock(CLOCK_TIMES) + code);
      try {
        const { page, errors } = await openPage(env.browser);
        await page.evaluateOnNewDocument(keepStatuses);
        const settings = { runs: '1000000', fac: '1,1,1,1,2,2,3,3,5,1' };
        await goto(page, `${slowClock.url}#bomb?${linkQuery({ ...settings, seed: 2024 })}`);
        assert.equal(await waitForResult(page), expectedJson('bomb', settings, 2024));
        assert.deepEqual(await page.evaluate(() => window.statusesShown),
          ['Running 1000000 runs, seed 2024…', 'Finished: 1000000 runs, seed 2024.']);
        assert.deepEqual(errors, []);
        await page.close();
      } finally {
        await slowClock.close();
      }
    });

    it('works from a folder of a host as well as from its root', async () => {
      const hostRoot = mkdtempSync(join(tmpdir(), 'quellstone-host-'));
      cpSync(SITE_DIR, join(hostRoot, 'games', 'quellstone'), { recursive: true });
      const host = await startSite(hostRoot);
      try {
        const { page, errors } = await openPage(env.browser);
        await goto(page, `${host.url}games/quellstone/#air?cv=4&seed=31`);
        assert.equal(await waitForResult(page), expectedJson('air', { cv: '4' }, 31));
        assert.deepEqual(errors, []);
        await page.close();
      } finally {
        await host.close();
        rmSync(hostRoot, { recursive: true, force: true });
      }
    });
  });
}
