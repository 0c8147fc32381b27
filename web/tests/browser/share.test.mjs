// Sharing the answer: Share gives the address bar's link to the share sheet
// or, without one, to the clipboard; Copy results and Ctrl+C give the
// windows' copy text of the series, its figures as the page shows them, with
// the link as its last line, while
// Ctrl+C in a text field still copies the field's text; a refused clipboard
// leaves the text selected in a field; and both controls are there in the
// installed app.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  BROWSERS, PHONE, cliReplayJson, goto, linkQuery, nodeEngine, openAsApp, openPage, pasted, siteAndBrowser, stubShareSheet, tabTo,
  waitForResult,
} from './harness.mjs';

// What the page says it copied, by the engine's words.
const sharingWords = async () => JSON.parse((await nodeEngine()).sharingTexts());
const href = (page) => page.evaluate(() => location.href);
const shareStatus = (page) => page.$eval('#share-status', (node) => node.textContent);

// The engine's copy of the series for the same settings and seed, as the binding gives it.
async function engineCopy(tool, settings, seed) {
  const engine = await nodeEngine();
  const series = new engine.Series(tool, linkQuery(settings), seed);
  try {
    while (!series.done()) series.advance(1_000_000);
    return series.resultCopy();
  } finally {
    series.delete();
  }
}

// A bombardment mean as the page's table tells it: its tenths, half of one rounded up.
const meanText = (sum, runs) => (Math.floor((10 * sum + Math.floor(runs / 2)) / runs) / 10).toFixed(1);

// The copied figures as quellstone-sim plays them again from the copy's command:
// each air combat count, each bombardment mean.
function checkReplayed(tool, copied) {
  const lines = copied.trimEnd().split('\n');
  const replayed = cliReplayJson(lines.at(-2));
  const cells = (first) => lines.find((line) => line.startsWith(`${first}\t`)).split('\t');
  if (tool === 'air') {
    const outcomes = ['Destroyed - pilot killed', 'Destroyed - pilot survives', 'Aborted', 'Cleared through'];
    const counters = { active: ['AX2', 'AX1', 'AA', 'AC'], inactive: ['DX2', 'DX1', 'DA', 'DC'] };
    outcomes.forEach((outcome, index) => {
      const line = cells(outcome);
      assert.equal(Number(line[1]), replayed.tallies[counters.active[index]], outcome);
      assert.equal(Number(line[5]), replayed.tallies[counters.inactive[index]], outcome);
    });
    return;
  }
  for (const row of replayed.rows) {
    const line = cells(String(row.row));
    assert.equal(line[4], meanText(row.BPdestr, replayed.runs), `row ${row.row} points`);
    assert.equal(line[7], meanText(row.FacDestr, replayed.runs), `row ${row.row} factories`);
  }
}

// The copied figures are those of the page's tables, cell by cell: the air
// combat's by side after the outcome, the bombardment's after the row's target,
// each mean's cell holding the mean and its margin.
async function checkAsShown(page, tool, copied) {
  const tables = await page.$$eval('#result-tables table', (nodes) => nodes.map((table) => [...table.tBodies[0].rows]
    .map((row) => [...row.cells].map((cell) => cell.textContent))));
  const lines = copied.split('\n\n')[1].split('\n').slice(1).map((line) => line.split('\t'));
  if (tool === 'air') {
    assert.deepEqual(lines.map((cells) => cells.slice(1)), tables[0].map((row, index) => [...row.slice(1), ...tables[1][index].slice(1)]));
    return;
  }
  const shown = tables[0].map((row) => row.slice(4));
  const copiedCells = lines.map((cells) => [0, 1, 2].flatMap((figure) => {
    const [mean, margin, exact] = cells.slice(4 + 3 * figure, 7 + 3 * figure);
    return [margin === '' ? mean : `${mean} ${margin}`, exact];
  }));
  assert.deepEqual(copiedCells, shown);
}

// The clipboard as the page must not touch it: writes are refused, as an insecure origin refuses them.
function refuseClipboard() {
  Object.defineProperty(navigator, 'clipboard', { value: undefined });
}

// How long the page may take to write the clipboard after a key: as long as
// puppeteer waits for anything on a page, since a loaded machine holds it up.
const CLIPBOARD_WRITTEN_MS = 30_000;

// What the clipboard holds once it no longer holds the text before, or at the
// end of the wait still that text.
async function pastedOnceChanged(page, before) {
  const until = Date.now() + CLIPBOARD_WRITTEN_MS;
  for (;;) {
    const text = await pasted(page);
    if (text !== before || Date.now() > until) return text;
    await new Promise((done) => { setTimeout(done, 50); });
  }
}

const SERIES = [
  { tool: 'air', settings: { cv: '2', runs: '20000', night: 'on', active: 'fighter' }, seed: 4711 },
  { tool: 'bomb', settings: { runs: '5000', fac: '1,1,1,1,2,2,3,3,5,1', 'repair-cost': 'off' }, seed: 99 },
];

for (const kind of BROWSERS) {
  describe(`sharing in ${kind}`, () => {
    const env = siteAndBrowser(kind);

    it('shares the address bar\'s link by the clipboard, by keyboard on a phone, before and after a series', async () => {
      const words = await sharingWords();
      const { page, errors } = await openPage(env.browser, { viewport: PHONE });
      assert.equal(await page.evaluate(() => 'share' in navigator), false, 'this browser has no share sheet');
      await goto(page, `${env.site.url}#air?cv=3`);
      assert.ok(await page.$eval('#copy-results', (node) => node.hidden), 'no results to copy before a series');
      await tabTo(page, ({ id }) => id === 'share');
      await page.keyboard.press('Enter');
      await page.waitForFunction((told) => document.getElementById('share-status').textContent === told, {}, words.linkCopied);
      const before = await pasted(page);
      assert.equal(before, await href(page));

      await page.click('#run-test');
      await waitForResult(page);
      assert.match(await href(page), /&seed=\d+$/);
      await page.focus('#share');
      await page.keyboard.press(' ');
      assert.equal(await pastedOnceChanged(page, before), await href(page));
      // The line is told for a few seconds, then goes.
      await page.waitForFunction(() => document.getElementById('share-status').textContent === '');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('hands the link and the situation\'s title to a share sheet', async () => {
      const { page, errors } = await openPage(env.browser);
      await page.evaluateOnNewDocument(stubShareSheet);
      const settings = { cv: '4', active: 'fighter', night: 'on', 'inactive-nf': 'on', runs: '1000' };
      await goto(page, `${env.site.url}#air?${linkQuery({ ...settings, seed: 5 })}`);
      await waitForResult(page);
      await page.click('#share');
      await page.waitForFunction(() => window.shared.length === 1);
      const title = JSON.parse((await nodeEngine()).shareTitle('air', linkQuery(settings)));
      assert.deepEqual(await page.evaluate(() => window.shared), [{ title, url: await href(page) }]);
      assert.equal(await shareStatus(page), '', 'the share sheet tells for itself');
      assert.deepEqual(errors, []);
      await page.close();
    });

    for (const { tool, settings, seed } of SERIES) {
      it(`copies a seeded ${tool} series' figures as the page shows them, and its link, by the control and by Ctrl+C`, async () => {
        const words = await sharingWords();
        const { page, errors } = await openPage(env.browser);
        await goto(page, `${env.site.url}#${tool}?${linkQuery({ ...settings, seed })}`);
        await waitForResult(page);
        const expected = `${await engineCopy(tool, settings, seed)}${await href(page)}\n`;
        await page.click('#copy-results');
        await page.waitForFunction((told) => document.getElementById('share-status').textContent === told, {}, words.resultsCopied);
        const copied = await pasted(page);
        assert.equal(copied, expected);
        checkReplayed(tool, copied);
        await checkAsShown(page, tool, copied);

        // Ctrl+C with the focus on a button and nothing selected copies the same.
        await page.evaluate(() => navigator.clipboard.writeText('something else'));
        await page.focus('#share');
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyC');
        await page.keyboard.up('Control');
        assert.equal(await pastedOnceChanged(page, 'something else'), expected);
        assert.deepEqual(errors, []);
        await page.close();
      });
    }

    it('leaves Ctrl+C in a text field, and on a selection, to the browser', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air?runs=100&seed=3`);
      await waitForResult(page);
      await page.focus('#seed');
      await page.keyboard.type('12345');
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyA');
      await page.keyboard.press('KeyC');
      await page.keyboard.up('Control');
      assert.equal(await pasted(page), '12345');

      // A selection of the result's text is the text copied.
      await page.evaluate(() => {
        document.getSelection().selectAllChildren(document.getElementById('result-summary'));
      });
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyC');
      await page.keyboard.up('Control');
      assert.equal((await pasted(page)).trim(), '100 runs, seed 3');
      assert.equal(await shareStatus(page), '', 'nothing of the page\'s own was copied');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('says so in one line where the clipboard is refused, and holds the text out selected', async () => {
      const words = await sharingWords();
      const { page, errors } = await openPage(env.browser, { viewport: PHONE });
      await page.evaluateOnNewDocument(refuseClipboard);
      const settings = { runs: '1000' };
      await goto(page, `${env.site.url}#bomb?${linkQuery({ ...settings, seed: 8 })}`);
      await waitForResult(page);
      const field = () => page.evaluate(() => {
        const node = document.getElementById('manual-copy-text');
        return {
          value: node.value, focused: document.activeElement === node, visible: node.checkVisibility(),
          selected: node.selectionStart === 0 && node.selectionEnd === node.value.length,
          label: node.labels[0].textContent,
        };
      });
      await page.click('#share');
      await page.waitForFunction((told) => document.getElementById('share-status').textContent === told, {}, words.linkRefused);
      assert.deepEqual(await field(), { value: await href(page), focused: true, visible: true, selected: true, label: words.linkField });

      await page.click('#copy-results');
      await page.waitForFunction((told) => document.getElementById('share-status').textContent === told, {}, words.resultsRefused);
      const expected = `${await engineCopy('bomb', settings, 8)}${await href(page)}\n`;
      assert.deepEqual(await field(), { value: expected, focused: true, visible: true, selected: true, label: words.resultsField });
      const widths = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
      assert.ok(widths[0] <= widths[1], `the page is ${widths[0]} px wide in a ${widths[1]} px window`);
      assert.deepEqual(errors, []);
      await page.close();
    });

    if (kind === 'chromium') {
      it('shows both controls in the installed app, at 360 px', async () => {
        const { page, errors, close } = await openAsApp(`${env.site.url}#air?runs=1000&seed=4711`, { viewport: PHONE });
        await waitForResult(page);
        assert.ok(await page.evaluate(() => matchMedia('(display-mode: standalone)').matches), 'the page shows as an installed app');
        for (const id of ['share', 'copy-results']) {
          const box = await page.$eval(`#${id}`, (node) => {
            const { left, right, width, height } = node.getBoundingClientRect();
            return { left, right, width, height, visible: node.checkVisibility({ visibilityProperty: true }) };
          });
          assert.ok(box.visible && box.width > 0 && box.height > 0 && box.left >= 0 && box.right <= PHONE.width, `${id}: ${JSON.stringify(box)}`);
        }
        await tabTo(page, ({ id }) => id === 'copy-results');
        await page.keyboard.press('Enter');
        const { resultsCopied } = await sharingWords();
        await page.waitForFunction((told) => document.getElementById('share-status').textContent === told, {}, resultsCopied);
        assert.match(await pasted(page), /^Quellstone Simulator: air combat\n/);
        assert.deepEqual(errors, []);
        await close();
      });
    }
  });
}
