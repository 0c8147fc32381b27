// What the browser tests share: the built site on a loopback port, Chromium
// or Firefox (browsers.mjs), quellstone-sim for the expected answers, and a
// watch on every page for console errors and requests that leave the origin.
import { execFileSync, spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { serveSite } from '../../tools/serve.mjs';
import { startBrowser } from './browsers.mjs';

export { BROWSERS, COLOR_SCHEMES, WATCHED_REQUESTS, startBrowser } from './browsers.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const SITE_DIR = process.env.QUELLSTONE_SITE_DIR ?? join(ROOT, 'build-web', 'site');
export const ENGINE_DIR = process.env.QUELLSTONE_ENGINE_DIR ?? join(ROOT, 'build-web');
const CLI = process.env.QUELLSTONE_SIM ?? join(ROOT, 'build', 'src', 'cli', 'quellstone-sim');

export const PHONE = { width: 360, height: 740 };
export const DESKTOP = { width: 1280, height: 900 };
const RESULT_TIMEOUT_MS = 60_000;

// The site on a free loopback port, with the path and status of every
// response it gave; close() also drops open connections.
export async function startSite(siteDir = SITE_DIR, port = 0) {
  const { server, url } = await serveSite(siteDir, port);
  const served = [];
  server.on('request', (request, response) => {
    response.on('finish', () => served.push({ path: new URL(request.url, url).pathname, status: response.statusCode }));
  });
  return {
    url,
    port: server.address().port,
    served,
    close: () => new Promise((done) => {
      server.closeAllConnections();
      server.close(done);
    }),
  };
}

// A copy of the site whose engine worker's code is edit(code), served on a free
// loopback port; close() also removes the copy. It is served as files, without
// the worker's compressed copies, so that every browser and its service worker
// get the edited worker without intercepting a request.
export async function startSiteWithWorker(edit) {
  const dir = mkdtempSync(join(tmpdir(), 'quellstone-edited-'));
  cpSync(SITE_DIR, dir, { recursive: true });
  const worker = join(dir, 'worker.js');
  for (const suffix of ['.br', '.gz']) rmSync(worker + suffix, { force: true });
  writeFileSync(worker, edit(readFileSync(worker, 'utf8')));
  const site = await startSite(dir);
  return {
    url: site.url,
    async close() {
      await site.close();
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

// Code for the top of the engine's worker: its clock runs `times` times as
// fast as the real one, so that every call of the engine seems that much
// longer to it. The worker then plays slices of a few thousand runs and
// reports each, however fast the machine, where it would otherwise play a
// series of 10,000,000 runs in one slice or two.
export function fastClock(times) {
  return `{
    const now = performance.now.bind(performance);
    performance.now = () => now() * ${times};
  }
`;
}

// The site and one browser of the given kind for every test of a suite: call it inside `describe`.
export function siteAndBrowser(kind, options) {
  const env = { site: null, browser: null };
  before(async () => {
    env.site = await startSite();
    env.browser = await startBrowser(kind, options);
  });
  after(async () => {
    await env.browser?.close();
    await env.site?.close();
  });
  return env;
}

// A new tab at the given size in the browser's colour scheme, with its console
// errors and uncaught errors collected for the test to check, and its requests
// added to the browser's list.
export async function openPage({ browser, requests, applyColorScheme }, { viewport = DESKTOP } = {}) {
  const page = await browser.newPage();
  page.on('request', (request) => requests.push({ url: request.url(), from: 'page' }));
  await page.setViewport(viewport);
  await applyColorScheme(page);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
  readsWaitForAnswers(page);
  return { page, errors };
}

// The page answers events through its engine's worker, a moment later, and
// is marked busy until then: every read of the page first waits for it.
function readsWaitForAnswers(page) {
  for (const name of ['evaluate', '$eval', '$$eval', '$', '$$']) {
    const read = page[name].bind(page);
    page[name] = async (...args) => {
      await page.waitForFunction(() => !document.querySelector('main[aria-busy]'));
      return read(...args);
    };
  }
}

export async function goto(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#series:not([hidden])');
}

// Types a value into a form field as a change the page hears, without keystrokes.
export async function setNumber(page, selector, value) {
  await page.$eval(selector, (control, text) => {
    control.value = text;
    control.dispatchEvent(new Event('change', { bubbles: true }));
  }, value);
}

// Charts wait to be drawn until they come near the screen: scrolls to the end
// of the page and waits until every chart on display is drawn.
export async function drawCharts(page) {
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  await page.waitForFunction(() => [...document.querySelectorAll('section.chart:not([hidden]) .chart-panels')]
    .every((panels) => panels.childElementCount > 0));
}

export async function waitForResult(page) {
  await page.waitForSelector('#result[data-json]', { timeout: RESULT_TIMEOUT_MS });
  return page.$eval('#result', (node) => node.dataset.json);
}

// quellstone-sim's answer for the same settings and seed: its JSON without the final line feed.
export function expectedJson(tool, settings, seed) {
  const flags = Object.entries(settings).flatMap(([name, value]) => [`--${name}`, value]);
  const out = execFileSync(CLI, [tool, ...flags, '--seed', String(seed), '--json', '--exact'], { encoding: 'utf8' });
  return out.replace(/\n$/, '');
}

// quellstone-sim's exact distribution of a bombardment run for the same settings.
export function cliDistribution(settings) {
  const flags = Object.entries(settings).flatMap(([name, value]) => [`--${name}`, value]);
  const out = execFileSync(CLI, ['bomb', ...flags, '--distribution', '--json'], { encoding: 'utf8' });
  return JSON.parse(out).distribution;
}

// quellstone-sim's one-line complaint about one bad flag value, without its program prefix.
export function cliComplaint(tool, name, value) {
  const run = spawnSync(CLI, [tool, `--${name}`, value], { encoding: 'utf8' });
  return run.stderr.trim().replace(/^quellstone-sim \w+: --/, '');
}

// quellstone-sim's one-line complaint about an unknown command, without its program prefix.
export function cliUnknownCommand(name) {
  const run = spawnSync(CLI, [name], { encoding: 'utf8' });
  return run.stderr.trim().replace(/^quellstone-sim: /, '');
}

export function linkQuery(settings) {
  return Object.entries(settings).map(([name, value]) => `${name}=${value}`).join('&');
}
