// What would change the odds, and two setups side by side: the list of
// changes follows the settings at once and tells quellstone-sim's figures,
// each figure's name at hand, the changes that make no difference in one line;
// a change is made with one click or key, the list is ordered by any figure
// from its heading; and a setup pinned as A stays A while the settings
// change, its comparison with them being quellstone-sim's --versus for the
// same seed.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  BROWSERS, PHONE, cliVersus, cliVersusPrinted, cliWhatIf, drawCharts, expectedJson, focused, goto, linkQuery, nodeEngine, openPage,
  setNumber,
  siteAndBrowser, startSlowSite, tabTo, waitForResult,
} from './harness.mjs';

const WHAT_IF_CASES = [
  { tool: 'air', settings: {} },
  // The combat value at its highest has no change up.
  { tool: 'air', settings: { cv: '8', hex: 'active', night: 'on', 'active-nf': 'on', inactive: 'bomber' } },
  // Both nightfighters: the night makes no difference.
  { tool: 'air', settings: { night: 'on', 'active-nf': 'on', 'inactive-nf': 'on' } },
  { tool: 'bomb', settings: {} },
  {
    tool: 'bomb',
    settings: {
      sf: '0,3,5,9,12,15,20,22,25,25', fac: '5,4,3,2,1,0,1,2,3,5', intercepted: '1,0,1,0,1,0,1,0,1,0',
      'factory-destruction': 'off', 'repair-cost': 'off',
    },
  },
];

// Seeded links that pin a setup A: b, B's settings as the link holds them; a, the
// settings in which A differs, in a link's order; quellstone-sim plays A with the changes to B.
const PINNED_LINKS = [
  { tool: 'air', b: { cv: '2', night: 'on', runs: '1000' }, a: { cv: '-1', night: 'off' }, seed: 4711 },
  { tool: 'air', b: { cv: '5', bounce: 'off', active: 'fighter', runs: '20000' }, a: { runs: '5000', active: 'bomber' }, seed: 99 },
  {
    tool: 'bomb',
    b: { sf: '25,2,4,7,10,14,19,25,25,0', 'repair-cost': 'off', runs: '1000' },
    a: { sf: '1,2,4,7,10,14,19,25,25,0', 'repair-cost': 'on' },
    seed: 7,
  },
  // A pinned as B is set, by its first setting.
  { tool: 'bomb', b: { runs: '1000' }, a: { runs: '1000' }, seed: 3 },
];

const pinnedQuery = (a) => Object.entries(a).map(([name, value]) => `vs.${name}=${value}`).join('&');
const changesTo = (b, a) => Object.keys(a).map((name) => `${name}=${b[name]}`).join('&');

const hashOf = (page) => page.evaluate(() => location.hash);
// The address's parameters of the setup it pins, as it writes them.
const pinnedOf = async (page) => (await hashOf(page)).split('&').filter((pair) => pair.startsWith('vs.')).join('&');
const whatIfJson = (page) => page.$eval('#what-if', (node) => JSON.parse(node.dataset.json));
const whatIfCells = (page) => page.$$eval('#what-if-table table.what-if-list tbody tr', (rows) => rows.map((row) => [...row.cells].slice(1).map((cell) => cell.textContent)));
// The changes that the list shows, in the link's words ("cv=0"), and those of
// quellstone-sim's that make a difference.
const whatIfChanges = (page) => page.$$eval('#what-if-table button[data-parameter]', (buttons) => buttons.map(({ dataset }) => `${dataset.parameter}=${dataset.value}`));
const makesNoDifference = ({ difference }) => Object.values(difference).every((value) => value === null || value === 0);
const changing = (json) => json.filter((change) => !makesNoDifference(change)).map(({ change }) => change);
const noDifferenceLine = (page) => page.$eval('#what-if-table', (node) => node.querySelector('.what-if-none')?.textContent ?? null);
// The headings that order the list, with their aria-sort.
const orderedBy = (page) => page.$$eval('#what-if-table th[aria-sort]', (heads) => heads.map((head) => [head.querySelector('button').dataset.order, head.getAttribute('aria-sort')]));
const versusJson = async (page) => {
  await page.waitForSelector('#versus[data-json]', { timeout: 60_000 });
  return page.$eval('#versus', (node) => JSON.parse(node.dataset.json));
};

for (const kind of BROWSERS) {
  describe(`what would change the odds, and two setups compared, in ${kind}`, () => {
    const env = siteAndBrowser(kind);

    for (const { tool, settings } of WHAT_IF_CASES) {
      it(`lists quellstone-sim's changes of #${tool}?${linkQuery(settings)}, without a series`, async () => {
        const { page, errors } = await openPage(env.browser);
        await goto(page, `${env.site.url}#${tool}?${linkQuery(settings)}`);
        const expected = cliWhatIf(tool, settings);
        assert.deepEqual(await whatIfJson(page), expected.json);
        await drawCharts(page);
        assert.deepEqual(await whatIfCells(page), expected.cells);
        // The changes that make no difference are one line under the list.
        assert.deepEqual(await whatIfChanges(page), changing(expected.json));
        const none = expected.json.filter(makesNoDifference).length;
        const line = await noDifferenceLine(page);
        if (none === 0) assert.equal(line, null);
        else assert.match(line, none === 1 ? /^This change makes no difference: [^;]+$/ : new RegExp(`^These ${none} changes make no difference: `));
        assert.equal(await page.$('#result:not([hidden])'), null, 'no series was played');
        assert.deepEqual(errors, []);
        await page.close();
      });
    }

    it('makes a change with a click or a key, and keeps the focus in the list for the next', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air?runs=1000&seed=5`);
      await waitForResult(page);
      await drawCharts(page);
      await page.click('#what-if-table button[data-parameter="cv"][data-value="0"]');
      await page.waitForFunction(() => location.hash.includes('cv=0&'));
      assert.doesNotMatch(await hashOf(page), /seed=/, 'a change drops the series, as a new setting does');
      assert.equal(await page.$eval('#air-cv', (node) => node.value), '0');
      assert.deepEqual(await whatIfJson(page), cliWhatIf('air', { cv: '0' }).json);
      const made = await focused(page);
      assert.equal(made.label, 'Apply: Combat value (active - inactive): 1', 'the focus is on the change in the same place');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => location.hash.includes('cv=1&'));
      assert.deepEqual(await whatIfJson(page), cliWhatIf('air', { cv: '1' }).json);
      await page.keyboard.press('End');
      assert.equal((await focused(page)).label, 'Apply: Aircraft - inactive side: bomber', 'the last change that makes a difference');
      await page.goBack();
      await page.waitForFunction(() => location.hash.includes('cv=0&'));

      await goto(page, `${env.site.url}#bomb`);
      await drawCharts(page);
      await page.click('#what-if-table button[data-parameter="sf"][data-value="1,2,4,7,14,14,19,25,25,0"]');
      await page.waitForFunction(() => location.hash.includes('sf=1,2,4,7,14,14,'));
      assert.equal(await page.$eval('#bomb-form [name="sf-5"]', (node) => node.value), '14');
      assert.deepEqual(await whatIfJson(page), cliWhatIf('bomb', { sf: '1,2,4,7,14,14,19,25,25,0' }).json);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('keeps every figure\'s name at hand on a phone: the key just above the list, the list\'s head in view over its last line', async () => {
      const { page, errors } = await openPage(env.browser, { viewport: PHONE });
      await goto(page, `${env.site.url}#air?night=on`);
      await drawCharts(page);
      const layout = await page.evaluate(() => {
        const key = document.querySelector('#what-if-table table.what-if-key');
        const list = document.querySelector('#what-if-table table.what-if-list');
        const named = new Set([...key.querySelectorAll('tbody td')].map((cell) => cell.textContent));
        const titles = [...list.querySelectorAll('thead th')].slice(1).map((head) => head.textContent);
        const last = list.querySelector('tbody tr:last-child');
        last.scrollIntoView({ block: 'end' });
        const head = list.querySelector('thead').getBoundingClientRect();
        return {
          titles, unnamed: titles.filter((title) => !named.has(title)),
          gap: list.getBoundingClientRect().top - key.getBoundingClientRect().bottom,
          head: [head.top, head.bottom], lastTop: last.getBoundingClientRect().top,
        };
      });
      assert.equal(layout.titles.length, 10, 'each side\'s four counters and its aircraft destroyed');
      assert.deepEqual(layout.unnamed, [], 'every figure\'s name is in the key');
      assert.ok(layout.gap >= 0 && layout.gap < 24, `the key stands right above the list: ${layout.gap} px apart`);
      const [top, bottom] = layout.head;
      assert.ok(top >= 0 && bottom <= layout.lastTop, `the head at ${top} to ${bottom} px, over the last line at ${layout.lastTop} px`);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('orders the list by any figure from its heading, by pointer or keyboard, and keeps the order in the link', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air?night=on`);
      await drawCharts(page);
      const expectOrder = async (settings, by) => {
        const expected = cliWhatIf('air', settings, by);
        assert.deepEqual(await whatIfJson(page), expected.json);
        assert.deepEqual(await whatIfChanges(page), changing(expected.json));
        assert.deepEqual(await whatIfCells(page), expected.cells);
        assert.deepEqual(await orderedBy(page), by === null ? [] : [[by, 'descending']]);
      };
      await page.click('#what-if-table button[data-order="AX"]');
      await page.waitForSelector('#what-if-table th[aria-sort] button[data-order="AX"]');
      assert.match(await hashOf(page), /&by=AX$/);
      await expectOrder({ night: 'on' }, 'AX');
      assert.equal((await focused(page)).label,
        'Order by AX (Active side\'s aircraft: Destroyed - pilot killed or survives), the greatest change first');
      // The headings are one tab stop, along which the arrows move.
      await page.keyboard.press('ArrowRight');
      assert.match((await focused(page)).label, /^Order by DX2 /);
      await page.keyboard.press('Enter');
      await page.waitForSelector('#what-if-table th[aria-sort] button[data-order="DX2"]');
      await expectOrder({ night: 'on' }, 'DX2');
      assert.match((await focused(page)).label, /^Order by DX2 /, 'the focus stays on the heading');
      // A change keeps the order; the changes' heading puts the list back in its own.
      await page.click('#what-if-table button[data-parameter="cv"][data-value="0"]');
      await page.waitForFunction(() => location.hash.includes('cv=0&'));
      await page.waitForSelector('#what-if-table th[aria-sort] button[data-order="DX2"]');
      await expectOrder({ cv: '0', night: 'on' }, 'DX2');
      await page.click('#what-if-table button[data-order=""]');
      await page.waitForSelector('#what-if-table th[aria-sort]', { hidden: true });
      assert.doesNotMatch(await hashOf(page), /by=/);
      await expectOrder({ cv: '0', night: 'on' }, null);

      // A link opens ordered; without the repair cost there is no total to order by, and the order goes, told why.
      await goto(page, `${env.site.url}#bomb?by=total`);
      await drawCharts(page);
      assert.deepEqual(await whatIfJson(page), cliWhatIf('bomb', {}, 'total').json);
      await page.click('#bomb-repair-cost');
      await page.waitForFunction(() => location.hash.includes('repair-cost=off'));
      assert.doesNotMatch(await hashOf(page), /by=/);
      assert.match(await page.$eval('#problems', (node) => node.textContent), /^by: "total" is not allowed without the factory repair cost/);
      assert.deepEqual(await whatIfJson(page), cliWhatIf('bomb', { 'repair-cost': 'off' }).json);
      assert.equal(await page.$('#what-if-table th:last-child button'), null, 'the total is no heading to order by');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('keeps a pinned setup as A while the settings change, and plays both series from one seed', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air?runs=1000`);
      await page.click('#pin');
      assert.equal(await pinnedOf(page), 'vs.cv=-1', 'A pinned as the settings stand');
      assert.equal(await page.$eval('#pin', (node) => [node.textContent, node.getAttribute('aria-pressed')].join()), 'Unpin,true');
      assert.equal(await page.$('#versus[hidden]'), null);
      assert.equal(await page.$('#versus[data-json]'), null, 'without a seed, the exact odds alone');
      // Each change of B, and the settings in which A then differs.
      const steps = [
        [() => setNumber(page, '#air-cv', '2'), 'vs.cv=-1'],
        [() => page.click('#air-night'), 'vs.cv=-1&vs.night=off'],
        [() => setNumber(page, '#air-cv', '-1'), 'vs.night=off'],
        [() => setNumber(page, '#air-cv', '2'), 'vs.cv=-1&vs.night=off'],
      ];
      for (const [change, pinned] of steps) {
        await change();
        assert.equal(await pinnedOf(page), pinned);
      }
      assert.match(await hashOf(page), /^#air\?cv=2&.*&night=on&/);
      await page.type('#seed', '4711');
      await page.click('#run-test');
      assert.equal(await waitForResult(page), expectedJson('air', { cv: '2', night: 'on', runs: '1000' }, 4711));
      const compared = await versusJson(page);
      assert.deepEqual(compared, cliVersus('air', { cv: '-1', night: 'off', runs: '1000' }, 'cv=2&night=on', 4711));

      await drawCharts(page);
      assert.equal(await page.$$eval('#chart-panels g.series.pinned', (curves) => curves.length), 8, 'A\'s four curves in each panel');
      const legend = await page.$$eval('#chart-legend li', (items) => items.map((item) => item.textContent));
      assert.deepEqual(legend.slice(-2), ['B, as set', 'A, pinned']);
      assert.match(await page.$eval('#chart-panels .readout', (node) => node.textContent), /\(A \d+\.\d %\)/);

      await page.click('#pin');
      await page.waitForSelector('#versus[hidden]');
      assert.doesNotMatch(await hashOf(page), /vs\./);
      assert.match(await hashOf(page), /&seed=4711$/, 'unpinning keeps the series');
      assert.equal(await page.$('#chart-panels g.series.pinned'), null);
      await page.goBack();
      assert.deepEqual(await versusJson(page), compared);
      assert.deepEqual(errors, []);
      await page.close();
    });

    for (const { tool, b, a, seed } of PINNED_LINKS) {
      const query = `${linkQuery({ ...b, seed })}&${pinnedQuery(a)}`;
      it(`compares as quellstone-sim --versus for #${tool}?${query}`, async () => {
        const { page, errors } = await openPage(env.browser);
        await goto(page, `${env.site.url}#${tool}?${query}`);
        assert.deepEqual(await versusJson(page), cliVersus(tool, { ...b, ...a }, changesTo(b, a), seed));
        // Every line of the tables as quellstone-sim prints it, the air combat's aircraft destroyed the last of each side's.
        const printed = cliVersusPrinted(tool, { ...b, ...a }, changesTo(b, a), seed).map((line) => line.trim().replace(/ {2,}/g, ' '));
        const lines = await page.$$eval('#versus-tables tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent).join(' ')));
        for (const line of lines) assert.ok(printed.includes(line), line);
        const last = await page.$$eval('#versus-tables tbody tr:last-child th', (heads) => heads.map((head) => head.textContent));
        if (tool === 'air') assert.deepEqual(last, ['Destroyed - pilot killed or survives', 'Destroyed - pilot killed or survives']);
        assert.match(await hashOf(page), new RegExp(`&${pinnedQuery(a).replace(/[.,]/g, '\\$&')}$`));
        assert.deepEqual(errors, []);
        await page.close();
      });
    }

    it('keeps the pinned setup in the result\'s offers of its runs, and in a link with a bad value', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air?cv=2&runs=1000&seed=4711`);
      await waitForResult(page);
      const runLinks = () => page.$$eval('#result-tables a[data-show]', (links) => links.map((link) => link.getAttribute('href')));
      assert.ok((await runLinks()).length > 0);
      for (const href of await runLinks()) assert.doesNotMatch(href, /vs\./);
      await page.click('#pin');
      await page.waitForFunction(() => location.hash.includes('vs.cv=2'));
      for (const href of await runLinks()) assert.match(href, /^#air\?cv=2&.*&seed=4711&show=[^&]+&vs\.cv=2$/);
      await page.click('#result-tables a[data-show]');
      await page.waitForSelector('#run:not([hidden])');
      assert.match(await hashOf(page), /show=/);
      assert.equal(await pinnedOf(page), 'vs.cv=2', 'a run of the series keeps A');
      assert.equal(await page.$('#versus[hidden]'), null);

      await goto(page, `${env.site.url}#air?cv=12&runs=1000&seed=4711&vs.cv=0`);
      await page.waitForFunction(() => !location.hash.includes('seed='));
      assert.equal(await pinnedOf(page), 'vs.cv=0', 'a bad value drops the series, not A');
      await page.waitForSelector('#versus:not([hidden])');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('labels each section that shows B alone, and none once unpinned', async () => {
      const { ofB } = JSON.parse((await nodeEngine()).comparingTexts());
      const { page, errors } = await openPage(env.browser, { viewport: PHONE });
      await goto(page, `${env.site.url}#bomb?runs=1000&seed=7&show=total:20&vs.sf=25,2,4,7,10,14,19,25,25,0`);
      await waitForResult(page);
      await page.waitForSelector('#run[data-json]');
      await versusJson(page);
      await drawCharts(page);
      // Each section's name, as a screen reader hears it, and whether its label shows.
      const labelled = () => page.$$eval('main section:not([hidden])', (sections) => Object.fromEntries(sections.map((section) => [
        section.id,
        section.getAttribute('aria-labelledby').split(' ').map((id) => document.getElementById(id).textContent).join(' ').trim(),
      ])));
      const shownTags = () => page.$$eval('.setup-tag:not([hidden])', (tags) => tags.map((tag) => tag.id));
      const headings = await page.$$eval('main section:not([hidden]) h2', (nodes) => Object.fromEntries(nodes.map((node) => [node.closest('section').id, node.textContent])));
      const alone = ['result', 'run', 'what-if', 'distribution'];
      assert.deepEqual(await shownTags(), alone.map((id) => `${id}-tag`));
      const names = await labelled();
      for (const id of alone) assert.equal(names[id], `${headings[id]} ${ofB}`, id);
      assert.equal(names.versus, headings.versus, 'the comparison names A and B itself');

      await page.click('#pin');
      await page.waitForSelector('#versus[hidden]');
      assert.deepEqual(await shownTags(), []);
      const unpinned = await labelled();
      for (const id of alone) assert.equal(unpinned[id], headings[id], id);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('changes the runs of both setups at once, by a change of the field or the run button', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air?runs=1000&vs.cv=0&vs.runs=5000`);
      const runsRow = () => page.$$eval('#versus-settings tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent))
        .find(([label]) => label === 'Runs'));
      assert.deepEqual(await runsRow(), ['Runs', '5000', '1000'], 'a link may pin other runs');
      await setNumber(page, '#air-runs', '700');
      await page.waitForFunction(() => location.hash.includes('runs=700&'));
      assert.equal(await pinnedOf(page), 'vs.cv=0', 'A plays as many runs as B');
      assert.deepEqual(await runsRow(), ['Runs', '700', '700']);

      // Typed and run at once, without a change of the field first.
      await page.$eval('#air-runs', (field) => { field.value = '900'; });
      await page.type('#seed', '4711');
      await page.click('#run-test');
      await waitForResult(page);
      assert.match(await hashOf(page), /runs=900&/);
      assert.equal(await pinnedOf(page), 'vs.cv=0');
      assert.deepEqual(await versusJson(page), cliVersus('air', { cv: '0', runs: '900' }, 'cv=-1', 4711));
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('cancels a long series and keeps the setup pinned', async () => {
      const slow = await startSlowSite();
      try {
        const { page, errors } = await openPage(env.browser);
        await goto(page, `${slow.url}#air?runs=10000000&seed=5&vs.cv=0`);
        await page.waitForSelector('#progress-box:not([hidden])');
        await page.click('#cancel');
        await page.waitForFunction(() => !location.hash.includes('seed='));
        assert.match(await hashOf(page), /&vs\.cv=0$/);
        await page.waitForSelector('#versus:not([hidden])');
        assert.equal(await page.$('#versus[data-json]'), null);
        assert.deepEqual(errors, []);
        await page.close();
      } finally {
        await slow.close();
      }
    });

    it('pins, changes and unpins with the keyboard alone', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air?runs=1000`);
      await tabTo(page, ({ id }) => id === 'pin');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => location.hash.includes('vs.'));
      await tabTo(page, ({ label }) => label?.startsWith('Apply: ') ?? false);
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => location.hash.includes('bounce=off'));
      assert.match(await hashOf(page), /&vs\.bounce=on$/);
      assert.equal((await focused(page)).label, 'Apply: Bounce combat allowed: on', 'the focus stays on the list');
      const bounced = await page.$$eval('#versus-settings tr.changed th', (rows) => rows.map((row) => row.textContent));
      assert.deepEqual(bounced, ['Bounce combat allowed']);
      await page.keyboard.down('Shift');
      await tabTo(page, ({ id }) => id === 'pin');
      await page.keyboard.up('Shift');
      await page.keyboard.press('Enter');
      await page.waitForSelector('#versus[hidden]');
      assert.equal((await focused(page)).id, 'pin');
      assert.deepEqual(errors, []);
      await page.close();
    });
  });
}
