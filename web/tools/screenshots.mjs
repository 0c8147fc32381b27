// The README's pictures of the page, at a phone's and a desktop's width, and
// of the odds card as Chromium prints it (a PDF page, made a picture by
// poppler-utils' pdftoppm), taken with Debian's chromium from the built site:
//   node web/tools/screenshots.mjs [SITE_DIR] [OUT_DIR]   (defaults: build-web/site, docs/screenshots)
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  DESKTOP, PHONE, SITE_DIR, drawCharts, goto, openPage, startBrowser, startSite, waitForResult,
} from '../tests/browser/harness.mjs';

const AIR = '#air?cv=1&runs=100000&night=on&seed=4711';
const BOMB = '#bomb?runs=100000&fac=1,1,1,1,2,2,3,3,5,1&seed=4711';
// Run 8 of these two fighters has a bounce round.
const AIR_RUN = '#air?runs=1000&active=fighter&seed=4711&show=8';
const BOMB_RUN = `${BOMB}&show=total:30`;
// The air combat above with its list of changes ordered by how often the active aircraft is destroyed.
const AIR_ORDERED = `${AIR}&by=AX`;
// The air combat above pinned as A by day at CV -1, against it at night at CV +1.
const AIR_COMPARED = `${AIR}&vs.cv=-1&vs.night=off`;
// The bombardment above pinned as A with one factory a target, against it with more.
const BOMB_COMPARED = `${BOMB}&vs.fac=1,1,1,1,1,1,1,1,1,1`;

// The odds cards of those setups, on the screen.
const AIR_CARD = `${AIR}&card=on`;
const BOMB_CARD = `${BOMB}&card=on`;
// Three targets of 2 factories, the third's bombers intercepted: the best splits of their 30 SF
// by the chance of a total of at least 12.
const BOMB_SPLIT = '#bomb?runs=100000&sf=10,10,10,0,0,0,0,0,0,0&fac=2,2,2,0,0,0,0,0,0,0&intercepted=0,0,1,0,0,0,0,0,0,0'
  + '&seed=4711&best-split=total:12';
const GAME_TOOL = '#luck';
// A game of four air combats and three raids, its aircraft's outcomes drawn.
const GAME = `${GAME_TOOL}?log=air?cv=0;night=on;ended=AX1,DC~air?cv=2;active=fighter;mine=inactive;ended=AA,DX2`
  + '~air?ended=AC,DA~air?cv=1;active=fighter;ended=AA,DX1'
  + '~bomb?sf=14,14,2,0,0,0,0,0,0,0;fac=2,2,2,0,0,0,0,0,0,0;intercepted=0,0,1,0,0,0,0,0,0,0;destroyed=5,1'
  + '~bomb?mine=targets;destroyed=8,3~bomb?sf=25,25,19,10,0,0,0,0,0,0;fac=3,3,2,2,1,1,1,1,1,1;destroyed=9,2';

// Each picture: the whole page, or the screen scrolled to one part of it; press:
// a control pressed first, whose confirmation the picture shows; refuse: the
// clipboard refused, as an insecure origin refuses it; open: a control pressed
// first that opens what the picture shows; print: the page printed on paper of
// this size instead.
const SHOTS = [
  { file: 'web-air-desktop.png', viewport: DESKTOP, hash: AIR },
  { file: 'web-air-phone.png', viewport: PHONE, hash: AIR, scrollTo: '#result' },
  { file: 'web-bomb-phone.png', viewport: PHONE, hash: BOMB, scrollTo: '#result' },
  { file: 'web-bomb-distribution-phone.png', viewport: PHONE, hash: BOMB, scrollTo: '#distribution' },
  { file: 'web-air-run-desktop.png', viewport: DESKTOP, hash: AIR_RUN, scrollTo: '#result' },
  { file: 'web-air-run-phone.png', viewport: PHONE, hash: AIR_RUN, scrollTo: '#run' },
  { file: 'web-bomb-run-phone.png', viewport: PHONE, hash: BOMB_RUN, scrollTo: '#run' },
  { file: 'web-share-phone.png', viewport: PHONE, hash: AIR, scrollTo: '#series', press: '#share' },
  { file: 'web-copy-desktop.png', viewport: DESKTOP, hash: BOMB, scrollTo: '#bomb-form', press: '#copy-results' },
  { file: 'web-copy-refused-phone.png', viewport: PHONE, hash: AIR, scrollTo: '#sharing', press: '#copy-results', refuse: true },
  { file: 'web-air-what-if-desktop.png', viewport: DESKTOP, hash: AIR_ORDERED, scrollTo: '#what-if' },
  { file: 'web-air-what-if-phone.png', viewport: PHONE, hash: AIR, scrollTo: '#what-if' },
  { file: 'web-bomb-what-if-phone.png', viewport: PHONE, hash: BOMB, scrollTo: '#what-if' },
  { file: 'web-air-compare-desktop.png', viewport: DESKTOP, hash: AIR_COMPARED, scrollTo: '#versus' },
  { file: 'web-air-compare-phone.png', viewport: PHONE, hash: AIR_COMPARED, scrollTo: '#versus' },
  { file: 'web-air-compare-chart-phone.png', viewport: PHONE, hash: AIR_COMPARED, scrollTo: '#chart' },
  { file: 'web-air-card-desktop.png', viewport: DESKTOP, hash: AIR_CARD, scrollTo: '#card' },
  { file: 'web-air-card-phone.png', viewport: PHONE, hash: AIR_CARD, scrollTo: '#card' },
  { file: 'web-bomb-card-phone.png', viewport: PHONE, hash: BOMB_CARD, scrollTo: '#card' },
  { file: 'web-air-card-printed.png', viewport: DESKTOP, hash: AIR, print: 'A4' },
  { file: 'web-bomb-card-printed.png', viewport: DESKTOP, hash: BOMB, print: 'Letter' },
  { file: 'web-bomb-compare-distribution-phone.png', viewport: PHONE, hash: BOMB_COMPARED, scrollTo: '#distribution' },
  { file: 'web-bomb-best-split-desktop.png', viewport: DESKTOP, hash: BOMB_SPLIT, scrollTo: '#best-split' },
  { file: 'web-bomb-best-split-phone.png', viewport: PHONE, hash: BOMB_SPLIT, scrollTo: '#best-split' },
  { file: 'web-game-desktop.png', viewport: DESKTOP, hash: GAME },
  { file: 'web-game-phone.png', viewport: PHONE, hash: GAME, scrollTo: '#luck' },
  { file: 'web-game-chart-phone.png', viewport: PHONE, hash: GAME, scrollTo: '#luck-chart' },
  { file: 'web-add-to-game-phone.png', viewport: PHONE, hash: '#air?cv=2&active=fighter&runs=1000&seed=4711', scrollTo: '#adding', open: '#add-to-game' },
];
// A printed page's picture: as wide as a desktop's screen is.
const PRINT_DPI = 90;

// The page printed on paper of the format, its first page as a PNG at `path`.
async function printedPicture(page, format, path) {
  const scratch = mkdtempSync(join(tmpdir(), 'quellstone-print-'));
  try {
    const pdf = join(scratch, 'printed.pdf');
    writeFileSync(pdf, await page.pdf({ format }));
    execFileSync('pdftoppm', ['-png', '-singlefile', '-r', String(PRINT_DPI), pdf, path.replace(/\.png$/, '')]);
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

// The page at the shot's address, once what it shows is there.
async function opened(page, hash) {
  if (!hash.startsWith(GAME_TOOL)) {
    await goto(page, site.url + hash);
    await waitForResult(page);
    return;
  }
  await page.goto(site.url + hash, { waitUntil: 'load' });
  await page.waitForSelector('#luck[data-json]');
}

function refuseClipboard() {
  Object.defineProperty(navigator, 'clipboard', { value: undefined });
}

const [siteDir = SITE_DIR, outDir = join(SITE_DIR, '..', '..', 'docs', 'screenshots')] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
const site = await startSite(siteDir);
const chromium = await startBrowser();
try {
  for (const shot of SHOTS) {
    const { page } = await openPage(chromium, { viewport: shot.viewport });
    if (shot.refuse) await page.evaluateOnNewDocument(refuseClipboard);
    await opened(page, shot.hash);
    if (shot.hash.includes('&show=')) await page.waitForSelector('#run[data-json]');
    if (shot.hash.includes('&vs.')) await page.waitForSelector('#versus[data-json]');
    if (shot.hash.includes('&best-split=')) await page.waitForSelector('#best-split[data-json]');
    await drawCharts(page);
    if (shot.press) {
      await page.click(shot.press);
      await page.waitForFunction(() => document.getElementById('share-status').textContent !== '');
    }
    // The odds card stands under every simulator, printed or not.
    if (!shot.hash.startsWith(GAME_TOOL)) await page.waitForSelector('#card[data-json]');
    if (shot.print) {
      await printedPicture(page, shot.print, join(outDir, shot.file));
      await page.close();
      continue;
    }
    if (shot.open) await page.click(shot.open);
    // A whole page is taken from its top, where a head that stays in view as the page scrolls stands in its place.
    if (shot.scrollTo) await page.$eval(shot.scrollTo, (node) => node.scrollIntoView());
    else await page.evaluate(() => window.scrollTo(0, 0));
    // The picture waits for the frames after the scroll: taken at once, it could miss a head that stays in view.
    await page.evaluate(() => new Promise((done) => { requestAnimationFrame(() => requestAnimationFrame(done)); }));
    await page.screenshot({ path: join(outDir, shot.file), fullPage: !shot.scrollTo });
    await page.close();
  }
} finally {
  await chromium.close();
  await site.close();
}
