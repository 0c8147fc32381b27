// A comparison beyond its tables: Copy results copies both setups and the
// command that plays them, and Share's title names both; the distribution
// draws A's chances beside B's as quellstone-sim --versus --distribution
// gives them; a line says when A and B are the same setup; and the run shown
// is B's, as quellstone-sim --versus --show shows it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { describe, it } from 'node:test';
import {
  BROWSERS, PHONE, cliFlags, drawCharts, goto, linkQuery, nodeEngine, openPage, pasted, setNumber, siteAndBrowser, stubShareSheet,
  waitForResult,
} from './harness.mjs';

const CLI = process.env.QUELLSTONE_SIM;

const href = (page) => page.evaluate(() => location.href);
const pinnedQuery = (a) => Object.entries(a).map(([name, value]) => `vs.${name}=${value}`).join('&');
// quellstone-sim's --versus of A (B's settings with A's) with B's changes, parsed.
const cliVersus = (tool, b, a, args) => JSON.parse(execFileSync(CLI, [tool, ...cliFlags({ ...b, ...a }), '--versus',
  linkQuery(Object.fromEntries(Object.keys(a).map((name) => [name, b[name]]))), ...args, '--json'], { encoding: 'utf8' }));

async function waitForVersus(page) {
  await page.waitForSelector('#versus[data-json]', { timeout: 60_000 });
  return JSON.parse(await page.$eval('#versus', (node) => node.dataset.json));
}

// What the clipboard holds once a click on the control has put something new there.
async function copiedBy(page, control) {
  await page.evaluate(() => navigator.clipboard.writeText('before'));
  await page.click(control);
  for (let tries = 0; tries < 40; tries += 1) {
    const text = await pasted(page);
    if (text !== 'before') return text;
    await new Promise((done) => { setTimeout(done, 50); });
  }
  throw new Error(`${control} copied nothing`);
}

const COMPARED = [
  { tool: 'air', b: { cv: '2', night: 'on', runs: '1000' }, a: { cv: '-1', night: 'off' }, seed: 4711 },
  { tool: 'bomb', b: { sf: '25,2,4,7,10,14,19,25,25,0', 'repair-cost': 'off', runs: '500' }, a: { sf: '1,2,4,7,10,14,19,25,25,0', 'repair-cost': 'on' }, seed: 7 },
];

for (const kind of BROWSERS) {
  describe(`a comparison shared, drawn and shown in ${kind}`, () => {
    const env = siteAndBrowser(kind);

    for (const { tool, b, a, seed } of COMPARED) {
      it(`copies A and B with the --versus command, and names both in the share sheet's title: #${tool}`, async () => {
        const { page, errors } = await openPage(env.browser);
        await page.evaluateOnNewDocument(stubShareSheet);
        const query = `${linkQuery({ ...b, seed })}&${pinnedQuery(a)}`;
        await goto(page, `${env.site.url}#${tool}?${query}`);
        await waitForResult(page);
        const compared = await waitForVersus(page);
        const engine = await nodeEngine();
        const expected = `${JSON.parse(engine.versus(tool, query)).copy}${await href(page)}\n`;
        const copied = await copiedBy(page, '#copy-results');
        assert.equal(copied, expected);
        const lines = copied.split('\n');
        assert.match(lines[0], / A against B, seed \d+$/);
        assert.ok(lines.some((line) => line.startsWith('Setting\tA\tB')), 'both setups\' settings');
        // The command before the link plays both series again, as a shell hands it on.
        const [program, ...args] = lines.at(-3).split(' ').map((word) => word.replace(/^'(.*)'$/, '$1'));
        assert.equal(program, 'quellstone-sim');
        assert.deepEqual(JSON.parse(execFileSync(CLI, [...args, '--json', '--exact'], { encoding: 'utf8' })), compared);

        await page.click('#share');
        await page.waitForFunction(() => window.shared.length === 1);
        const title = JSON.parse(engine.shareTitle(tool, `${linkQuery(b)}&${pinnedQuery(a)}`));
        assert.match(title, / \(A\) against .* \(B\)$/);
        assert.deepEqual(await page.evaluate(() => window.shared), [{ title, url: await href(page) }]);

        // Unpinned, the series on display alone is copied again.
        await page.click('#pin');
        await page.waitForSelector('#versus[hidden]');
        assert.match(await copiedBy(page, '#copy-results'), /^Quellstone Simulator: (air combat|strategic bombardment)\n/);
        assert.deepEqual(errors, []);
        await page.close();
      });
    }

    it('draws A\'s chances of at least k beside B\'s, as quellstone-sim --versus --distribution gives them, at 360 px', async () => {
      const b = { fac: '3,3,3,3,3,3,3,3,3,3' };
      const a = { fac: '1,1,1,1,1,1,1,1,1,1', intercepted: '1,1,1,1,1,0,0,0,0,0' };
      const native = cliVersus('bomb', { ...b, intercepted: '0,0,0,0,0,0,0,0,0,0' }, a, ['--distribution']);
      const { page, errors } = await openPage(env.browser, { viewport: PHONE });
      await goto(page, `${env.site.url}#bomb?${linkQuery(b)}&${pinnedQuery(a)}`);
      await drawCharts(page);
      const panels = await page.$$eval('#distribution-panels figure', (figures) => figures.map((figure) => {
        const heights = (kind) => [...figure.querySelectorAll(`rect.bar.${kind}`)].map((bar) => Number(bar.getAttribute('height')));
        return {
          setup: heights('setup'),
          pinned: heights('pinned'),
          readouts: [...figure.querySelectorAll('rect.column')].map((column) => column.getAttribute('aria-label')),
        };
      }));
      assert.equal(panels.length, 2);
      for (const [panel, key] of [[panels[0], 'points'], [panels[1], 'total']]) {
        const reach = Math.max(native.a.distribution[key].values.length, native.b.distribution[key].values.length);
        const chances = (side) => Array.from({ length: reach }, (_, k) => native[side].distribution[key].values[k]?.atLeast ?? 0);
        // Each bar's height over the first's, which is certain: the chance of at least k.
        for (const [side, heights] of [['a', panel.pinned], ['b', panel.setup]]) {
          assert.equal(heights.length, reach, `${key}: ${side}'s bars`);
          heights.forEach((height, k) => assert.ok(Math.abs(height / heights[0] - chances(side)[k]) < 1e-9, `${key} ${side} k=${k}`));
        }
        for (const readout of panel.readouts) assert.match(readout, / \(A [<>]?\d+\.\d %\)$/);
      }
      const legend = await page.$$eval('#distribution-legend li', (items) => items.map((item) => item.textContent));
      assert.deepEqual(legend.slice(-2), ['B, as set', 'A, pinned']);
      const titles = await page.$$eval('#distribution-table tbody th', (cells) => cells.map((cell) => cell.textContent));
      assert.deepEqual(titles.slice(0, 4), ['Mean, A', 'Mean, B', 'Standard deviation, A', 'Standard deviation, B']);
      const widths = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
      assert.ok(widths[0] <= widths[1], `the page is ${widths[0]} px wide in a ${widths[1]} px window`);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('says above the tables when A and B are the same setup, and no more once they differ', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air?runs=1000`);
      await page.click('#pin');
      await page.waitForSelector('#versus:not([hidden])');
      const same = () => page.$eval('#versus-same', (node) => (node.checkVisibility() ? node.textContent : null));
      const expected = JSON.parse((await nodeEngine()).versus('air', 'runs=1000&vs.cv=-1')).view.same;
      assert.equal(await same(), expected);
      assert.ok(await page.$eval('#versus-same', (node) => node.compareDocumentPosition(document.getElementById('versus-settings'))
        === Node.DOCUMENT_POSITION_FOLLOWING), 'above the tables');
      await setNumber(page, '#air-cv', '2');
      await page.waitForFunction(() => document.getElementById('versus-same').hidden);
      await setNumber(page, '#air-cv', '-1');
      await page.waitForFunction(() => !document.getElementById('versus-same').hidden);
      assert.equal(await same(), expected, 'B set back to A');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('shows B\'s run, as quellstone-sim --versus --show shows it', async () => {
      const b = { cv: '2', runs: '1000' };
      const a = { cv: '-1' };
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air?${linkQuery({ ...b, seed: 4711, show: 'AX1' })}&${pinnedQuery(a)}`);
      await page.waitForSelector('#run[data-json]');
      const native = cliVersus('air', b, a, ['--seed', '4711', '--show', 'AX1']);
      assert.deepEqual(JSON.parse(await page.$eval('#run', (node) => node.dataset.json)), native.b.run);
      assert.equal(native.a.run, undefined, 'A has no run shown');
      assert.deepEqual(errors, []);
      await page.close();
    });
  });
}
