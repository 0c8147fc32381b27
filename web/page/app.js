// The page: the address holds the state (tool, settings and, once a series
// has run, its seed); the forms, the results and the chart follow it.
import { loadEngine } from './engine.js';
import { buildForm } from './forms.js';
import { parseFragment, fragmentOf, withoutParam, queryOf } from './fragment.js';
import { renderResult, summaryText } from './results.js';
import { renderChart } from './chart.js';
import { renderDistribution } from './distribution.js';
import { SeriesRunner, Cancelled } from './runner.js';

const PROGRESS_AFTER_MS = 500;
const CACHED_RESULTS = 50;

const $ = (id) => document.getElementById(id);

const page = {
  engine: null,
  forms: {},
  runner: new SeriesRunner(),
  // What the address says now; the series on display, if any, belongs to it.
  state: { tool: null, query: '', seed: null, runs: 0 },
  appliedHash: null,
  lastQuery: {},
  results: new Map(),
  generation: 0,
};

async function start() {
  try {
    page.engine = await loadEngine();
  } catch (error) {
    $('loading').hidden = true;
    showMessages([`The simulator could not be loaded: ${error?.message ?? error}`]);
    return;
  }
  for (const tool of page.engine.tools) {
    const form = $(`${tool}-form`);
    page.forms[tool] = buildForm(form, tool, page.engine.describeSettings(tool));
    form.addEventListener('change', (event) => {
      if (!$('series').contains(event.target)) settingsChanged(tool);
    });
    form.addEventListener('submit', (event) => event.preventDefault());
    form.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && event.target.type === 'number') {
        event.preventDefault();
        runClicked();
      }
    });
  }
  $('run').addEventListener('click', runClicked);
  $('cancel').addEventListener('click', cancelClicked);
  $('seed').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') runClicked();
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && page.runner.busy) cancelClicked();
  });
  window.addEventListener('hashchange', applyAddress);
  window.addEventListener('popstate', applyAddress);
  $('loading').hidden = true;
  $('series').hidden = false;
  applyAddress();
  registerServiceWorker();
}

// Opening a link, going back or forward, or editing the address.
function applyAddress() {
  if (location.hash === page.appliedHash) return;
  const { engine } = page;
  const link = parseFragment(location.hash);
  // An unknown tool is one of the problems; the engine then reads the first tool's defaults.
  const read = engine.readSettings(link.tool, link.query);
  const { tool, problems } = read;
  showTool(tool);
  page.forms[tool].fill(read.settings);
  page.forms[tool].markInvalid([]);
  setSeedInvalid(false);
  showMessages(problems.map((problem) => problem.message));
  // Nothing runs with a bad value: the seed of such a link is dropped too.
  const seed = problems.length === 0 ? read.seed : null;
  setState(tool, withoutParam(read.query, 'seed'), seed, read.runs, 'replace');
  updateChart();
  if (seed === null) {
    page.runner.cancel();
    clearResult();
  } else {
    runSeries();
  }
}

function settingsChanged(tool) {
  const read = readForm(tool);
  if (!read) return;
  const query = withoutParam(read.query, 'seed');
  if (tool === page.state.tool && query === page.state.query) return;
  page.runner.cancel();
  setState(tool, query, null, read.runs, 'push');
  clearResult();
  updateChart();
}

// The form's settings as the engine reads them, or null (with the problems
// shown and their controls marked) when a value is not allowed.
function readForm(tool) {
  const read = page.engine.readSettings(tool, queryOf(page.forms[tool].entries()));
  page.forms[tool].markInvalid(read.problems.map((problem) => problem.param));
  showMessages(read.problems.map((problem) => problem.message));
  return read.problems.length === 0 ? read : null;
}

function runClicked() {
  if (page.runner.busy) return;
  const { tool } = page.state;
  const read = readForm(tool);
  if (!read) return;
  const seed = chosenSeed(tool);
  if (seed === null) return;
  const query = withoutParam(read.query, 'seed');
  const sameSettings = query === page.state.query && page.state.seed === null;
  setState(tool, query, seed, read.runs, sameSettings ? 'replace' : 'push');
  updateChart();
  runSeries();
}

// The seed field's seed, a fresh one when it is empty, or null when it holds
// something that is not a seed.
function chosenSeed(tool) {
  const text = $('seed').value.trim();
  if (text === '') {
    setSeedInvalid(false);
    return page.engine.freshSeed();
  }
  const read = page.engine.readSettings(tool, queryOf([['seed', text]]));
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
  page.runner.cancel();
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
  for (const other of page.engine.tools) $(`tool-${other}`).href = fragmentOf(other, page.lastQuery[other] ?? '');
}

function showTool(tool) {
  for (const other of page.engine.tools) {
    $(other).hidden = other !== tool;
    const link = $(`tool-${other}`);
    if (other === tool) link.setAttribute('aria-current', 'page');
    else link.removeAttribute('aria-current');
  }
  const slot = page.forms[tool].seriesSlot ?? $('series-home');
  if ($('series').parentElement !== slot) slot.append($('series'));
  $('series-home').hidden = slot !== $('series-home');
}

// Only a tool with a chart of its exact odds shows one, and only one with a
// distribution of a run's figures shows that.
function updateChart() {
  const { tool, query } = page.state;
  const chart = page.engine.oddsChart(tool, query);
  $('chart').hidden = chart === null;
  if (chart) renderChart($('chart-legend'), $('chart-panels'), chart);
  const distribution = page.engine.distributionChart(tool, query);
  $('distribution').hidden = distribution === null;
  if (distribution) {
    renderDistribution({
      heading: $('distribution-heading'), hint: $('distribution-hint'), legend: $('distribution-legend'),
      panels: $('distribution-panels'), table: $('distribution-table'),
    }, distribution);
  }
}

async function runSeries() {
  const { tool, query, seed } = page.state;
  const key = fragmentOf(tool, `${query}&seed=${seed}`);
  const generation = ++page.generation;
  clearResult();
  const known = page.results.get(key);
  if (known) {
    page.runner.cancel();
    showProgress(false);
    $('run').removeAttribute('aria-disabled');
    showResult(known);
    return;
  }
  setProgress(0, page.state.runs);
  setStatus(`Running ${summaryText({ runs: page.state.runs, seed })}…`);
  $('run').setAttribute('aria-disabled', 'true');
  const progressTimer = setTimeout(() => showProgress(true), PROGRESS_AFTER_MS);
  try {
    const result = await page.runner.run(tool, query, seed, (done, runs) => {
      if (generation === page.generation) setProgress(done, runs);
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
