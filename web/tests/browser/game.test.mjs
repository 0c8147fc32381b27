// The Game tool: a game's link shows quellstone-sim luck's answer for its
// log, its JSON in #luck's data-json and its sentences on the page; "Add to my
// game" from each simulator, removing an event, "Open a log…" and "Save the
// log" change the game as the command line reads it; a bad link alerts in the
// command line's words.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { BROWSERS, CLI, drawCharts, openPage, siteAndBrowser } from './harness.mjs';

// quellstone-sim luck's answer to a log on its standard input: { out, err, status }.
function cliLuck(args, text) {
  const run = spawnSync(CLI, ['luck', ...args, '-'], { encoding: 'utf8', input: text });
  return { out: run.stdout, err: run.stderr, status: run.status };
}

// The link of a log, as quellstone-sim luck's JSON names it.
const linkOf = (text) => `#luck?${JSON.parse(cliLuck(['--json'], text).out).luck.query}`;

// Four events: three air combats, one of them the player's inactive nightfighter's, and a raid on him.
const LOG = [
  '# the campaign\'s third turn',
  'air?cv=-2&hex=sea&ended=AA,DA',
  'air?cv=4&night=on&inactive-nf=on&mine=inactive&ended=AX1,DC',
  '',
  'air?bounce=off&active=fighter&ended=AC,DX2',
  'bomb?sf=25,25,25,0,0,0,0,0,0,0&fac=5,5,5,1,1,1,1,1,1,1&mine=targets&destroyed=11,4',
].join('\n');

// A bombardment link with a series and a run of it, a setup pinned, the odds card on the screen, the list of
// changes ordered by points and the best split by a chance.
const SHOWING_ALL = '#bomb?sf=10,10,10,0,0,0,0,0,0,0&fac=2,2,2,0,0,0,0,0,0,0&runs=500&seed=5&show=3&card=on'
  + '&best-split=total:6&by=points&vs.fac=1,1,1,1,1,1,1,1,1,1';
// What a simulator shows of its own, in the page's order, none of which the Game tool shows.
const SIMULATORS_OWN = ['series', 'copy-results', 'print-card', 'pinning', 'add-form', 'card', 'result', 'versus-tables',
  'run', 'what-if', 'best-split', 'distribution', 'distribution-tag'];

// Those of the elements of the ids that take room on the screen, in the page's order.
const onScreen = (page, ids) => page.$$eval(ids.map((id) => `#${id}`).join(', '),
  (nodes) => nodes.filter((node) => node.getClientRects().length > 0).map((node) => node.id));

async function gotoGame(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#luck-tool:not([hidden])');
}

// The game's JSON on display, once it is there.
async function gameJson(page) {
  await page.waitForSelector('#luck[data-json]');
  return page.$eval('#luck', (node) => node.dataset.json);
}

const figureLines = (page) => page.$$eval('#luck > *', (nodes) => nodes.flatMap((node) => (node.tagName === 'UL'
  ? [...node.querySelectorAll('li')].map((item) => `  ${item.textContent}`) : [node.textContent])));

// What the page saves as the log, caught as it is handed to the browser.
async function savedLog(page) {
  await page.evaluate(() => {
    const make = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (blob) => {
      window.savedLog = blob.text();
      return make(blob);
    };
  });
  await page.click('#save-log');
  return page.evaluate(() => window.savedLog);
}

// Tells what happened in the add form of the simulator on display, and adds it.
async function addToGame(page, { mine, parts }) {
  await page.click('#add-to-game');
  await page.waitForSelector('#add-form:not([hidden])');
  await page.click(`#add-fields input[name="mine"][value="${mine}"]`);
  for (const [index, value] of parts.entries()) {
    await page.$eval(`#add-fields [data-part="${index}"]`, (control, text) => { control.value = text; }, value);
  }
  await page.click('#add-submit');
}

for (const kind of BROWSERS) {
  describe(`the Game tool in ${kind}`, () => {
    const env = siteAndBrowser(kind);

    it('shows a log as quellstone-sim luck tells it, and draws each figure with the game\'s own value marked', async () => {
      const { page, errors } = await openPage(env.browser);
      await gotoGame(page, env.site.url + linkOf(LOG));
      assert.equal(await gameJson(page), cliLuck(['--json'], LOG).out.replace(/\n$/, ''));
      assert.deepEqual(await figureLines(page), cliLuck([], LOG).out.trimEnd().split('\n'));
      assert.equal(await page.$eval('#tool-luck', (node) => node.getAttribute('aria-current')), 'page');
      assert.equal(await page.$$eval('#luck-events > li', (items) => items.length), 4);

      // The charted figure, then another chosen by its link.
      const native = JSON.parse(cliLuck(['--json'], LOG).out).luck.figures;
      for (const key of ['my_aircraft.outcome', 'their_raids.factories']) {
        if (key !== 'my_aircraft.outcome') await page.click(`#luck a[data-figure="${key}"]`);
        await page.waitForFunction((figure) => document.querySelector(`#luck a[aria-current="true"]`)?.dataset.figure === figure, {}, key);
        await drawCharts(page);
        const { actual } = native.find(({ figure }) => figure === key);
        const marked = await page.$eval('#luck-panel figure', (figure) => {
          const columns = [...figure.querySelectorAll('rect.column')];
          const yours = figure.querySelector('.bars rect.yours');
          return { columns: columns.length, bars: figure.querySelectorAll('.bars rect').length, yours: yours !== null,
            readout: figure.querySelector('.readout').textContent };
        });
        assert.equal(marked.columns, marked.bars);
        assert.ok(marked.yours, key);
        assert.match(marked.readout, new RegExp(`(^|\\D)${actual}\\D.*\\(your game\\)$`), key);
      }
      assert.match(await page.evaluate(() => location.hash), /&figure=their_raids\.factories$/);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('adds an event from each simulator, removes one, and opens and saves a log as the command line reads them', async () => {
      const { page, errors } = await openPage(env.browser);
      await page.goto(`${env.site.url}#air?cv=2&active=fighter&runs=500`, { waitUntil: 'load' });
      await page.waitForSelector('#adding:not([hidden])');
      await addToGame(page, { mine: 'inactive', parts: ['AA', 'DX2'] });
      const first = 'air?cv=2&active=fighter&mine=inactive&ended=AA,DX2\n';
      assert.equal(await gameJson(page), cliLuck(['--json'], first).out.replace(/\n$/, ''));

      // Something that cannot have happened is told, and nothing is added.
      await page.click('#tool-bomb');
      await page.waitForSelector('#bomb-tool:not([hidden])');
      await addToGame(page, { mine: 'targets', parts: ['99', '0'] });
      await page.waitForFunction(() => document.getElementById('add-problem').textContent !== '');
      const refused = cliLuck([], 'bomb?mine=targets&destroyed=99,0\n').err;
      assert.equal(await page.$eval('#add-problem', (node) => node.textContent), refused.replace(/^quellstone-sim luck: line 1: /, '').trim());
      await page.$eval('#add-fields [data-part="0"]', (control) => { control.value = '8'; });
      await page.$eval('#add-fields [data-part="1"]', (control) => { control.value = '3'; });
      await page.click('#add-submit');
      const both = `${first}bomb?mine=targets&destroyed=8,3\n`;
      await page.waitForFunction(() => document.querySelectorAll('#luck-events > li').length === 2);
      assert.equal(await gameJson(page), cliLuck(['--json'], both).out.replace(/\n$/, ''));

      // Saved, the log reads as the same game.
      const saved = await savedLog(page);
      assert.equal(cliLuck(['--json'], saved).out, cliLuck(['--json'], both).out);

      await page.click('#luck-events button[data-event="1"]');
      await page.waitForFunction(() => document.querySelectorAll('#luck-events > li').length === 1);
      assert.equal(await gameJson(page), cliLuck(['--json'], 'bomb?mine=targets&destroyed=8,3\n').out.replace(/\n$/, ''));
      assert.equal(await page.evaluate(() => document.activeElement.dataset.event), '1', 'the next event\'s control has the focus');

      // Back goes to the game before the removal.
      await page.goBack();
      await page.waitForFunction(() => document.querySelectorAll('#luck-events > li').length === 2);

      const dir = mkdtempSync(join(tmpdir(), 'quellstone-log-'));
      try {
        const file = join(dir, 'game.txt');
        writeFileSync(file, LOG.replaceAll('\n', '\r\n'));
        await (await page.$('#log-file')).uploadFile(file);
        await page.waitForFunction(() => document.querySelectorAll('#luck-events > li').length === 4);
        assert.equal(await gameJson(page), cliLuck(['--json'], LOG).out.replace(/\n$/, ''));

        writeFileSync(file, 'air?ended=AC,DC\nair?cv=12&ended=AC,DC\n');
        await (await page.$('#log-file')).uploadFile(file);
        const message = cliLuck([], 'air?ended=AC,DC\nair?cv=12&ended=AC,DC\n').err.replace(/^quellstone-sim luck: /, '').trim();
        await page.waitForFunction((text) => document.getElementById('problems').textContent === text, {}, message);
        assert.equal(await page.$$eval('#luck-events > li', (items) => items.length), 4, 'the game on display stays');
      } finally {
        rmSync(dir, { recursive: true, force: true });
      }
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('shows nothing of a simulator under the Game tool, and nothing of the game under a simulator', async () => {
      const { page, errors } = await openPage(env.browser);
      await gotoGame(page, env.site.url + linkOf(LOG));
      const game = await gameJson(page);
      // A bombardment with all it can show: a series, a run of it, a setup pinned beside it, the odds card
      // on the screen, the list of changes in an order, the best split and the form that adds to the game.
      await page.goto(`${env.site.url}${SHOWING_ALL}`, { waitUntil: 'load' });
      for (const id of ['result', 'run', 'versus', 'card', 'what-if', 'best-split']) await page.waitForSelector(`#${id}[data-json]`);
      await drawCharts(page);
      await page.click('#add-to-game');
      assert.deepEqual(await onScreen(page, SIMULATORS_OWN), SIMULATORS_OWN);
      assert.deepEqual(await onScreen(page, ['luck-tool', 'luck']), []);
      assert.equal(await page.$('#luck[data-json]'), null, 'the game\'s JSON goes with its tool');

      await page.click('#tool-luck');
      await page.waitForSelector('#luck[data-json]');
      assert.equal(await gameJson(page), game);
      assert.deepEqual(await page.$$eval('[data-json]', (nodes) => nodes.map((node) => node.id)), ['luck']);
      assert.deepEqual(await onScreen(page, SIMULATORS_OWN), []);
      assert.deepEqual(await onScreen(page, ['luck', 'luck-chart', 'luck-events-list']), ['luck', 'luck-chart', 'luck-events-list']);

      await page.goBack();
      await page.waitForSelector('#versus[data-json]');
      await drawCharts(page);
      assert.deepEqual(await onScreen(page, ['luck-tool', 'luck']), []);
      assert.equal(await page.$('#luck[data-json]'), null);
      assert.equal(await page.$eval('#add-form', (node) => node.hidden), true, 'the form that adds to the game closed with the game');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('alerts a bad link in the command line\'s words and shows no game', async () => {
      const { page, errors } = await openPage(env.browser);
      const bad = 'air?ended=AC,DC\nair?active=bomber&inactive=bomber&ended=AX1,DC\n';
      await gotoGame(page, `${env.site.url}#luck?log=air?ended=AC,DC~air?active=bomber;inactive=bomber;ended=AX1,DC`);
      const message = cliLuck([], bad).err.replace(/^quellstone-sim luck: line 2:/, 'event 2:').trim();
      await page.waitForFunction((text) => document.getElementById('problems').textContent === text, {}, message);
      assert.equal(await page.$('#luck[data-json]'), null);
      assert.equal(await page.$eval('#luck-empty', (node) => node.hidden), false);
      assert.equal(await page.$eval('#save-log', (node) => node.disabled), true);
      // A simulator from the game's page has its own link's settings again.
      await page.click('#tool-air');
      await page.waitForSelector('#air-tool:not([hidden])');
      assert.equal(await page.$eval('#luck', (node) => node.hidden), true);
      assert.deepEqual(errors, []);
      await page.close();
    });
  });
}
