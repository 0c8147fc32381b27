// The odds card on the page: it carries quellstone-sim --card --json for the
// settings on display and follows them; a link with card=on shows it on the
// screen, a new setting keeps it and "Close the card" drops it; "Print an odds
// card" prints. Printed by Chromium, as the browser's own Print does, it is one
// portrait page on A4 and on Letter, in the light and the dark scheme: dark
// text on white without a colour, no control, and the figures of --card.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { BROWSERS, COLOR_SCHEMES, cliCard, goto, openPage, siteAndBrowser, startBrowser, startSite } from './harness.mjs';

// The first title of each card's table, and the settings it is tried with beside the defaults.
const CARDS = {
  air: { firstTitle: 'CV', settings: { night: 'on', active: 'fighter', 'inactive-nf': 'on', hex: 'sea' } },
  bomb: { firstTitle: 'SF', settings: {} },
};

function cardJson(page) {
  return page.$eval('#card', (node) => JSON.parse(node.dataset.json));
}

function onScreen(page, selector) {
  return page.$eval(selector, (node) => node.getClientRects().length > 0);
}

for (const kind of BROWSERS) {
  describe(`the odds card in ${kind}`, () => {
    const env = siteAndBrowser(kind);

    it('carries quellstone-sim --card --json for the settings on display, off the screen', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air`);
      await page.waitForSelector('#card[data-json]');
      assert.deepEqual(await cardJson(page), cliCard('air', {}, 'CV').json);
      assert.equal(await onScreen(page, '#card'), false, 'only a link with card=on shows it');
      assert.equal(await page.$eval('#print-card', (node) => node.textContent), 'Print an odds card');
      assert.equal(await onScreen(page, '#print-card'), true);

      await page.click('#air-night');
      await page.waitForFunction(() => JSON.parse(document.getElementById('card').dataset.json).card.settings.night === 'on');
      assert.deepEqual(await cardJson(page), cliCard('air', { night: 'on' }, 'CV').json);
      assert.doesNotMatch(await page.evaluate(() => location.hash), /card=/);

      await page.click('#tool-bomb');
      await page.waitForFunction(() => 'column' in JSON.parse(document.getElementById('card').dataset.json).card.rows[0]);
      assert.deepEqual(await cardJson(page), cliCard('bomb', {}, 'SF').json);
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('shows on the screen for a link with card=on, through a new setting, until it is closed', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#air?night=on&card=on`);
      await page.waitForSelector('#card.on-screen[data-json]');
      assert.equal(await onScreen(page, '#card'), true);
      assert.match(await page.evaluate(() => location.hash), /&card=on$/);
      // The foot's link is the page's own address with the card's setup and the card on display.
      const link = await page.$eval('#card-link', (node) => ({ text: node.textContent, href: node.href }));
      assert.equal(link.text, link.href);
      assert.equal(link.href, `${env.site.url}#air?bounce=on&night=on&hex=inactive&active=bomber&inactive=fighter&active-nf=off&inactive-nf=off&card=on`);
      const cells = await page.$$eval('#card-table tbody tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
      assert.deepEqual(cells, cliCard('air', { night: 'on' }, 'CV').rows);

      await page.click('#air-bounce');
      await page.waitForFunction(() => location.hash.includes('bounce=off'));
      assert.match(await page.evaluate(() => location.hash), /&card=on$/, 'a new setting keeps the card');
      await page.waitForFunction(() => JSON.parse(document.getElementById('card').dataset.json).card.settings.bounce === 'off');
      assert.equal(await onScreen(page, '#card'), true);

      await page.click('#card-close');
      await page.waitForFunction(() => !location.hash.includes('card='));
      assert.equal(await onScreen(page, '#card'), false);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'print-card');
      await page.goBack();
      await page.waitForFunction(() => location.hash.includes('card=on'));
      await page.waitForSelector('#card.on-screen');
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('prints at "Print an odds card", beside the results and on the card', async () => {
      const { page, errors } = await openPage(env.browser);
      await goto(page, `${env.site.url}#bomb?card=on`);
      await page.waitForSelector('#card.on-screen');
      await page.evaluate(() => {
        window.printed = 0;
        window.print = () => { window.printed += 1; };
      });
      await page.click('#print-card');
      await page.click('#card-print');
      assert.equal(await page.evaluate(() => window.printed), 2);
      assert.deepEqual(errors, []);
      await page.close();
    });
  });
}

// ---- Printed, as Chromium prints to PDF

function tool(command, args, input) {
  return execFileSync(command, [...args], { input, maxBuffer: 64 * 1024 * 1024 });
}

// The pages of a PDF, their size in points, and its text as laid out.
function pdfFacts(file) {
  const info = tool('pdfinfo', [file]).toString();
  const [, width, height] = info.match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m);
  return {
    pages: Number(info.match(/^Pages:\s+(\d+)$/m)[1]),
    width: Number(width),
    height: Number(height),
    text: tool('pdftotext', ['-layout', file, '-']).toString(),
  };
}

// The first page rendered: the most that a pixel's colour channels differ, and
// the mean and the least of its greys (0 black, 255 white).
function rendering(file) {
  const ppm = tool('pdftoppm', ['-r', '50', '-f', '1', '-l', '1', file]);
  const header = ppm.toString('latin1', 0, 32).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  const pixels = ppm.subarray(header[0].length);
  let colour = 0;
  let sum = 0;
  let darkest = 255;
  for (let i = 0; i < pixels.length; i += 3) {
    const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
    colour = Math.max(colour, Math.abs(r - g), Math.abs(g - b), Math.abs(r - b));
    const grey = (r + g + b) / 3;
    sum += grey;
    darkest = Math.min(darkest, grey);
  }
  return { colour, mean: sum / (pixels.length / 3), darkest };
}

// "<0.1" is a chance above nil that rounds to it; otherwise a figure is within half its last decimal.
function tells(text, value) {
  if (text === '<0.1') return value > 0 && value < 0.05;
  if (text === '>99.9') return value < 100 && value > 99.95;
  return Math.abs(Number(text) - value) <= 0.05 + 1e-9;
}

// Each line of the card's table, as --card --json has it: the figures that its words tell, in order.
function jsonFigures(row) {
  const percent = (chances) => chances.map((chance) => 100 * chance);
  if ('cv' in row) {
    const exact = Object.values(row.exact);
    return [...percent(exact.slice(0, 4)), 100 * row.destroyed.active, ...percent(exact.slice(4)), 100 * row.destroyed.inactive];
  }
  return [row.points, row.factories, ...percent(row.points_at_least), ...percent(row.factories_at_least)];
}

const FORMATS = { A4: [595.92, 841.92], Letter: [612, 792] };
// Words of the page's controls and its other sections, none of which a card prints.
const NOT_PRINTED = ['Print an odds card', 'Close the card', 'Run test', 'Share', 'Pin as A', 'Number of test runs', 'Allowed:'];

describe('the odds card printed by chromium', () => {
  let site;
  let scratch;
  before(async () => {
    site = await startSite();
    scratch = mkdtempSync(join(tmpdir(), 'quellstone-card-'));
  });
  after(async () => {
    await site?.close();
    rmSync(scratch, { recursive: true, force: true });
  });

  for (const colorScheme of COLOR_SCHEMES) {
    it(`is one page of the card's figures on A4 and on Letter, dark text on white, in the ${colorScheme} scheme`, async () => {
      const browser = await startBrowser('chromium', { colorScheme });
      try {
        for (const [command, { firstTitle, settings }] of Object.entries(CARDS)) {
          const expected = cliCard(command, settings, firstTitle);
          const query = new URLSearchParams(settings).toString();
          // As the browser's own Print makes it of the page as it is, the card off the screen.
          const { page, errors } = await openPage(browser);
          await goto(page, `${site.url}#${command}?${query}`);
          await page.waitForFunction((rows) => document.querySelectorAll('#card-table tbody tr').length === rows, {}, expected.rows.length);
          for (const [format, [width, height]] of Object.entries(FORMATS)) {
            const context = `${command} ${query} on ${format}, ${colorScheme}`;
            const file = join(scratch, `${command}-${format}-${colorScheme}.pdf`);
            writeFileSync(file, await page.pdf({ format }));
            const facts = pdfFacts(file);
            assert.equal(facts.pages, 1, context);
            assert.ok(Math.abs(facts.width - width) < 1 && Math.abs(facts.height - height) < 1, `${context}: ${facts.width} x ${facts.height}`);
            const lines = facts.text.split('\n').map((line) => line.trim().split(/\s+/));
            expected.rows.forEach((words, index) => {
              const found = lines.find((line) => line.join(' ') === words.join(' '));
              assert.ok(found, `${context}: no line "${words.join(' ')}" in\n${facts.text}`);
              const figures = jsonFigures(expected.json.card.rows[index]);
              const told = found.slice(found.length - figures.length);
              figures.forEach((figure, f) => assert.ok(tells(told[f], figure), `${context}: ${told[f]} for ${figure}`));
            });
            for (const words of NOT_PRINTED) assert.ok(!facts.text.includes(words), `${context}: "${words}" printed`);
            const { colour, mean, darkest } = rendering(file);
            assert.ok(colour <= 8, `${context}: a colour ${colour} apart from grey`);
            assert.ok(mean > 200, `${context}: the page is dark, ${mean} on average`);
            assert.ok(darkest < 64, `${context}: the text is light, ${darkest} at the darkest`);
          }
          assert.deepEqual(errors, []);
          await page.close();
        }
      } finally {
        await browser.close();
      }
    });
  }

  it('prints the Game tool, which has no card, as its game without its controls', async () => {
    const browser = await startBrowser('chromium');
    try {
      const { page, errors } = await openPage(browser);
      await page.goto(`${site.url}#luck?log=air?cv=0;night=on;ended=AX1,DC~bomb?mine=targets;destroyed=8,3`, { waitUntil: 'load' });
      await page.waitForSelector('#luck[data-json]');
      const words = (text) => text.split(/\s+/).filter((word) => word !== '').join(' ');
      const shown = await page.$$eval('#luck li, #luck-events .luck-event', (nodes) => nodes.map((node) => node.textContent));
      const controls = await page.$$eval('#luck-tool button', (nodes) => nodes.map((node) => node.textContent));
      const file = join(scratch, 'game.pdf');
      writeFileSync(file, await page.pdf({ format: 'A4' }));
      const printed = words(pdfFacts(file).text);
      for (const text of shown) assert.ok(printed.includes(words(text)), `"${text}" not printed in\n${printed}`);
      for (const text of controls) assert.ok(!printed.includes(text), `the control "${text}" printed`);
      assert.deepEqual(errors, []);
      await page.close();
    } finally {
      await browser.close();
    }
  });
});
