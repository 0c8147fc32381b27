// A person's first and repeat visit of a seeded link, timed in the page from
// the start of its navigation to the moment the result is on it.
import { SLOW_4G, launchChromium, openMobileTab, throttleServiceWorkers } from './browser.mjs';

const RESULT_TIMEOUT_MS = 120_000;
const RESULT_SELECTOR = '#result[data-json]';

// Runs in every document the tab opens, before the page's own scripts: notes
// performance.now(), whose zero is the navigation's start, when the result appears.
function noteResultTime(selector) {
  const note = () => {
    if (!document.querySelector(selector)) return;
    window.quellstoneResultAt = performance.now();
    observer.disconnect();
  };
  const observer = new MutationObserver(note);
  observer.observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['data-json', 'id'] });
}

// What the tab said went wrong: its console's errors, its uncaught errors and
// the text of the page's alerts.
function watchErrors(page) {
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
  return async () => {
    const alerts = await page.$$eval('[role="alert"]', (nodes) => nodes.map((node) => node.innerText.trim()).filter(Boolean))
      .catch(() => []);
    return [...errors, ...alerts.map((text) => `alert: ${text}`)];
  };
}

async function msToResult(page, url) {
  const errorsSoFar = watchErrors(page);
  await page.evaluateOnNewDocument(noteResultTime, RESULT_SELECTOR);
  try {
    await page.goto(url, { waitUntil: 'domcontentloaded', timeout: RESULT_TIMEOUT_MS });
    const at = await page.waitForFunction(() => window.quellstoneResultAt, { polling: 100, timeout: RESULT_TIMEOUT_MS });
    return await at.jsonValue();
  } catch (error) {
    const said = await errorsSoFar();
    throw new Error(`${url}: no ${RESULT_SELECTOR} within ${RESULT_TIMEOUT_MS / 1000} s (${error.message})`
      + `${said.length > 0 ? `; the page said: ${said.join(' | ')}` : ''}`);
  }
}

async function waitForServiceWorkerControl(page) {
  await page.waitForFunction(async () => {
    await navigator.serviceWorker.ready;
    return navigator.serviceWorker.controller !== null;
  }, { polling: 100, timeout: RESULT_TIMEOUT_MS }).catch((error) => {
    throw new Error(`no service worker took control of the page: ${error.message}`);
  });
}

// One fresh browser: the first visit on a throttled line, the bytes the server
// sent for it (service worker's precaching included) once the page has gone
// quiet, then a repeat visit in a new tab with the service worker in control.
export async function visitTwice(site, firstLink, repeatLink) {
  const chromium = await launchChromium();
  try {
    await throttleServiceWorkers(chromium.browser);
    const first = await openMobileTab(chromium.browser, { network: SLOW_4G });
    site.reset();
    const firstMs = await msToResult(first, site.url + firstLink);
    await waitForServiceWorkerControl(first);
    await site.quiet();
    const bytes = site.bytesWritten();

    const repeat = await openMobileTab(chromium.browser, { network: SLOW_4G });
    await first.close();
    const repeatMs = await msToResult(repeat, site.url + repeatLink);
    return { firstMs, repeatMs, bytes, browserVersion: await chromium.browser.version() };
  } finally {
    await chromium.close();
  }
}
