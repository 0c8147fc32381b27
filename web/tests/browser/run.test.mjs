// A run of a series shown die by die: a seeded link with a run shows exactly
// quellstone-sim's run of the same settings, seed and RUN, its account in
// lists read in the command line's order; the result and the distribution
// offer runs, which the keyboard alone chooses; and the run goes with the
// seed when the settings change or the series is cancelled.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  BROWSERS, PHONE, cliRun, drawCharts, goto, linkQuery, openPage, setNumber, siteAndBrowser, startSlowSite, tabTo, typeOver,
  waitForResult,
} from './harness.mjs';

const CASES = [
  // Run 8 of these two fighters has a bounce round.
  { name: 'a run by number, with a bounce round', tool: 'air', settings: { runs: '1000', active: 'fighter' }, seed: 4711, show: '8' },
  { name: 'the first run with a counter, in any case', tool: 'air', settings: {}, seed: 4711, show: 'dc', canonical: 'DC' },
  { name: 'a night mission\'s shifted rolls', tool: 'air', settings: { night: 'on', active: 'fighter', 'inactive-nf': 'on', runs: '300' }, seed: 99, show: 'DX1' },
  { name: 'two bombers, who never meet', tool: 'air', settings: { active: 'bomber', inactive: 'bomber', runs: '10' }, seed: 1, show: '10' },
  { name: 'no run with the counter', tool: 'air', settings: { cv: '-9', active: 'fighter', bounce: 'off', runs: '100' }, seed: 5, show: 'DX2' },
  { name: 'the first run with a total', tool: 'bomb', settings: {}, seed: 4711, show: 'total:20' },
  { name: 'a run by number without the repair cost', tool: 'bomb', settings: { 'repair-cost': 'off', 'factory-destruction': 'off', runs: '500' }, seed: 7, show: '500' },
  { name: 'no run with the total', tool: 'bomb', settings: { runs: '100' }, seed: 4711, show: 'total:30' },
];

// The run section's lines as the command line prints them: the heading, each
// line indented two spaces a level deeper than the line it lies under, the outcome.
function accountShown(page) {
  return page.evaluate(() => {
    const lines = [document.getElementById('run-heading').textContent];
    const walk = (list, depth) => {
      for (const item of list.children) {
        lines.push('  '.repeat(depth) + item.firstChild.textContent);
        const under = item.querySelector(':scope > ol');
        if (under) walk(under, depth + 1);
      }
    };
    walk(document.getElementById('run-lines'), 0);
    for (const item of document.getElementById('run-outcome').children) lines.push(item.textContent);
    return lines;
  });
}

// The key under the account as the command line prints it: its title, then a line a term.
function keyShown(page) {
  return page.evaluate(() => {
    if (document.getElementById('run-key').hidden) return [];
    const entries = [...document.querySelectorAll('#run-key-entries > div')]
      .map((entry) => `  ${entry.querySelector('dt').textContent}: ${entry.querySelector('dd').textContent}`);
    return [document.getElementById('run-key-title').textContent, ...entries];
  });
}

const runJson = (page) => page.$eval('#run', (node) => node.dataset.json);
const hashParams = (page) => page.evaluate(() => Object.fromEntries(new URLSearchParams(location.hash.split('?')[1])));

async function waitForRun(page) {
  await page.waitForSelector('#run[data-json]');
  return runJson(page);
}

for (const kind of BROWSERS) {
  describe(`runs shown in ${kind}`, () => {
    const env = siteAndBrowser(kind);

    for (const { name, tool, settings, seed, show, canonical = show } of CASES) {
      it(`${name}: #${tool}?…&show=${show} shows quellstone-sim's run`, async () => {
        const { page, errors } = await openPage(env.browser, { viewport: PHONE });
        await goto(page, `${env.site.url}#${tool}?${linkQuery({ ...settings, seed, show })}`);
        const expected = cliRun(tool, settings, seed, show);
        assert.equal(await waitForRun(page), expected.json);
        assert.deepEqual(await accountShown(page), expected.account);
        assert.deepEqual(await keyShown(page), expected.key);
        assert.equal((await hashParams(page)).show, canonical);
        if (expected.json !== 'null') {
          const command = await page.$eval('#run-command-text', (node) => node.textContent);
          assert.equal(expected.account.length > 0 && command.startsWith(`quellstone-sim ${tool} `), true, command);
        } else {
          assert.ok(await page.$eval('#run-command', (node) => node.hidden), 'no command without a run');
        }
        const widths = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
        assert.ok(widths[0] <= widths[1], `the page is ${widths[0]} px wide in a ${widths[1]} px window`);
        assert.deepEqual(errors, []);
        await page.close();
      });
    }

    it('shows an air combat outcome\'s run from the result by keyboard, and goes back without it', async () => {
      const { page, errors } = await openPage(env.browser);
      const settings = { runs: '1000', active: 'fighter' };
      await goto(page, `${env.site.url}#air?${linkQuery({ ...settings, seed: 4711 })}`);
      await waitForResult(page);
      const link = await tabTo(page, ({ label }) => label === 'Aborted: show a run like this');
      assert.equal(link.tag, 'A');
      await page.keyboard.press('Enter');
      assert.equal(await waitForRun(page), cliRun('air', settings, 4711, 'AA').json, 'the first link is the active side\'s');
      assert.equal((await hashParams(page)).show, 'AA');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'run-title', 'the focus goes to the run');
      // Back from the run to the inactive side's table, which offers its own counters.
      await page.keyboard.down('Shift');
      await tabTo(page, ({ label }) => label === 'Cleared through: show a run like this');
      await page.keyboard.up('Shift');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => location.hash.endsWith('&show=DC'));
      assert.equal(await waitForRun(page), cliRun('air', settings, 4711, 'DC').json);

      await page.goBack();
      await page.waitForFunction(() => location.hash.endsWith('&show=AA'));
      assert.equal(await waitForRun(page), cliRun('air', settings, 4711, 'AA').json);
      await page.goBack();
      await page.waitForFunction(() => !location.hash.includes('show='));
      assert.ok(await page.$eval('#run', (node) => node.hidden && !('json' in node.dataset)));
      assert.equal(await page.$eval('#result', (node) => node.hidden), false, 'the series stays on display');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('opens the run alone from the link beside its command, without the setup pinned beside it', async () => {
      const { page, errors } = await openPage(env.browser, { viewport: PHONE });
      const settings = { runs: '1000', active: 'fighter' };
      await goto(page, `${env.site.url}#air?${linkQuery({ ...settings, seed: 4711, show: 8 })}&vs.cv=2`);
      const shown = JSON.parse(await waitForRun(page));
      const command = await page.$eval('#run-command-text', (node) => node.textContent);
      await tabTo(page, ({ id }) => id === 'run-alone');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => location.hash.includes('&runs=1&'));
      const alone = JSON.parse(await waitForRun(page));
      assert.deepEqual(alone, { ...shown, number: 1 }, 'the same run, the first of a series of its own');
      assert.deepEqual(await hashParams(page), {
        cv: '-1', runs: '1', bounce: 'on', night: 'off', hex: 'inactive', active: 'fighter', inactive: 'fighter', 'active-nf': 'off',
        'inactive-nf': 'off', seed: String(shown.seed), show: '1',
      });
      assert.equal(await page.$eval('#run-command-text', (node) => node.textContent), command, 'the command that plays it alone');
      assert.equal(JSON.parse(await waitForResult(page)).runs, 1);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('selects in the distribution the value whose first run a link shows', async () => {
      const { page, errors } = await openPage(env.browser, { viewport: PHONE });
      await goto(page, `${env.site.url}#bomb?runs=1000&seed=4711&show=total:12`);
      await waitForRun(page);
      await drawCharts(page);
      const panels = await page.$$eval('#distribution-panels figure', (figures) => figures.map((figure) => ({
        selected: figure.querySelector('rect.column[tabindex="0"]').getAttribute('aria-label'),
        readout: figure.querySelector('.readout').textContent,
        offer: figure.querySelector('.run-offer').textContent,
      })));
      assert.equal(panels.length, 2);
      assert.match(panels[1].selected, /^Total, at least 12: /);
      assert.equal(panels[1].readout, panels[1].selected);
      assert.equal(panels[1].offer, 'Show the first run with a total of at least 12');
      assert.match(panels[0].selected, /\(median\)$/, 'the points stay at their median');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('shows a bombardment run by its number, and names a number that is no run', async () => {
      const { page, errors } = await openPage(env.browser, { viewport: PHONE });
      await goto(page, `${env.site.url}#bomb?runs=1000&seed=4711`);
      await waitForResult(page);
      await tabTo(page, ({ id }) => id === 'run-number');
      await page.keyboard.type('1001');
      await page.keyboard.press('Enter');
      await page.waitForSelector('#run-number[aria-invalid="true"]');
      assert.match(await page.$eval('#run-number-problem', (node) => node.textContent),
        /^show: "1001" is not allowed; allowed values: whole numbers from 1 to 1000, or points:K/);
      assert.equal((await hashParams(page)).show, undefined);

      await typeOver(page, '37');
      await page.keyboard.press('Enter');
      assert.equal(await waitForRun(page), cliRun('bomb', { runs: '1000' }, 4711, '37').json);
      assert.equal((await hashParams(page)).show, '37');
      assert.equal(await page.$('#run-number[aria-invalid]'), null, 'the field is put right');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('shows the first run that destroyed at least the value selected in the distribution', async () => {
      const { page, errors } = await openPage(env.browser, { viewport: PHONE });
      await goto(page, `${env.site.url}#bomb?runs=1000&seed=4711`);
      await waitForResult(page);
      await drawCharts(page);
      const median = await tabTo(page, ({ label }) => label?.startsWith('Total, at least') ?? false);
      const k = Number(median.label.match(/at least (\d+)/)[1]) + 2;
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowRight');
      const offer = await tabTo(page, ({ tag }) => tag === 'A');
      assert.equal(await page.evaluate(() => document.activeElement.textContent), `Show the first run with a total of at least ${k}`, JSON.stringify(offer));
      await page.keyboard.press('Enter');
      assert.equal(await waitForRun(page), cliRun('bomb', { runs: '1000' }, 4711, `total:${k}`).json);
      await drawCharts(page);
      assert.equal(await page.$eval('#distribution-panels figure:last-child .run-offer', (node) => node.textContent),
        `Show the first run with a total of at least ${k}`, 'the value stays selected');

      // Without a series, the distribution offers no run.
      await setNumber(page, '#bomb-runs', '100');
      await page.waitForFunction(() => !location.hash.includes('seed='));
      await drawCharts(page);
      assert.equal(await page.$('.run-offer'), null);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('drops the run with the seed when a setting changes or the series is cancelled', async () => {
      const slow = await startSlowSite();
      try {
        const { page, errors } = await openPage(env.browser);
        await goto(page, `${slow.url}#air?runs=1000&seed=4711&show=AX1`);
        await waitForRun(page);
        await setNumber(page, '#air-cv', '2');
        await page.waitForFunction(() => !location.hash.includes('seed='));
        assert.equal((await hashParams(page)).show, undefined);
        assert.ok(await page.$eval('#run', (node) => node.hidden));

        // A long series: its run is shown while it plays, and goes when it is cancelled.
        await goto(page, `${slow.url}#air?runs=10000000&seed=5&show=3`);
        await waitForRun(page);
        await page.waitForSelector('#cancel:not([hidden])');
        await page.click('#cancel');
        await page.waitForFunction(() => !location.hash.includes('seed='));
        assert.equal((await hashParams(page)).show, undefined);
        assert.ok(await page.$eval('#run', (node) => node.hidden));
        assert.deepEqual(errors, []);
        await page.close();
      } finally {
        await slow.close();
      }
    });
  });
}
