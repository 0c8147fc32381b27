// The engine's own thread. It answers the page's questions (a link's
// settings, the charts, a run shown, the changes of a setup and two setups
// compared, fresh seeds) and plays each series it is given (one
// for each setup the page shows), in slices of about SLICE_MS that continue
// the series' generator; between slices it reports progress and answers what
// was asked meanwhile, and the slices of two series take turns.
// The page cancels a series by ending this worker.
import createQuellstone from './quellstone.mjs';
import { nextTask } from './next-task.js';

const SLICE_MS = 50;
const FIRST_SLICE = 10000;

// The engine's questions, by the name the page asks them with. Each answers
// with JSON's text: the page reads that faster than it would take apart the
// objects made of it here.
const QUESTIONS = {
  readSettings: (module, tool, query) => module.readSettings(tool, query),
  oddsChart: (module, tool, query) => module.oddsChart(tool, query),
  distributionChart: (module, tool, query) => module.distributionChart(tool, query),
  shownRun: (module, tool, query) => module.shownRun(tool, query),
  shareTitle: (module, tool, query) => module.shareTitle(tool, query),
  whatIf: (module, tool, query) => module.whatIf(tool, query),
  // A pinned setup against the link's own: with a seed, both series played whole.
  versus: (module, tool, query) => module.versus(tool, query),
  freshSeed: (module) => String(module.freshSeed()),
};

// The page sends the engine's code: its file, to compile here (the compiled
// code goes back to the page, for a worker that replaces this one), or the
// code compiled already, or null, and then the loader fetches and compiles it
// itself. Questions may come first: they wait for it.
let receiveCode;
const engine = new Promise((resolve) => {
  receiveCode = resolve;
}).then(compiledCode).then(instantiate);

self.addEventListener('message', ({ data }) => {
  if (data.type === 'code') receiveCode(data);
  else if (data.type === 'ask') answer(data);
  else if (data.type === 'series') playSeries(data);
});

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

async function answer({ id, name, args }) {
  try {
    const module = await engine;
    self.postMessage({ type: 'answer', id, value: QUESTIONS[name](module, ...args) });
  } catch (error) {
    self.postMessage({ type: 'error', id, message: messageOf(error) });
  }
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

// A series that one slice finishes reports nothing before its result.
async function play(series, id) {
  let slice = FIRST_SLICE;
  for (;;) {
    const started = performance.now();
    const done = series.advance(slice);
    if (series.done()) return;
    self.postMessage({ type: 'progress', id, done, runs: series.runs() });
    const took = Math.max(performance.now() - started, 1);
    slice = Math.max(1000, Math.round((slice * SLICE_MS) / took));
    // The messages that arrived during the slice are handled before the next one.
    await nextTask();
  }
}

function messageOf(error) {
  return String(error?.message ?? error);
}
