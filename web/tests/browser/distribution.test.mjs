// The bombardment's exact distribution on the page: it follows the settings
// at once without a series, tells quellstone-sim's figures, and marks the
// 10th to 90th percentile and the median where they are.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { BROWSERS, cliDistribution, drawCharts, goto, openPage, setNumber, siteAndBrowser } from './harness.mjs';

const DEFAULT_SF = '1,2,4,7,10,14,19,25,25,0';

// The table under the chart as its cells read, header first, once drawn: the
// list of changes above may hold the chart more than a screen below.
async function spreadTable(page) {
  await drawCharts(page);
  return page.$$eval('#distribution-table tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
}

// The table that quellstone-sim's figures make, for the figures it shows.
function expectedTable(native) {
  const figures = ['points', 'factories', 'total'].filter((key) => native[key] !== null);
  const line = (title, cell) => [title, ...figures.map((key) => cell(native[key]))];
  return [
    ['Destroyed', ...figures.map((key) => key[0].toUpperCase() + key.slice(1))],
    line('Mean', (figure) => figure.mean.toFixed(1)),
    line('Standard deviation', (figure) => figure.sd.toFixed(2)),
    line('10th percentile', (figure) => String(figure.p10)),
    line('Median', (figure) => String(figure.median)),
    line('90th percentile', (figure) => String(figure.p90)),
  ];
}

for (const kind of BROWSERS) {
  describe(`the bombardment's distribution in ${kind}`, () => {
    const env = siteAndBrowser(kind);

    it('follows the settings at once, without a series', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#bomb`);
      assert.equal(await page.$eval('#distribution-heading', (node) => node.textContent), 'Chance of destroying at least k');
      assert.deepEqual(await spreadTable(page), expectedTable(cliDistribution({})));

      await setNumber(page, '#bomb-form [name="sf-1"]', '25');
      await setNumber(page, '#bomb-form [name="fac-1"]', '5');
      const sf = `25${DEFAULT_SF.slice(1)}`;
      const fac = '5,1,1,1,1,1,1,1,1,1';
      assert.deepEqual(await spreadTable(page), expectedTable(cliDistribution({ sf, fac })));
      await page.click('#bomb-repair-cost');
      assert.deepEqual(await spreadTable(page), expectedTable(cliDistribution({ sf, fac, 'repair-cost': 'off' })));
      assert.deepEqual(await page.$$eval('#distribution-panels figcaption', (nodes) => nodes.map((node) => node.textContent)), ['Points']);

      assert.equal(await page.$('#result:not([hidden])'), null, 'no series was played');
      assert.doesNotMatch(await page.evaluate(() => location.hash), /seed=/);
      await page.click('#tool-air');
      await page.waitForSelector('#distribution[hidden]');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('shades the 10th to 90th percentile and marks the median', async () => {
      const settings = { sf: '25,25,25,25,25,25,25,25,25,25', fac: '5,5,5,5,5,5,5,5,5,5', intercepted: '1,1,1,1,1,0,0,0,0,0' };
      const native = cliDistribution(settings);
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#bomb?${new URLSearchParams(settings)}`);
      await drawCharts(page);
      const panels = await page.$$eval('#distribution-panels figure', (figures) => figures.map((figure) => {
        const box = (node) => ({ x: Number(node.getAttribute('x')), width: Number(node.getAttribute('width')) });
        return {
          columns: [...figure.querySelectorAll('rect.column')].map(box),
          spread: box(figure.querySelector('rect.spread')),
          median: Number(figure.querySelector('line.median-mark').getAttribute('x1')),
        };
      }));
      assert.equal(panels.length, 2);
      for (const [{ columns, spread, median }, figure] of [[panels[0], native.points], [panels[1], native.total]]) {
        assert.equal(columns.length, figure.values.length);
        const near = (a, b) => Math.abs(a - b) < 1e-6;
        assert.ok(near(spread.x, columns[figure.p10].x), `the band starts at ${figure.p10}`);
        assert.ok(near(spread.x + spread.width, columns[figure.p90].x + columns[figure.p90].width), `the band ends at ${figure.p90}`);
        assert.ok(near(median, columns[figure.median].x + columns[figure.median].width / 2), `the line stands at ${figure.median}`);
      }
      assert.deepEqual(errors, []);
      await page.close();
    });
  });
}
