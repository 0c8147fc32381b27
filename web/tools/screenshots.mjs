// The README's pictures of the page, at a phone's and a desktop's width, taken
// with Debian's chromium from the built site:
//   node web/tools/screenshots.mjs [SITE_DIR] [OUT_DIR]   (defaults: build-web/site, docs/screenshots)
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  DESKTOP, PHONE, SITE_DIR, drawCharts, goto, openPage, startBrowser, startSite, waitForResult,
} from '../tests/browser/harness.mjs';

// Each picture: the whole page, or the phone's screen scrolled to one part of it.
const SHOTS = [
  { file: 'web-air-desktop.png', viewport: DESKTOP, hash: '#air?cv=1&runs=100000&night=on&seed=4711' },
  { file: 'web-air-phone.png', viewport: PHONE, hash: '#air?cv=1&runs=100000&night=on&seed=4711', scrollTo: '#result' },
  { file: 'web-bomb-phone.png', viewport: PHONE, hash: '#bomb?runs=100000&fac=1,1,1,1,2,2,3,3,5,1&seed=4711', scrollTo: '#result' },
  { file: 'web-bomb-distribution-phone.png', viewport: PHONE, hash: '#bomb?runs=100000&fac=1,1,1,1,2,2,3,3,5,1&seed=4711', scrollTo: '#distribution' },
];

const [siteDir = SITE_DIR, outDir = join(SITE_DIR, '..', '..', 'docs', 'screenshots')] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
const site = await startSite(siteDir);
const chromium = await startBrowser();
try {
  for (const shot of SHOTS) {
    const { page } = await openPage(chromium, { viewport: shot.viewport });
    await goto(page, site.url + shot.hash);
    await waitForResult(page);
    await drawCharts(page);
    if (shot.scrollTo) await page.$eval(shot.scrollTo, (node) => node.scrollIntoView());
    await page.screenshot({ path: join(outDir, shot.file), fullPage: !shot.scrollTo });
    await page.close();
  }
} finally {
  await chromium.close();
  await site.close();
}
