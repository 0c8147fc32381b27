// Below a phone's first screen, a chart is drawn once it comes near the
// screen, or once the focus moves on the page, and always for the settings
// on display.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { BROWSERS, PHONE, goto, nodeEngine, openPage, setNumber, siteAndBrowser } from './harness.mjs';

// A phone held sideways: the air combat chart starts more than a screen below the top.
const SIDEWAYS = { width: PHONE.height, height: PHONE.width };

const drawnPanels = (page) => page.$$eval('#chart-panels figure', (figures) => figures.length);
const chosenColumn = (page) => page.$eval('#chart-panels figure:first-child rect.column[tabindex="0"]',
  (node) => node.getAttribute('aria-label'));

for (const kind of BROWSERS) {
  describe(`charts below a phone's first screen in ${kind}`, () => {
    const env = siteAndBrowser(kind);

    it('waits until the chart comes near the screen, and draws it for the settings changed meanwhile', async () => {
      const { page, errors } = await openPage(env.browser, { viewport: SIDEWAYS });
      await goto(page, `${env.site.url}#air?cv=-2`);
      assert.equal(await page.$('#chart[hidden]'), null, 'the chart\'s section is on display');
      const { heading, hint } = JSON.parse((await nodeEngine()).oddsChart('air', 'cv=-2'));
      assert.deepEqual(await page.$eval('#chart', (node) => [node.querySelector('h2').textContent, node.querySelector('.hint').textContent]),
        [heading, hint], 'with the engine\'s words');
      assert.equal(await drawnPanels(page), 0, 'and waits to be drawn');
      await setNumber(page, '#air-cv', '4');
      assert.equal(await drawnPanels(page), 0);
      await page.$eval('#chart', (node) => node.scrollIntoView());
      await page.waitForSelector('#chart-panels figure');
      assert.equal(await drawnPanels(page), 2);
      assert.match(await chosenColumn(page), /^CV \+4 \(chosen\): /);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('draws a waiting chart once the keyboard moves the focus', async () => {
      const { page, errors } = await openPage(env.browser, { viewport: SIDEWAYS });
      await goto(page, `${env.site.url}#air?cv=-2`);
      assert.equal(await drawnPanels(page), 0);
      await page.keyboard.press('Tab');
      await page.waitForSelector('#chart-panels figure');
      assert.match(await chosenColumn(page), /^CV -2 \(chosen\): /);
      assert.deepEqual(errors, []);
      await page.close();
    });
  });
}
