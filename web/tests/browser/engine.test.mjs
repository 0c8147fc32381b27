// The page's engine plays a series for each of two setups at once: a setup's
// new series or its cancelling ends only that setup's, though it ends the
// worker the other setup's series was playing in.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { PAGE_DIR } from '../../tools/build-site.mjs';
import { BROWSERS, ENGINE_DIR, expectedJson, fastClock, openPage, startBrowser, startSite } from './harness.mjs';

// The worker's clock runs this many times as fast as the real one, so that its
// slices are short however fast the machine.
const CLOCK_TIMES = 100;
// Long enough for several slices each, so that the two series' slices take turns.
const AIR = { tool: 'air', query: 'cv=2&runs=10000000', seed: 11 };
const BOMB = { tool: 'bomb', query: 'repair-cost=off&runs=10000000', seed: 12 };
const SHORT_AIR = { tool: 'air', query: 'cv=-4&runs=5000', seed: 13 };
// A series that is never answered fails its test rather than holding up the run.
const ANSWERED = { timeout: 60_000 };

const expected = ({ tool, query, seed }) => expectedJson(tool, Object.fromEntries(new URLSearchParams(query)), seed);

// The engine as the page makes it, its worker told to fetch the engine's code itself.
function startEngine() {
  return `
    const { Cancelled, Engine } = await import('./engine.js');
    const worker = new Worker('worker.js', { type: 'module' });
    worker.postMessage({ type: 'code', file: null });
    const engine = new Engine(worker);
    const outcome = (series) => series.then(({ json }) => json, (error) => (error instanceof Cancelled ? 'cancelled' : String(error)));
  `;
}

// Runs the body (an async function's, given its arguments as args) after startEngine's lines.
function inPage(page, body, ...args) {
  return page.evaluate(`(async (...args) => { ${startEngine()} ${body} })(...${JSON.stringify(args)})`);
}

for (const kind of BROWSERS) {
  describe(`the engine's two setups in ${kind}`, () => {
    let dir;
    let site;
    let browser;
    before(async () => {
      // The page's modules as they are, beside the engine, on a page that runs none of them.
      dir = mkdtempSync(join(tmpdir(), 'quellstone-engine-'));
      cpSync(PAGE_DIR, dir, { recursive: true });
      for (const file of ['quellstone.mjs', 'quellstone.wasm']) cpSync(join(ENGINE_DIR, file), join(dir, file));
      writeFileSync(join(dir, 'worker.js'), fastClock(CLOCK_TIMES) + readFileSync(join(PAGE_DIR, 'worker.js'), 'utf8'));
      writeFileSync(join(dir, 'blank.html'), '<!doctype html><title>engine</title><link rel="icon" href="data:,">');
      site = await startSite(dir);
      browser = await startBrowser(kind);
    });
    after(async () => {
      await browser?.close();
      await site?.close();
      rmSync(dir, { recursive: true, force: true });
    });

    async function openBlank() {
      const opened = await openPage(browser);
      await opened.page.goto(`${site.url}blank.html`, { waitUntil: 'load' });
      return opened;
    }

    it('plays both setups\' series at once, each to quellstone-sim\'s answer', ANSWERED, async () => {
      const { page, errors } = await openBlank();
      const { answers, reports } = await inPage(page, `
        const [air, bomb] = args;
        const reports = [];
        const play = (setup, series) => outcome(engine.run(setup, series, () => reports.push(setup))
          .finally(() => reports.push(setup + ' done')));
        return { answers: await Promise.all([play('a', air), play('b', bomb)]), reports };
      `, AIR, BOMB);
      assert.deepEqual(answers, [expected(AIR), expected(BOMB)]);
      for (const [setup, other] of [['a', 'b'], ['b', 'a']]) {
        assert.ok(reports.includes(setup) && reports.indexOf(setup) < reports.indexOf(`${other} done`),
          `${setup} reported before ${other} finished: ${reports}`);
      }
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('answers a question between the slices of a long series', ANSWERED, async () => {
      const { page, errors } = await openBlank();
      const events = await inPage(page, `
        const [air] = args;
        const events = [];
        let asked = null;
        await engine.run('a', air, () => {
          asked ??= engine.ask('freshSeed').then((seed) => events.push(typeof seed));
        }).then(() => events.push('done'));
        await asked;
        return events;
      `, AIR);
      assert.deepEqual(events, ['number', 'done']);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('replaces or cancels one setup\'s series and leaves the other\'s to finish', ANSWERED, async () => {
      const { page, errors } = await openBlank();
      const answers = await inPage(page, `
        const [air, bomb, shortAir] = args;
        let replaced = null;
        const first = outcome(engine.run('a', air, () => {}));
        // Once the other setup's series is under way: a new series for the first setup, then none.
        const other = outcome(engine.run('b', bomb, () => {
          replaced ??= outcome(engine.run('a', shortAir, () => {}));
        }));
        const second = await first.then(() => replaced);
        const third = outcome(engine.run('a', air, () => {}));
        engine.cancel('a');
        return [await first, second, await third, await other];
      `, AIR, BOMB, SHORT_AIR);
      assert.deepEqual(answers, ['cancelled', expected(SHORT_AIR), 'cancelled', expected(BOMB)]);
      assert.deepEqual(errors, []);
      await page.close();
    });
  });
}
