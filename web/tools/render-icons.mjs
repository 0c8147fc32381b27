// Draws the icons that need pixels (the favicon and the manifest's PNGs) from icon.svg,
// with Debian's chromium:  node web/tools/render-icons.mjs
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { PAGE_DIR } from './build-site.mjs';
import { loopbackChromiumArgs, startRefusingProxy } from './loopback-chromium.mjs';

const SIZES = [32, 192];

const svg = readFileSync(join(PAGE_DIR, 'icon.svg'), 'utf8');
const proxy = await startRefusingProxy();
const browser = await puppeteer.launch({
  executablePath: process.env.QUELLSTONE_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: loopbackChromiumArgs(proxy.port),
});
try {
  const page = await browser.newPage();
  for (const size of SIZES) {
    await page.setViewport({ width: size, height: size });
    await page.setContent(`<style>html,body{margin:0;background:transparent}svg{display:block;width:${size}px;height:${size}px}</style>${svg}`);
    await page.screenshot({ path: join(PAGE_DIR, `icon-${size}.png`), omitBackground: true });
  }
} finally {
  await browser.close();
  await proxy.close();
}
