// The best split of a bombing force on the page: its JSON and its table are
// quellstone-sim's --best-split for the same settings and aim, the aim's form
// and "Use this split" set the link, a bad aim in a link is told in
// quellstone-sim's words, and a long search shows its progress and is
// cancelled with its Cancel.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { describe, it } from 'node:test';
import {
  BROWSERS, CLI, PHONE, cliBestSplit, cliFlags, drawCharts, goto, linkQuery, openPage, setNumber, siteAndBrowser, startSlowSite,
} from './harness.mjs';

const THREE_TARGETS = { sf: '10,10,10,0,0,0,0,0,0,0', fac: '2,2,2,0,0,0,0,0,0,0', intercepted: '0,0,1,0,0,0,0,0,0,0' };
// The search at its longest: ten kinds of row, 150 SF, by the chance of the split as given's median total.
const TEN_KINDS = { sf: '15,15,15,15,15,15,15,15,15,15', fac: '1,2,3,4,5,1,2,3,4,5', intercepted: '0,0,0,0,0,1,1,1,1,1' };

// Links with their settings and aim (none: the mean).
const CASES = [
  { settings: {}, aim: null },
  { settings: THREE_TARGETS, aim: 'total:12' },
  { settings: { ...THREE_TARGETS, 'repair-cost': 'off' }, aim: 'points:5' },
  { settings: { fac: '5,0,4,0,3,0,2,0,1,0', 'factory-destruction': 'off' }, aim: 'mean' },
  { settings: TEN_KINDS, aim: 'factories:4' },
];

// quellstone-sim's one-line complaint about the aim for the settings, without its program prefix.
function complaintOf(settings, aim) {
  const run = spawnSync(CLI, ['bomb', ...cliFlags(settings), '--best-split', aim], { encoding: 'utf8' });
  assert.equal(run.status, 2, run.stderr);
  return run.stderr.trim().replace(/^quellstone-sim bomb: --/, '');
}

const linkOf = (settings, aim) => `#bomb?${linkQuery({ ...settings, ...(aim ? { 'best-split': aim } : {}) })}`;
const bestSplitJson = async (page) => {
  await page.waitForSelector('#best-split[data-json]');
  return page.$eval('#best-split', (node) => JSON.parse(node.dataset.json));
};
const tableCells = (page) => page.$$eval('#best-split-table tbody tr', (rows) => rows.map((row) => [...row.cells].slice(1)
  .map((cell) => cell.textContent)));
const hashOf = (page) => page.evaluate(() => location.hash);
const aimOf = async (page) => new URLSearchParams((await hashOf(page)).split('?')[1]).get('best-split');

for (const kind of BROWSERS) {
  describe(`the best split of a bombing force in ${kind}`, () => {
    const env = siteAndBrowser(kind);

    for (const { settings, aim } of CASES) {
      it(`shows quellstone-sim's best splits of ${linkOf(settings, aim)}`, async () => {
        const { page, errors } = await openPage(env.browser);
        await goto(page, env.site.url + linkOf(settings, aim));
        const expected = cliBestSplit(settings, aim);
        assert.deepEqual(await bestSplitJson(page), expected.json);
        await drawCharts(page);
        assert.deepEqual(await tableCells(page), expected.cells);
        assert.equal(await page.$('#result:not([hidden])'), null, 'no series was played');
        assert.deepEqual(errors, []);
        await page.close();
      });
    }

    it('sets the aim with its form, and keeps it in the link while it fits the settings', async () => {
      const { page, errors } = await openPage(env.browser, { viewport: PHONE });
      await goto(page, env.site.url + linkOf(THREE_TARGETS, null));
      await drawCharts(page);
      assert.equal((await bestSplitJson(page)).by, 'mean');
      assert.ok(await page.$eval('#best-split-count', (node) => node.disabled), 'no K for the mean');
      // A figure chosen starts at the median of the split as given; K then changes it.
      await page.select('#best-split-by', 'total');
      await page.waitForFunction(() => location.hash.includes('best-split=total:'));
      const started = await aimOf(page);
      assert.equal(started, `total:${await page.$eval('#best-split-count', (node) => node.value)}`);
      await setNumber(page, '#best-split-count', '12');
      await page.waitForFunction(() => location.hash.endsWith('&best-split=total:12'));
      assert.deepEqual(await bestSplitJson(page), cliBestSplit(THREE_TARGETS, 'total:12').json);
      // K beyond any split: quellstone-sim's words, and the link as it was.
      await setNumber(page, '#best-split-count', '23');
      assert.equal(await page.$eval('#problems', (node) => node.textContent), complaintOf(THREE_TARGETS, 'total:23'));
      assert.equal(await page.$eval('#best-split-count', (node) => node.getAttribute('aria-invalid')), 'true');
      assert.equal(await aimOf(page), 'total:12');
      // A new setting keeps the aim, and a series too; one it no longer fits drops it, told why.
      await setNumber(page, '#bomb-form [name="sf-1"]', '14');
      await page.waitForFunction(() => location.hash.includes('sf=14,10,10'));
      assert.equal(await aimOf(page), 'total:12');
      await page.type('#seed', '5');
      await page.click('#run-test');
      await page.waitForSelector('#result[data-json]');
      assert.equal(await aimOf(page), 'total:12');
      await page.click('#bomb-repair-cost');
      await page.waitForFunction(() => location.hash.includes('repair-cost=off'));
      assert.equal(await aimOf(page), null);
      assert.match(await page.$eval('#problems', (node) => node.textContent), /^best-split: "total:12" is not allowed without the factory repair cost/);
      assert.equal((await bestSplitJson(page)).by, 'mean');
      // Back in the history, the aim as it was.
      await page.goBack();
      await page.waitForFunction(() => location.hash.includes('repair-cost=on'));
      assert.equal(await aimOf(page), 'total:12');
      assert.equal(await page.$eval('#best-split-by', (node) => node.value), 'total');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('sets the form and the link to a split with "Use this split"', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, env.site.url + linkOf(THREE_TARGETS, 'total:12'));
      await drawCharts(page);
      const { best } = await bestSplitJson(page);
      const second = best[1].sf.join(',');
      await page.click('#best-split-table button[data-index="1"]');
      await page.waitForFunction((sf) => location.hash.includes(`sf=${sf}&`), {}, second);
      const fields = await page.$$eval('#bomb-form [name^="sf-"]', (inputs) => inputs.map((input) => input.value).join(','));
      assert.equal(fields, second);
      assert.equal(await aimOf(page), 'total:12', 'the aim stays');
      const now = await bestSplitJson(page);
      assert.deepEqual(now.now.sf, best[1].sf);
      assert.deepEqual(now, cliBestSplit({ ...THREE_TARGETS, sf: second }, 'total:12').json);
      assert.equal(await page.evaluate(() => document.activeElement.dataset.index), '1', 'the focus stays in its place');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('alerts of a bad aim in a link in quellstone-sim\'s words, and ranks by the mean', async () => {
      for (const [settings, aim] of [[{}, 'points:-1'], [{ 'repair-cost': 'off' }, 'total:3'], [{ sf: '0,0,0,0,0,0,0,0,0,0' }, 'mean']]) {
        const { page, errors } = await openPage(env.browser);
        await goto(page, env.site.url + linkOf(settings, aim));
        assert.equal(await page.$eval('#problems', (node) => node.textContent), complaintOf(settings, aim), aim);
        assert.equal(await aimOf(page), null, 'the link drops it');
        await page.waitForSelector('#best-split:not([hidden])');
        if (settings.sf) {
          assert.equal(await page.$('#best-split[data-json]'), null, 'nothing to split');
          assert.ok(await page.$eval('#best-split-aim', (node) => node.hidden));
        } else {
          assert.equal((await bestSplitJson(page)).by, 'mean');
        }
        assert.deepEqual(errors, []);
        await page.close();
      }
    });

    it('shows a long search\'s progress, and its Cancel ends it', async () => {
      const slow = await startSlowSite(400);
      try {
        const { page, errors } = await openPage(env.browser);
        // The page is busy while the search runs: the reads that wait for the page come after Cancel.
        await page.goto(`${slow.url}${linkOf(TEN_KINDS, 'total:28')}`, { waitUntil: 'load' });
        await page.waitForSelector('#best-split-progress:not([hidden])', { timeout: 30_000 });
        await page.waitForSelector('#best-split-cancel:not([hidden])');
        await page.click('#best-split-cancel');
        await page.waitForSelector('#best-split-progress[hidden]');
        const words = await page.$eval('#best-split-status', (node) => node.textContent);
        const texts = JSON.parse(await page.$eval('#engine-facts', (node) => node.textContent)).bestSplit;
        assert.equal(words, texts.cancelled);
        assert.equal(await page.$('#best-split[data-json]'), null);
        assert.equal(await page.$('#best-split-table tr'), null);
        // The engine answers on: the other sections, and a search by the mean.
        await page.waitForSelector('#what-if[data-json]');
        assert.equal(await aimOf(page), 'total:28');
        await page.goto(`${slow.url}${linkOf(THREE_TARGETS, 'mean')}`, { waitUntil: 'load' });
        assert.deepEqual(await bestSplitJson(page), cliBestSplit(THREE_TARGETS, 'mean').json);
        assert.deepEqual(errors, []);
        await page.close();
      } finally {
        await slow.close();
      }
    });

    it('takes a new aim set while a search runs, after the search it cancels', async () => {
      // Slowed less than above: the search by the mean ends in a moment, the one by a chance lasts.
      const slow = await startSlowSite(5);
      try {
        const { page, errors } = await openPage(env.browser);
        await page.goto(`${slow.url}${linkOf(TEN_KINDS, 'mean')}`, { waitUntil: 'load' });
        await bestSplitJson(page);
        await drawCharts(page);
        // The page is busy while the search runs: its controls are reached without waiting for it.
        const frame = page.mainFrame();
        await frame.select('#best-split-by', 'total');
        await frame.waitForSelector('#best-split-progress:not([hidden])', { timeout: 30_000 });
        await frame.$eval('#best-split-count', (control) => {
          control.value = '27';
          control.dispatchEvent(new Event('change', { bubbles: true }));
        });
        await frame.click('#best-split-cancel');
        // The new aim's search follows; it is cancelled too where it lasts.
        await frame.waitForFunction(() => location.hash.endsWith('&best-split=total:27')
          && (!document.getElementById('best-split-progress').hidden || document.querySelector('#best-split[data-json]')));
        if (await frame.$('#best-split-progress:not([hidden])')) await frame.click('#best-split-cancel');
        assert.equal(await page.$eval('#problems', (node) => node.textContent), '');
        assert.equal(await page.$eval('#best-split-count', (node) => node.value), '27');
        assert.deepEqual(errors, []);
        await page.close();
      } finally {
        await slow.close();
      }
    });
  });
}
