// What the browser tests share: the built site on a loopback port, Chromium
// or Firefox (browsers.mjs), quellstone-sim and the engine's module for the
// expected answers, and a watch on every page for console errors and requests
// that leave the origin.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { serveSite } from '../../tools/serve.mjs';
import { startBrowser } from './browsers.mjs';

export { BROWSERS, COLOR_SCHEMES, WATCHED_REQUESTS, startBrowser } from './browsers.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const SITE_DIR = process.env.QUELLSTONE_SITE_DIR ?? join(ROOT, 'build-web', 'site');
export const ENGINE_DIR = process.env.QUELLSTONE_ENGINE_DIR ?? join(ROOT, 'build-web');
export const CLI = process.env.QUELLSTONE_SIM ?? join(ROOT, 'build', 'src', 'cli', 'quellstone-sim');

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

// How much faster a slow site's worker sees its clock run.
const SLOW_CLOCK_TIMES = 100;

// A copy of the site whose worker's clock runs fast, so that it reports its
// progress after a few thousand runs, and which pauses before every report of
// progress: the worker then makes its slices smaller, and any series of more
// than a few thousand runs outlasts half a second, however fast the machine.
export function startSlowSite(pauseMs = 100) {
  const pause = `{
    const post = self.postMessage.bind(self);
    self.postMessage = (message, ...rest) => {
      if (message?.type === 'progress') for (const until = Date.now() + ${pauseMs}; Date.now() < until;);
      post(message, ...rest);
    };
  }
`;
  return startSiteWithWorker((code) => fastClock(SLOW_CLOCK_TIMES) + pause + code);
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
export async function openPage(browser, { viewport = DESKTOP } = {}) {
  return watchPage(browser, await browser.browser.newPage(), viewport);
}

// The address in Chromium as an installed app shows it, in a window of its own
// (display-mode standalone), opened again once it is watched as openPage's tabs
// are. close() ends that browser.
export async function openAsApp(url, { viewport = DESKTOP } = {}) {
  const app = await startBrowser('chromium', { app: url });
  const [first] = await app.browser.pages();
  const { page, errors } = await watchPage(app, first, viewport);
  // A window that the browser opened has the focus only once it is brought to the front.
  await page.bringToFront();
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('#series:not([hidden])');
  return { page, errors, close: () => app.close() };
}

async function watchPage({ requests, applyColorScheme }, page, viewport) {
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

const MAX_TABS = 80;
// What has the focus, and whether it is drawn: an outline for the page's
// controls, a stroke for a chart's combat value.
export function focused(page) {
  return page.evaluate(() => {
    const node = document.activeElement;
    const style = getComputedStyle(node);
    const shown = node instanceof SVGElement
      ? style.stroke !== 'none' && parseFloat(style.strokeWidth) > 0
      : style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0;
    return { tag: node.tagName, id: node.id, name: node.getAttribute('name'), label: node.getAttribute('aria-label'), shown };
  });
}

// Presses Tab until the wanted control has the focus, checking that every stop on the way shows it.
export async function tabTo(page, wanted) {
  for (let presses = 0; presses < MAX_TABS; presses += 1) {
    await page.keyboard.press('Tab');
    const now = await focused(page);
    assert.ok(now.shown, `the focus on ${JSON.stringify(now)} cannot be seen`);
    if (wanted(now)) return now;
  }
  throw new Error(`no focus reached the control after ${MAX_TABS} presses of Tab`);
}

export async function typeOver(page, text) {
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type(text);
}

// Types a value into a form field as a change the page hears, without keystrokes.
export async function setNumber(page, selector, value) {
  await page.$eval(selector, (control, text) => {
    control.value = text;
    control.dispatchEvent(new Event('change', { bubbles: true }));
  }, value);
}

// The sections drawn once they come near the screen, each with the part that then gets drawn.
const DRAWN_SECTIONS = [['what-if', 'what-if-table'], ['chart', 'chart-panels'], ['distribution', 'distribution-panels']];

// Charts and the list of changes wait to be drawn until they come near the
// screen: scrolls to each section on display in turn, then to the end of the
// page, and waits until every one is drawn.
export async function drawCharts(page) {
  await page.evaluate(async (sections) => {
    for (const [section, part] of sections) {
      const shown = document.getElementById(section);
      if (shown.hidden) continue;
      shown.scrollIntoView();
      // Each section a moment at most: the wait below names one that is not drawn.
      for (let waited = 0; waited < 100 && document.getElementById(part).childElementCount === 0; waited += 1) {
        await new Promise((resolve) => { setTimeout(resolve, 20); });
      }
    }
    window.scrollTo(0, document.documentElement.scrollHeight);
  }, DRAWN_SECTIONS);
  await page.waitForFunction((sections) => sections.every(([section, part]) => document.getElementById(section).hidden
    || document.getElementById(part).childElementCount > 0), {}, DRAWN_SECTIONS);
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

function cliFlags(settings) {
  return Object.entries(settings).flatMap(([name, value]) => [`--${name}`, value]);
}

// What quellstone-sim prints for people for the same settings and seed, line by line.
export function cliPrinted(tool, settings, seed) {
  return execFileSync(CLI, [tool, ...cliFlags(settings), '--seed', String(seed)], { encoding: 'utf8' }).split('\n');
}

// quellstone-sim's run shown for the same settings, seed and RUN: its "run"
// object as JSON's text, and its account for people as the lines it prints,
// from the account's heading (or the line that no run was so) to its outcome.
export function cliRun(tool, settings, seed, show) {
  const args = [tool, ...cliFlags(settings), '--seed', String(seed), '--show', show];
  const { run } = JSON.parse(execFileSync(CLI, [...args, '--json'], { encoding: 'utf8' }));
  const printed = execFileSync(CLI, args, { encoding: 'utf8' }).split('\n');
  const start = printed.findIndex((line) => /^(Run \d+|No run of the series)/.test(line));
  const end = printed.indexOf('', start);
  return { json: JSON.stringify(run), account: printed.slice(start, end < 0 ? undefined : end) };
}

// quellstone-sim's answer to a command line as the copied results end with it, with --json.
export function cliReplayJson(commandLine) {
  const [program, ...args] = commandLine.split(' ');
  if (program !== 'quellstone-sim') throw new Error(`not a quellstone-sim command: ${commandLine}`);
  return JSON.parse(execFileSync(CLI, [...args, '--json'], { encoding: 'utf8' }));
}

// The engine's module under Node, as the page's worker loads it.
let engineModule;
export async function nodeEngine() {
  if (!engineModule) {
    const { default: createQuellstone } = await import(pathToFileURL(join(ENGINE_DIR, 'quellstone.mjs')));
    engineModule = await createQuellstone({ wasmBinary: readFileSync(join(ENGINE_DIR, 'quellstone.wasm')) });
  }
  return engineModule;
}

// What the clipboard holds, as pasting it with the keyboard into a field of the page gives it.
export async function pasted(page) {
  const handle = await page.evaluateHandle(() => {
    const field = document.createElement('textarea');
    field.setAttribute('aria-label', 'pasted');
    document.body.append(field);
    return field;
  });
  await handle.focus();
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyV');
  await page.keyboard.up('Control');
  await page.waitForFunction((field) => field.value !== '', {}, handle);
  const text = await handle.evaluate((field) => {
    field.remove();
    return field.value;
  });
  await handle.dispose();
  return text;
}

// quellstone-sim's exact distribution of a bombardment run for the same settings.
export function cliDistribution(settings) {
  const flags = Object.entries(settings).flatMap(([name, value]) => [`--${name}`, value]);
  const out = execFileSync(CLI, ['bomb', ...flags, '--distribution', '--json'], { encoding: 'utf8' });
  return JSON.parse(out).distribution;
}

// quellstone-sim's what-if list for the same settings: the array under "what_if" of
// --what-if --json, and the cells of each line it prints for people after the
// line's words, "Now"'s first.
export function cliWhatIf(tool, settings) {
  const args = [tool, ...cliFlags(settings), '--what-if'];
  const json = JSON.parse(execFileSync(CLI, [...args, '--json'], { encoding: 'utf8' })).what_if;
  const printed = execFileSync(CLI, args, { encoding: 'utf8' }).trimEnd().split('\n');
  const lines = printed.slice(printed.findIndex((line) => line.startsWith('Now ')));
  return { json, cells: lines.map((line) => line.split(/\s{2,}/).slice(1)) };
}

// quellstone-sim's comparison of setup A (its settings) with B (A with the changes,
// in a link's words) from the seed: --versus --json --exact, parsed.
export function cliVersus(tool, settingsA, changes, seed) {
  const args = [tool, ...cliFlags(settingsA), '--seed', String(seed), '--versus', changes, '--json', '--exact'];
  return JSON.parse(execFileSync(CLI, args, { encoding: 'utf8' }));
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

// quellstone-sim's one-line complaint about its arguments, without its program
// prefix, where each argument is bytes of any kind (a Buffer, or a string as
// UTF-8): a shell's printf makes them, as no string of Node's can hold bytes
// that are not UTF-8.
export function cliComplaintOfBytes(...args) {
  const escapes = args.map((arg) => [...Buffer.from(arg)].map((byte) => `\\${byte.toString(8).padStart(3, '0')}`).join(''));
  const script = 'program="$1"; shift; for arg; do value="$(printf "$arg"; echo x)"; set -- "$@" "${value%x}"; shift; done; exec "$program" "$@"';
  const run = spawnSync('sh', ['-c', script, 'sh', CLI, ...escapes], { encoding: 'utf8' });
  return run.stderr.trim().replace(/^quellstone-sim( \w+)?: (--)?/, '');
}

export function linkQuery(settings) {
  return Object.entries(settings).map(([name, value]) => `${name}=${value}`).join('&');
}
