// The page's engine plays a series at a time and answers questions between
// its slices: a new series or a cancel ends the one under way, and the worker
// it played in, and whatever that worker had still to answer is asked again
// of the next. The worker hands on the engine's questions and nothing else.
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
// Long enough for several slices, so that questions and reports come between them.
const AIR = { tool: 'air', query: 'cv=2&runs=10000000', seed: 11 };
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
  describe(`the page's engine in ${kind}`, () => {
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

    it('plays a series to quellstone-sim\'s answer, reporting its progress on the way', ANSWERED, async () => {
      const { page, errors } = await openBlank();
      const { answer, reports } = await inPage(page, `
        const [air] = args;
        const reports = [];
        const answer = await outcome(engine.run(air, (done, runs) => reports.push([done, runs])));
        return { answer, reports };
      `, AIR);
      assert.equal(answer, expected(AIR));
      assert.ok(reports.length > 0, 'no progress was reported');
      const runs = 10_000_000;
      assert.ok(reports.every(([done, total], i) => total === runs && done > 0 && done < runs && (i === 0 || done > reports[i - 1][0])),
        `${JSON.stringify(reports)}`);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('answers a question between the slices of a long series', ANSWERED, async () => {
      const { page, errors } = await openBlank();
      const events = await inPage(page, `
        const [air] = args;
        const events = [];
        let asked = null;
        await engine.run(air, () => {
          asked ??= engine.ask('seriesSeed', 'air', '').then((seed) => events.push(typeof seed));
        }).then(() => events.push('done'));
        await asked;
        return events;
      `, AIR);
      assert.deepEqual(events, ['number', 'done']);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('replaces or cancels the series under way, and asks the next worker what the ended one had still to answer', ANSWERED, async () => {
      const { page, errors } = await openBlank();
      const answers = await inPage(page, `
        const [air, shortAir] = args;
        let replaced = null;
        let asked = null;
        // Once the series is under way: a question, and at once a new series, which ends the worker asked.
        const first = outcome(engine.run(air, () => {
          if (replaced) return;
          asked = engine.ask('readSettings', 'air', 'cv=3').then((read) => read.settings.cv);
          replaced = outcome(engine.run(shortAir, () => {}));
        }));
        const second = await first.then(() => replaced);
        const third = outcome(engine.run(air, () => {}));
        engine.cancel();
        return [await first, second, await third, await asked];
      `, AIR, SHORT_AIR);
      assert.deepEqual(answers, ['cancelled', expected(SHORT_AIR), 'cancelled', '3']);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('hands on the engine\'s questions and nothing else it has', ANSWERED, async () => {
      const { page, errors } = await openBlank();
      const answers = await inPage(page, `
        const asked = (name, ...rest) => engine.ask(name, ...rest).then((answer) => typeof answer, (error) => error.message);
        return Promise.all([asked('Series', 'air', ''), asked('questions'), asked('shareTitle', 'air', 'cv=2')]);
      `);
      assert.deepEqual(answers, ['the engine has no question "Series"', 'the engine has no question "questions"', 'string']);
      assert.deepEqual(errors, []);
      await page.close();
    });
  });
}
