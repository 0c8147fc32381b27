// The engine's thread. It answers the page's questions (those that the
// engine's questions() names: a link's settings, the charts, a run shown, the
// changes of a setup and two setups compared, a seed) and searches (those of
// its searches(): the best split of a force), telling a search's progress as
// it goes, and plays the series it is given, one at a time, in slices of
// about SLICE_MS that continue the series' generator; between slices it
// reports progress and answers what was asked meanwhile. Once it has had
// nothing to do for a moment, it warms the engine's code up. The page cancels
// a series or a search by ending this worker.
import createQuellstone from './quellstone.mjs';
import { nextTask } from './next-task.js';

const SLICE_MS = 50;
const FIRST_CALL = 10000;
const MIN_SLICE = 1000;
// A call that takes less is too quick for the clock to tell the series' pace:
// a worker's clock moves in steps of 0.1 ms in Chromium and of 1 ms in Firefox.
const TIMED_MS = 5;
// The browser runs the engine's code unoptimised at first, and optimises a
// function in the background once it has run a while: in a new worker, a
// series of 10,000,000 bombardment runs played its first 2,500,000 at half
// speed. So once the worker has had nothing to do for WARM_UP_IDLE_MS, it
// plays a short series of each tool, and a long series later finds the
// engine's code optimised.
const WARM_UP_IDLE_MS = 100;
const WARM_UP_RUNS = 100000;
// A search tells its progress this often at most.
const SEARCH_PROGRESS_MS = 50;

// The page sends the engine's code: its file, to compile here (the compiled
// code goes back to the page, for a worker that replaces this one), or the
// code compiled already, or null, and then the loader fetches and compiles it
// itself. Questions may come first: they wait for it.
let receiveCode;
const engine = new Promise((resolve) => {
  receiveCode = resolve;
}).then(compiledCode).then(instantiate);
// The names of the engine's questions and searches, once it has named them.
let questionNames = null;
let searchNames = null;

// Until the warm-up: the engine once it runs, the warm-up's timer, and whether a series is under way.
let readyEngine = null;
let warmUpTimer = null;
let warmedUp = false;
let playing = false;

self.addEventListener('message', ({ data }) => {
  if (data.type === 'code') receiveCode(data);
  else if (data.type === 'ask') answer(data);
  else if (data.type === 'search') answer(data, progressOf(data.id));
  else if (data.type === 'series') whilePlaying(playSeries(data));
  warmUpWhenIdle();
});

engine.then((module) => {
  readyEngine = module;
  warmUpWhenIdle();
}, () => {});

function warmUpWhenIdle() {
  clearTimeout(warmUpTimer);
  if (readyEngine && !warmedUp && !playing) warmUpTimer = setTimeout(warmUp, WARM_UP_IDLE_MS);
}

function whilePlaying(series) {
  playing = true;
  series.finally(() => {
    playing = false;
    warmUpWhenIdle();
  });
}

function warmUp() {
  warmedUp = true;
  for (const tool of JSON.parse(readyEngine.tools())) {
    const series = new readyEngine.Series(tool, `runs=${WARM_UP_RUNS}`, 0);
    series.advance(WARM_UP_RUNS);
    series.delete();
  }
}

async function compiledCode({ file, module }) {
  if (module) return module;
  if (!file) return null;
  try {
    const compiled = await WebAssembly.compile(await file.arrayBuffer());
    self.postMessage({ type: 'compiled', module: compiled });
    return compiled;
  } catch {
    return null;
  }
}

function instantiate(compiled) {
  if (!compiled) return createQuellstone();
  return new Promise((resolve, reject) => {
    createQuellstone({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled), reject);
        return {};
      },
    }).then(resolve, reject);
  });
}

// A question, or with progress a search, which hears it as the last of its arguments.
async function answer({ id, name, args }, progress) {
  try {
    const module = await engine;
    questionNames ??= new Set(JSON.parse(module.questions()));
    searchNames ??= new Set(JSON.parse(module.searches()));
    const [names, kind] = progress ? [searchNames, 'search'] : [questionNames, 'question'];
    if (!names.has(name)) throw new Error(`the engine has no ${kind} "${name}"`);
    const asked = progress ? [...args, progress] : args;
    // The answer is JSON's text: the page reads that faster than it would take apart the objects made of it here.
    self.postMessage({ type: 'answer', id, value: module[name](...asked) });
  } catch (error) {
    self.postMessage({ type: 'error', id, message: messageOf(error) });
  }
}

// Tells the search's progress to the page, no more often than every SEARCH_PROGRESS_MS.
function progressOf(id) {
  let told = performance.now();
  return (done) => {
    const now = performance.now();
    if (now - told < SEARCH_PROGRESS_MS) return;
    told = now;
    self.postMessage({ type: 'progress', id, done });
  };
}

async function playSeries({ id, tool, query, seed }) {
  try {
    const module = await engine;
    const series = new module.Series(tool, query, seed);
    try {
      await play(series, id);
      self.postMessage({
        type: 'result', id, json: series.resultJson(), view: series.resultView(), copy: series.resultCopy(),
      });
    } finally {
      series.delete();
    }
  } catch (error) {
    self.postMessage({ type: 'error', id, message: messageOf(error) });
  }
}

// Plays the series in slices of about SLICE_MS, each in a task of its own:
// between slices it reports its progress, and the page's questions that
// arrived meanwhile have their turn. A series that one slice finishes reports
// nothing before its result, so that the page does nothing on its behalf
// while it plays.
async function play(series, id) {
  let runs = FIRST_CALL;
  let done = 0;
  for (;;) {
    const started = performance.now();
    const doneBefore = done;
    done = playSlice(series, runs);
    if (series.done()) return;
    self.postMessage({ type: 'progress', id, done, runs: series.runs() });
    const took = performance.now() - started;
    runs = Math.max(MIN_SLICE, Math.round(((done - doneBefore) * SLICE_MS) / took));
    await nextTask();
  }
}

// Calls the engine, the first time for the given runs, until a call takes long
// enough to tell the series' pace: then the rest follows in one more call if
// it takes less than a slice anyway. Returns the runs done so far.
function playSlice(series, runs) {
  for (let call = runs; ;) {
    const started = performance.now();
    const done = series.advance(call);
    const took = performance.now() - started;
    const left = series.runs() - done;
    if (left === 0) return done;
    if (took < TIMED_MS) call *= 2;
    else if (left * took <= call * SLICE_MS) call = left;
    else return done;
  }
}

function messageOf(error) {
  return String(error?.message ?? error);
}
