// What the browser tests share: the built site on a loopback port, Debian's
// chromium driven by puppeteer-core, quellstone-sim for the expected answers,
// and a watch on every page for console errors and requests that leave the origin.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { loopbackChromiumArgs, startRefusingProxy } from '../../tools/loopback-chromium.mjs';
import { HOST, serveSite } from '../../tools/serve.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const SITE_DIR = process.env.QUELLSTONE_SITE_DIR ?? join(ROOT, 'build-web', 'site');
export const ENGINE_DIR = process.env.QUELLSTONE_ENGINE_DIR ?? join(ROOT, 'build-web');
const CLI = process.env.QUELLSTONE_SIM ?? join(ROOT, 'build', 'src', 'cli', 'quellstone-sim');
const CHROMIUM = process.env.QUELLSTONE_CHROMIUM ?? '/usr/bin/chromium';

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

// Pages and their dedicated workers are watched by openPage; service workers
// and shared workers have targets of their own.
const WORKER_TARGETS = new Set(['service_worker', 'shared_worker']);

// Every request that a service worker or shared worker makes, as Chromium's
// network domain reports it.
function watchWorkerRequests(browser, requests) {
  browser.on('targetcreated', async (target) => {
    if (!WORKER_TARGETS.has(target.type())) return;
    try {
      const session = await target.createCDPSession();
      session.on('Network.requestWillBeSent', ({ request }) => requests.push({ url: request.url, from: target.type() }));
      await session.send('Network.enable');
    } catch {
      // A target that closed before it could be watched made no requests worth counting.
    }
  });
}

export async function startBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'quellstone-chromium-'));
  const sink = await startRefusingProxy();
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: loopbackChromiumArgs(sink.port),
  });
  const requests = [];
  watchWorkerRequests(browser, requests);
  return {
    browser,
    requests,
    // Requests from pages and their workers that went anywhere but the loopback address.
    outsideRequests: () => requests.filter(({ url }) => !isLocal(url)),
    async close() {
      await browser.close();
      await sink.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

function isLocal(address) {
  const url = new URL(address);
  return url.protocol === 'data:' || url.protocol === 'blob:' || url.hostname === HOST;
}

// A new tab at the given size, with its console errors and uncaught errors
// collected for the test to check, and its requests and its workers' added
// to the browser's list.
// The site and one browser for every test of a suite: call it inside `describe`.
export function siteAndBrowser() {
  const env = { site: null, chromium: null };
  before(async () => {
    env.site = await startSite();
    env.chromium = await startBrowser();
  });
  after(async () => {
    await env.chromium?.close();
    await env.site?.close();
  });
  return env;
}

export async function openPage({ browser, requests }, { viewport = DESKTOP, colorScheme = 'light' } = {}) {
  const page = await browser.newPage();
  page.on('request', (request) => requests.push({ url: request.url(), from: 'page' }));
  await page.setViewport(viewport);
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: colorScheme }]);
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
