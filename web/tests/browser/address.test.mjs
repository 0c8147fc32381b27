// The address is the state: settings survive a reload, back and forward move
// through earlier states, and a bad value in a link is named, replaced by its
// default and never run.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  BROWSERS, PHONE, cliComplaint, cliComplaintOfBytes, cliUnknownCommand, expectedJson, goto, openPage, setNumber,
  siteAndBrowser, startSiteWithWorker, waitForResult,
} from './harness.mjs';

// A setting's value as the form shows it, in the command line's value words:
// a control of its own, or a list of ten, one control per target row.
function formValue(page, tool, name) {
  return page.evaluate((toolName, setting) => {
    const single = document.getElementById(`${toolName}-${setting}`);
    if (single) return single.type === 'checkbox' ? (single.checked ? 'on' : 'off') : single.value;
    return Array.from({ length: 10 }, (_, row) => {
      const control = document.querySelector(`#${toolName}-form [name="${setting}-${row + 1}"]`);
      return control.type === 'checkbox' ? (control.checked ? '1' : '0') : control.value;
    }).join(',');
  }, tool, name);
}

const AIR_DEFAULTS = {
  cv: '-1', runs: '10000', bounce: 'on', night: 'off', hex: 'inactive', active: 'bomber', inactive: 'fighter', 'active-nf': 'off', 'inactive-nf': 'off',
};

// Bytes in a link, every one percent-encoded.
const percentEncoded = (bytes) => [...Buffer.from(bytes)].map((byte) => `%${byte.toString(16).padStart(2, '0')}`).join('');

// Values that would break an alert's line, hide in it or turn it around, and bytes that are not UTF-8.
const HOSTILE_VALUES = [
  '\u202e8-', '\u200f1', 'a\u2028b\u2029', '\u0085', '\u2066x\u2069', '\ufeff1', '\u00ad', '\u061c',
  'a\nb\u001b', Buffer.from([0xff]), Buffer.from([0x31, 0xe2, 0x80]), Buffer.from([0xc0, 0xaf]),
];

// A game of a few events, whose figures reach below a phone's first screen.
const A_GAME = '#luck?log=air?cv=0;night=on;ended=AX1,DC~air?ended=AC,DA~bomb?destroyed=5,1';

const hashParams = (page) => page.evaluate(() => Object.fromEntries(new URLSearchParams(location.hash.split('?')[1] ?? '')));

for (const kind of BROWSERS) {
  describe(`the address as state in ${kind}`, () => {
    const env = siteAndBrowser(kind);

    it('starts from the windows\' defaults and writes every setting into the address', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, env.site.url);
      assert.equal(await page.evaluate(() => location.hash), `#air?${new URLSearchParams(AIR_DEFAULTS)}`);
      await goto(page, `${env.site.url}#bomb`);
      assert.equal(await page.evaluate(() => location.hash),
        '#bomb?runs=10000&sf=1,2,4,7,10,14,19,25,25,0&fac=1,1,1,1,1,1,1,1,1,1&intercepted=0,0,0,0,0,0,0,0,0,0&factory-destruction=on&repair-cost=on');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('shows the defaults in the form before the engine has answered', async () => {
      // A site whose engine never answers: the form stays as the page built it.
      const mute = await startSiteWithWorker(() => 'export {};\n');
      try {
        const { page, errors } = await openPage(env.browser);
        await page.goto(`${mute.url}#air?cv=5`, { waitUntil: 'load' });
        // The page stays busy, so it is read directly rather than once it has answered.
        const form = page.mainFrame();
        await form.waitForSelector('#air-form input');
        for (const [name, value] of Object.entries(AIR_DEFAULTS)) assert.equal(await formValue(form, 'air', name), value, name);
        assert.deepEqual(errors, []);
        await page.close();
      } finally {
        await mute.close();
      }
    });

    const ROUND_TRIPS = [
      {
        tool: 'air',
        change: async (page) => {
          await setNumber(page, '#air-cv', '3');
          await page.click('#air-bounce');
          await page.select('#air-hex', 'sea');
          await page.select('#air-inactive', 'bomber');
          await page.click('#air-inactive-nf');
        },
        expected: { cv: '3', bounce: 'off', hex: 'sea', inactive: 'bomber', 'inactive-nf': 'on', night: 'off' },
      },
      {
        tool: 'bomb',
        change: async (page) => {
          await setNumber(page, '#bomb-form [name="sf-3"]', '12');
          await page.click('#bomb-form [name="intercepted-2"]');
          await setNumber(page, '#bomb-form [name="fac-10"]', '5');
          await page.click('#bomb-repair-cost');
          await setNumber(page, '#bomb-runs', '1000');
        },
        expected: {
          sf: '1,2,12,7,10,14,19,25,25,0', intercepted: '0,1,0,0,0,0,0,0,0,0', fac: '1,1,1,1,1,1,1,1,1,5',
          'repair-cost': 'off', 'factory-destruction': 'on', runs: '1000',
        },
      },
    ];
    for (const { tool, change, expected } of ROUND_TRIPS) {
      it(`keeps changed ${tool} settings across a reload`, async () => {
        const { page, errors } = await openPage(env.browser);
        await goto(page, `${env.site.url}#${tool}`);
        await change(page);
        const hash = await page.evaluate(() => location.hash);
        for (const [name, value] of Object.entries(expected)) assert.equal((await hashParams(page))[name], value, name);
        await page.reload({ waitUntil: 'load' });
        await page.waitForSelector('#series:not([hidden])');
        assert.equal(await page.evaluate(() => location.hash), hash);
        for (const [name, value] of Object.entries(expected)) assert.equal(await formValue(page, tool, name), value, name);
        assert.deepEqual(errors, []);
        await page.close();
      });
    }

    // A bare tool's link, opened anew or from a game on display, whose figures (#luck) are the Game tool's link's namesake.
    const BARE_LINKS = ['air', 'bomb', 'luck'].flatMap((tool) => [{ tool, from: null }, { tool, from: A_GAME }]);
    for (const { tool, from } of BARE_LINKS) {
      it(`opens a bare #${tool}${from ? ' from a game' : ''} at the top of the page on a phone, its title and the tools' links in view`, async () => {
        const { page, errors } = await openPage(env.browser, { viewport: PHONE });
        if (from) {
          await page.goto(env.site.url + from, { waitUntil: 'load' });
          await page.waitForSelector('#luck[data-json]');
          await page.evaluate((name) => { location.hash = name; }, tool);
        } else {
          await page.goto(`${env.site.url}#${tool}`, { waitUntil: 'load' });
        }
        await page.waitForFunction((name) => location.hash.startsWith(`#${name}?`), {}, tool);
        // Two frames drawn after the page's answer: a scroll to the link's target would be done by then.
        await page.evaluate(() => new Promise((done) => { requestAnimationFrame(() => requestAnimationFrame(done)); }));
        assert.equal(await page.evaluate(() => window.scrollY), 0);
        assert.deepEqual(errors, []);
        await page.close();
      });
    }

    it('moves through earlier settings and series with back and forward', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air`);
      await setNumber(page, '#air-cv', '3');
      await page.click('#air-night');
      await page.type('#seed', '4711');
      await page.click('#run-test');
      const series = await waitForResult(page);
      assert.equal(series, expectedJson('air', { cv: '3', night: 'on' }, 4711));
      assert.equal((await hashParams(page)).seed, '4711');
      await setNumber(page, '#air-cv', '4');
      assert.equal(await page.$('#result[data-json]'), null, 'a new setting clears the series');

      await page.goBack();
      assert.equal(await waitForResult(page), series);
      assert.equal(await formValue(page, 'air', 'cv'), '3');
      await page.goBack();
      assert.deepEqual([await formValue(page, 'air', 'cv'), await formValue(page, 'air', 'night')], ['3', 'off']);
      assert.equal(await page.$('#result[data-json]'), null);
      await page.goBack();
      assert.equal(await formValue(page, 'air', 'cv'), '-1');
      await page.goForward();
      await page.goForward();
      assert.equal(await waitForResult(page), series);
      assert.deepEqual(errors, []);
      await page.close();
    });

    const BAD_LINKS = [
      { tool: 'air', name: 'cv', value: '12', others: 'seed=5', fallback: '-1' },
      { tool: 'air', name: 'runs', value: '0', others: 'seed=5', fallback: '10000' },
      { tool: 'air', name: 'hex', value: 'land', others: 'cv=2&seed=5', fallback: 'inactive' },
      { tool: 'air', name: 'bounce', value: 'yes', others: '', fallback: 'on' },
      { tool: 'bomb', name: 'sf', value: '1,2,3', others: 'seed=5', fallback: '1,2,4,7,10,14,19,25,25,0' },
      { tool: 'bomb', name: 'intercepted', value: '0,0,0,0,0,0,0,0,0,2', others: 'seed=5', fallback: '0,0,0,0,0,0,0,0,0,0' },
      { tool: 'bomb', name: 'runs', value: '10000001', others: 'seed=5', fallback: '10000' },
    ];
    for (const { tool, name, value, others, fallback } of BAD_LINKS) {
      it(`names ${name}=${value} in an alert, shows its default and runs nothing`, async () => {
        const { page, errors } = await openPage(env.browser);
        await goto(page, `${env.site.url}#${tool}?${name}=${value}${others ? `&${others}` : ''}`);
        const alert = await page.$eval('[role="alert"]', (node) => node.innerText);
        assert.ok(alert.includes(cliComplaint(tool, name, value)), alert);
        assert.equal(await formValue(page, tool, name), fallback);
        assert.equal((await hashParams(page))[name], fallback);
        assert.equal((await hashParams(page)).seed, undefined, 'the seed of a bad link is not kept');
        assert.equal(await page.$('#result[data-json]'), null);
        assert.deepEqual(errors, []);
        await page.close();
      });
    }

    it('names an unknown parameter, a bad seed and an unknown tool', async () => {
      const { page, errors } = await openPage(env.browser);
      const cases = [
        ['#air?colour=red&seed=5', /unknown parameter "colour"; allowed parameters: cv, runs, .*seed/],
        ['#air?seed=-1', /seed: "-1" is not allowed; allowed values: whole numbers from 0 to 4294967295/],
        ['#sea?cv=1', /unknown command "sea"; allowed commands: air, bomb/],
        // Every value of a parameter given twice is read: the last one counts, and a bad one is named.
        ['#air?seed=1&show=0&show=5', /^show: "0" is not allowed; allowed values: whole numbers from 1 to 10000/],
        ['#air?seed=1&show=5&show=AX9', /^show: "AX9" is not allowed/],
      ];
      for (const [hash, message] of cases) {
        await page.goto('about:blank');
        await goto(page, env.site.url + hash);
        assert.match(await page.$eval('[role="alert"]', (node) => node.innerText), message);
        assert.equal(await page.$('#result[data-json]'), null);
      }
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('names an unknown tool in exactly quellstone-sim\'s words and opens the first tool', async () => {
      const { page, errors } = await openPage(env.browser);
      for (const tool of ['x'.repeat(45), 'a"b\\c']) {
        await page.goto('about:blank');
        await goto(page, `${env.site.url}#${tool}?cv=1&seed=5`);
        assert.equal(await page.$eval('[role="alert"]', (node) => node.innerText), cliUnknownCommand(tool));
        assert.equal(await page.evaluate(() => location.hash.split('?')[0]), '#air');
        assert.equal(await page.$eval('#air-cv', (node) => node.value), '-1');
        assert.equal(await page.$('#result[data-json]'), null);
      }
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('quotes a value that could hide or turn the alert around escaped, in quellstone-sim\'s words', async () => {
      const { page, errors } = await openPage(env.browser);
      const cases = [
        ...HOSTILE_VALUES.map((value) => [`#air?cv=${percentEncoded(value)}&seed=5`, cliComplaintOfBytes('air', '--cv', value)]),
        ...HOSTILE_VALUES.slice(0, 3).map((value) => [`#${percentEncoded(value)}?cv=1`, cliComplaintOfBytes(value)]),
        [`#bomb?show=${percentEncoded('\u202e1')}&seed=5`, cliComplaintOfBytes('bomb', '--seed', '5', '--show', '\u202e1')],
      ];
      for (const [hash, complaint] of cases) {
        await page.goto('about:blank');
        await goto(page, env.site.url + hash);
        const alert = await page.$eval('[role="alert"]', (node) => node.innerText);
        assert.equal(alert, complaint, hash);
        assert.match(alert, /^[\x20-\x7e]+$/, `${hash}: every character of the alert shows, in its order`);
      }
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('lists the first problems of a link with thousands and says how many more', async () => {
      const { page, errors } = await openPage(env.browser);
      const values = Array.from({ length: 10000 }, (_, i) => `cv=${100 + i}`);
      await goto(page, `${env.site.url}#air?${values.join('&')}&seed=5`);
      const lines = await page.$$eval('[role="alert"] p', (nodes) => nodes.map((node) => node.textContent));
      assert.deepEqual(lines, [...[100, 101, 102, 103].map((cv) => cliComplaint('air', 'cv', String(cv))), 'and 9996 more problems']);
      assert.equal(await formValue(page, 'air', 'cv'), '-1');
      assert.equal(await page.$('#result[data-json]'), null);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('names a bad value typed into the form and runs nothing until it is put right', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air?cv=2`);
      const before = await page.evaluate(() => location.hash);
      await setNumber(page, '#air-runs', '20000000');
      assert.match(await page.$eval('[role="alert"]', (node) => node.innerText), /runs: "20000000" is not allowed; allowed values: whole numbers from 1 to 10000000/);
      assert.equal(await page.$eval('#air-runs', (node) => node.getAttribute('aria-invalid')), 'true');
      assert.equal(await page.evaluate(() => location.hash), before);
      await page.click('#run-test');
      assert.equal(await page.$eval('#status', (node) => node.textContent), '');
      await page.type('#seed', 'abc');
      await setNumber(page, '#air-runs', '100');
      await page.click('#run-test');
      assert.match(await page.$eval('[role="alert"]', (node) => node.innerText), /seed: "abc" is not allowed/);
      await page.$eval('#seed', (node) => { node.value = '8'; });
      await page.click('#run-test');
      assert.equal(await waitForResult(page), expectedJson('air', { cv: '2', runs: '100' }, 8));
      assert.equal(await page.$eval('[role="alert"]', (node) => node.innerText), '');
      assert.deepEqual(errors, []);
      await page.close();
    });
  });
}
