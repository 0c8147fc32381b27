// The series of the address shown, whose seed is the address's own parameter,
// and so is the run of it shown: played by the engine's worker, its progress
// shown once it outlasts half a second, and its result kept, so that going
// back to an address shows its result again at once. The seed field sets the
// next seed.
import { $ } from './dom.js';
import { Cancelled } from './engine.js';
import { setInvalid } from './forms.js';
import { hashOf, ownParam, paramOf, queryOf, queryOfAddress, withParams } from './address.js';
import { clearResult, showResult } from './result.js';
import { filledIn, PROGRESS, PROGRESS_AFTER_MS, setStatus, showMessages, showProblems } from './status.js';

const CACHED_RESULTS = 50;
// The setting that counts a series' runs, by its name in the address.
const RUNS = 'runs';
const SEED = ownParam('seed');
// A run of the series, as the engine names it: "37", "AX2", "total:20".
export const SHOW = ownParam('show');

// The address's seed, or null when it shows no series.
export function seedOf(address) {
  return SEED in address.params ? Number(address.params[SEED]) : null;
}

// The address with the series of the seed, or with none for null, and no run of it shown.
export function withSeed(address, seed) {
  return withParams(address, { [SHOW]: null, [SEED]: seed === null ? null : String(seed) });
}

// The run of the address's series that it shows, as the link names it, or null.
export function shownRunOf(address) {
  return seedOf(address) === null ? null : address.params[SHOW] ?? null;
}

// The address showing the run of its series that the engine's word names, or none for null.
export function withRun(address, show) {
  return withParams(address, { [SHOW]: show });
}

// The query of the address without its run shown: its series, and what else it holds.
export function seriesQuery(address) {
  return queryOfAddress(withRun(address, null));
}

// The query that asks the engine to read the words as a run of the address's series.
export function runQuery(address, words) {
  return `${seriesQuery(address)}&${queryOf([[SHOW, words]])}`;
}

// The seed field's seed, a fresh one when it is empty, or null (with the
// problem shown) when it holds something that is not a seed.
export async function chosenSeed(engine, tool) {
  const text = $('seed').value.trim();
  if (text === '') {
    markSeedInvalid(false);
    return engine.ask('seriesSeed', tool, '');
  }
  const read = await engine.ask('readSettings', tool, queryOf([[SEED, text]]));
  const bad = read.problems.filter((problem) => problem.param === SEED);
  markSeedInvalid(bad.length > 0);
  if (bad.length > 0) {
    showProblems(read);
    return null;
  }
  return read.seed;
}

export function markSeedInvalid(invalid) {
  setInvalid($('seed'), invalid);
}

export class Series {
  #engine;
  // The results played, by their address ({ json, view } texts), the oldest first.
  #results = new Map();
  // A token of the play under way, until it ends or another takes its place:
  // { key, address }, the address the latest that follows the series.
  #playing = null;
  // The address whose result is on display, without its run shown, or null.
  #shown = null;

  constructor(engine) {
    this.#engine = engine;
  }

  get running() {
    return this.#playing !== null;
  }

  // Shows the address's series: none, or its result once played. Resolves
  // once the engine has first told of it: with the result, for a series short
  // enough for one slice.
  follow(address) {
    if (seedOf(address) === null) {
      this.cancel();
      this.#clear();
      return Promise.resolve();
    }
    // Another run of the series on display, or of the one under way, leaves
    // the series as it is. The result's offers of its runs keep the address's
    // other parameters, such as a setup pinned beside it.
    if (shownKey(address) === this.#shown) return Promise.resolve();
    if (seriesKey(address) === this.#playing?.key) {
      this.#playing.address = address;
      return Promise.resolve();
    }
    let told;
    const firstTold = new Promise((resolve) => {
      told = resolve;
    });
    this.#play(address, told).finally(told);
    return firstTold;
  }

  // Ends the series under way; its play tells that it was cancelled.
  cancel() {
    this.#engine.cancel();
  }

  async #play(address, told) {
    const { tool, settings } = address;
    const seed = seedOf(address);
    const key = seriesKey(address);
    this.#clear();
    const known = this.#results.get(key);
    if (known) {
      this.#playing = null;
      this.cancel();
      endRunning();
      this.#showFinished(known, address);
      return;
    }
    const playing = { key, address };
    this.#playing = playing;
    setProgress(0, Number(paramOf(settings, RUNS)));
    const progressTimer = setTimeout(() => showProgress(true), PROGRESS_AFTER_MS);
    // The page tells that the series runs once the engine first reports on it:
    // a series that one slice finishes goes straight to its result, without a
    // frame drawn for a state that would last a few milliseconds.
    let reported = false;
    try {
      const result = await this.#engine.run({ tool, query: settings, seed }, (done, runs) => {
        if (this.#playing === playing) {
          if (!reported) showRunning(runs, seed);
          reported = true;
          setProgress(done, runs);
        }
        told();
      });
      if (this.#playing !== playing) return;
      this.#remember(key, result);
      this.#showFinished(result, playing.address);
    } catch (error) {
      if (this.#playing !== playing) return;
      if (error instanceof Cancelled) setStatus(PROGRESS.cancelled);
      else {
        setStatus('');
        showMessages([filledIn(PROGRESS.failed, { message: error.message })]);
      }
    } finally {
      clearTimeout(progressTimer);
      if (this.#playing === playing) {
        this.#playing = null;
        endRunning();
      }
    }
  }

  #clear() {
    clearResult();
    this.#shown = null;
    setStatus('');
  }

  #showFinished(result, address) {
    showFinished(result, address);
    this.#shown = shownKey(address);
  }

  #remember(key, result) {
    this.#results.set(key, result);
    if (this.#results.size > CACHED_RESULTS) this.#results.delete(this.#results.keys().next().value);
  }
}

// The series' own address: its settings and seed alone.
export function seriesKey({ tool, settings, params }) {
  return hashOf({ tool, settings, params: { [SEED]: params[SEED] } });
}

// The address as a result on display shows it: whatever run of it is shown.
function shownKey(address) {
  return hashOf(withRun(address, null));
}

// The series' runs are offered by the addresses that show them.
function showFinished({ json, view, copy }, address) {
  const parsed = JSON.parse(view);
  showResult(json, parsed, { copy, runHref: (show) => hashOf(withRun(address, show)) });
  setStatus(filledIn(PROGRESS.finished, parsed));
}

function showRunning(runs, seed) {
  setStatus(filledIn(PROGRESS.running, { runs, seed }));
  $('run-test').setAttribute('aria-disabled', 'true');
}

function endRunning() {
  showProgress(false);
  $('run-test').removeAttribute('aria-disabled');
}

function showProgress(visible) {
  // The keyboard's focus stays on the page's controls when Cancel goes away.
  if (!visible && document.activeElement === $('cancel')) $('run-test').focus();
  $('progress-box').hidden = !visible;
  $('cancel').hidden = !visible;
}

function setProgress(done, runs) {
  $('progress').max = runs;
  $('progress').value = done;
  $('progress-text').textContent = filledIn(PROGRESS.progress, { done, runs });
}
