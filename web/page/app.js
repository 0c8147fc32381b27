// The page: the address holds the state (tool, settings and, once a series
// has run, its seed); the forms, the results and the chart follow it. Every
// answer comes from the engine's worker; the page's events are handled one
// after another, in their order, though each may wait for the engine.
import { Cancelled, Engine } from './engine.js';
import { buildForm } from './forms.js';
import { parseFragment, fragmentOf, withoutParam, queryOf } from './fragment.js';
import { renderResult, summaryText } from './results.js';
import { clearChart, renderChart } from './chart.js';
import { clearDistribution, labelDistribution, renderDistribution } from './distribution.js';
import { Drawings } from './drawings.js';

const PROGRESS_AFTER_MS = 500;
const CACHED_RESULTS = 50;

const $ = (id) => document.getElementById(id);

// The engine's tools and the settings of each, as the site's build asked it.
const facts = JSON.parse($('engine-facts').textContent);

const page = {
  engine: new Engine(window.quellstoneStart),
  // The charts, each drawn once it is near the screen.
  drawings: new Drawings(inTurn),
  // Each tool's form: built the first time it is needed.
  forms: {},
  // What the address says now; the series on display, if any, belongs to it.
  state: { tool: null, query: '', seed: null, runs: 0 },
  appliedHash: null,
  lastQuery: {},
  results: new Map(),
  generation: 0,
  engineAnswered: false,
};

let turns = Promise.resolve();
let turnsWaiting = 0;
// The handler, run once the events before it have been handled. The page is
// marked busy until it has answered every event so far.
function inTurn(handler) {
  return (...args) => {
    turnsWaiting += 1;
    $('main').setAttribute('aria-busy', 'true');
    turns = turns.then(() => handler(...args)).catch(showFailure).finally(() => {
      turnsWaiting -= 1;
      if (turnsWaiting === 0) $('main').removeAttribute('aria-busy');
    });
  };
}

// A failure before the engine's first answer is its failing to load.
function showFailure(error) {
  $('loading').hidden = true;
  showMessages([`The simulator ${page.engineAnswered ? 'failed' : 'could not be loaded'}: ${error?.message ?? error}`]);
}

function start() {
  listen();
  inTurn(applyAddress)();
  // The service worker's copying of the site waits until the link's answer is drawn.
  turns.finally(registerServiceWorker);
}

function listen() {
  $('run').addEventListener('click', inTurn(runClicked));
  $('cancel').addEventListener('click', inTurn(cancelClicked));
  $('seed').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') inTurn(runClicked)();
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && page.engine.busy) inTurn(cancelClicked)();
  });
  window.addEventListener('hashchange', inTurn(applyAddress));
  window.addEventListener('popstate', inTurn(applyAddress));
}

// A tool's form is built the first time it is needed, from the engine's description of its settings.
function formOf(tool) {
  page.forms[tool] ??= buildToolForm(tool, facts.settings[tool]);
  return page.forms[tool];
}

function buildToolForm(tool, description) {
  const form = $(`${tool}-form`);
  const built = buildForm(form, tool, description);
  form.addEventListener('change', (event) => {
    if (!$('series').contains(event.target)) inTurn(settingsChanged)(tool);
  });
  form.addEventListener('submit', (event) => event.preventDefault());
  form.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.target.type === 'number') {
      event.preventDefault();
      inTurn(runClicked)();
    }
  });
  return built;
}

// Opening a link, going back or forward, or editing the address.
async function applyAddress() {
  if (location.hash === page.appliedHash) return;
  const link = parseFragment(location.hash);
  // An unknown tool is one of the problems; the engine then reads the first tool's defaults.
  const reading = page.engine.ask('readSettings', link.tool, link.query);
  // The link's form is on display at once; the engine's reading of the link fills it in.
  if (facts.tools.includes(link.tool)) showTool(link.tool);
  const read = await reading;
  page.engineAnswered = true;
  const { tool, problems } = read;
  // Nothing runs with a bad value: the seed of such a link is dropped too.
  const seed = problems.length === 0 ? read.seed : null;
  setState(tool, withoutParam(read.query, 'seed'), seed, read.runs, 'replace');
  if (seed === null) {
    page.engine.cancel();
    clearResult();
  } else {
    // A short series' result and the link's settings come on display together.
    await runSeries();
  }
  const form = showTool(tool);
  form.fill(read.settings);
  form.markInvalid([]);
  setSeedInvalid(false);
  showMessages(problems.map((problem) => problem.message));
  await updateChart();
}

async function settingsChanged(tool) {
  const read = await readForm(tool);
  if (!read) return;
  const query = withoutParam(read.query, 'seed');
  if (tool === page.state.tool && query === page.state.query) return;
  page.engine.cancel();
  setState(tool, query, null, read.runs, 'push');
  clearResult();
  await updateChart();
}

// The form's settings as the engine reads them, or null (with the problems
// shown and their controls marked) when a value is not allowed.
async function readForm(tool) {
  const form = formOf(tool);
  const read = await page.engine.ask('readSettings', tool, queryOf(form.entries()));
  form.markInvalid(read.problems.map((problem) => problem.param));
  showMessages(read.problems.map((problem) => problem.message));
  return read.problems.length === 0 ? read : null;
}

async function runClicked() {
  if (page.engine.busy) return;
  const { tool } = page.state;
  const read = await readForm(tool);
  if (!read) return;
  const seed = await chosenSeed(tool);
  if (seed === null) return;
  const query = withoutParam(read.query, 'seed');
  const sameSettings = query === page.state.query && page.state.seed === null;
  setState(tool, query, seed, read.runs, sameSettings ? 'replace' : 'push');
  runSeries();
  await updateChart();
}

// The seed field's seed, a fresh one when it is empty, or null when it holds
// something that is not a seed.
async function chosenSeed(tool) {
  const text = $('seed').value.trim();
  if (text === '') {
    setSeedInvalid(false);
    return page.engine.ask('freshSeed');
  }
  const read = await page.engine.ask('readSettings', tool, queryOf([['seed', text]]));
  const bad = read.problems.filter((problem) => problem.param === 'seed');
  setSeedInvalid(bad.length > 0);
  if (bad.length > 0) {
    showMessages(bad.map((problem) => problem.message));
    return null;
  }
  return read.seed;
}

function setSeedInvalid(invalid) {
  if (invalid) $('seed').setAttribute('aria-invalid', 'true');
  else $('seed').removeAttribute('aria-invalid');
}

function cancelClicked() {
  page.engine.cancel();
  const { tool, query, runs } = page.state;
  setState(tool, query, null, runs, 'replace');
}

function setState(tool, query, seed, runs, historyMode) {
  page.state = { tool, query, seed, runs };
  page.lastQuery[tool] = query;
  const hash = fragmentOf(tool, seed === null ? query : `${query}&seed=${seed}`);
  if (hash !== location.hash) {
    if (historyMode === 'push') history.pushState(null, '', hash);
    else history.replaceState(null, '', hash);
  }
  page.appliedHash = location.hash;
  for (const other of facts.tools) $(`tool-${other}`).href = fragmentOf(other, page.lastQuery[other] ?? '');
}

// Puts the tool's form on display; returns it.
function showTool(tool) {
  const form = formOf(tool);
  for (const other of facts.tools) {
    $(other).hidden = other !== tool;
    const link = $(`tool-${other}`);
    if (other === tool) link.setAttribute('aria-current', 'page');
    else link.removeAttribute('aria-current');
  }
  const slot = form.seriesSlot ?? $('series-home');
  if ($('series').parentElement !== slot) slot.append($('series'));
  $('series-home').hidden = slot !== $('series-home');
  // The first tool shown takes the loading line's place in the same frame.
  $('loading').hidden = true;
  $('series').hidden = false;
  return form;
}

// Only a tool with a chart of its exact odds shows one, and only one with a
// distribution of a run's figures shows that.
async function updateChart() {
  const { tool, query } = page.state;
  const [chart, distribution] = await Promise.all([
    page.engine.ask('oddsChart', tool, query),
    page.engine.ask('distributionChart', tool, query),
  ]);
  // Settings changed while the engine drew these: the newer ones' charts follow.
  if (tool !== page.state.tool || query !== page.state.query) return;
  if (chart) {
    const [legend, panels] = [$('chart-legend'), $('chart-panels')];
    await page.drawings.show($('chart'), {
      clear: () => clearChart(legend, panels),
      steps: () => renderChart(legend, panels, chart),
    });
  } else page.drawings.hide($('chart'));
  if (distribution) {
    const parts = {
      heading: $('distribution-heading'), hint: $('distribution-hint'), legend: $('distribution-legend'),
      panels: $('distribution-panels'), table: $('distribution-table'),
    };
    labelDistribution(parts, distribution);
    await page.drawings.show($('distribution'), {
      clear: () => clearDistribution(parts),
      steps: () => renderDistribution(parts, distribution),
    });
  } else page.drawings.hide($('distribution'));
}

// Starts the series of the address. Resolves once the engine has first told
// of it: with the result, for a series short enough for one slice.
function runSeries() {
  let told;
  const firstTold = new Promise((resolve) => {
    told = resolve;
  });
  playSeries(told).finally(told);
  return firstTold;
}

async function playSeries(told) {
  const { tool, query, seed } = page.state;
  const key = fragmentOf(tool, `${query}&seed=${seed}`);
  const generation = ++page.generation;
  clearResult();
  const known = page.results.get(key);
  if (known) {
    page.engine.cancel();
    showProgress(false);
    $('run').removeAttribute('aria-disabled');
    showResult(known);
    return;
  }
  setProgress(0, page.state.runs);
  const progressTimer = setTimeout(() => showProgress(true), PROGRESS_AFTER_MS);
  // The page tells that the series runs once the engine first reports on it:
  // a series that one slice finishes goes straight to its result, without a
  // frame drawn for a state that would last a few milliseconds.
  let reported = false;
  try {
    const result = await page.engine.run(tool, query, seed, (done, runs) => {
      if (generation === page.generation) {
        if (!reported) showRunning(runs, seed);
        reported = true;
        setProgress(done, runs);
      }
      told();
    });
    if (generation !== page.generation) return;
    remember(key, result);
    showResult(result);
  } catch (error) {
    if (generation !== page.generation) return;
    if (error instanceof Cancelled) setStatus('Cancelled: no result.');
    else {
      setStatus('');
      showMessages([`The series failed: ${error.message}`]);
    }
  } finally {
    clearTimeout(progressTimer);
    if (generation === page.generation) {
      showProgress(false);
      $('run').removeAttribute('aria-disabled');
    }
  }
}

function remember(key, result) {
  page.results.set(key, result);
  if (page.results.size > CACHED_RESULTS) page.results.delete(page.results.keys().next().value);
}

function showResult({ json, view }) {
  const parsed = JSON.parse(view);
  $('result-summary').textContent = summaryText(parsed);
  renderResult($('result-tables'), parsed);
  $('result').hidden = false;
  $('result').dataset.json = json;
  setStatus(`Finished: ${summaryText(parsed)}.`);
}

function clearResult() {
  const result = $('result');
  delete result.dataset.json;
  result.hidden = true;
  $('result-tables').replaceChildren();
  $('result-summary').textContent = '';
  setStatus('');
}

function showRunning(runs, seed) {
  setStatus(`Running ${summaryText({ runs, seed })}…`);
  $('run').setAttribute('aria-disabled', 'true');
}

function showProgress(visible) {
  // The keyboard's focus stays on the page's controls when Cancel goes away.
  if (!visible && document.activeElement === $('cancel')) $('run').focus();
  $('progress-box').hidden = !visible;
  $('cancel').hidden = !visible;
}

function setProgress(done, runs) {
  $('progress').max = runs;
  $('progress').value = done;
  $('progress-text').textContent = `${done} of ${runs}`;
}

function setStatus(text) {
  $('status').textContent = text;
}

function showMessages(messages) {
  const box = $('problems');
  box.replaceChildren(...messages.map((message) => {
    const line = document.createElement('p');
    line.textContent = message;
    return line;
  }));
}

function registerServiceWorker() {
  if (!('serviceWorker' in navigator)) return;
  // A new version that takes over this open page is shown whole, rather than
  // old files mixed with new ones; the address brings the state along.
  const updating = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (updating) location.reload();
  });
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(() => {
    // Without it the page still works; it just needs the network next time.
  });
}

start();
