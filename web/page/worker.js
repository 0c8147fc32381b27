// The engine's own thread. It answers the page's questions (a link's
// settings, the charts, fresh seeds) and plays one series at a time, in
// slices of about SLICE_MS that continue one generator; between slices it
// reports progress and answers what was asked meanwhile.
// The page cancels a series by ending this worker.
import createQuellstone from './quellstone.mjs';
import { nextTask } from './next-task.js';
import { parseFragment, withoutParam } from './fragment.js';

const SLICE_MS = 50;
const FIRST_SLICE = 10000;

// The engine's questions, by the name the page asks them with. Each answers
// with JSON's text: the page reads that faster than it would take apart the
// objects made of it here.
const QUESTIONS = {
  readSettings: (module, tool, query) => module.readSettings(tool, query),
  oddsChart: (module, tool, query) => module.oddsChart(tool, query),
  distributionChart: (module, tool, query) => module.distributionChart(tool, query),
  freshSeed: (module) => String(module.freshSeed()),
};

// The page sends the engine's code: its file or its address, to compile here
// (the compiled code goes back to the page, for a worker that replaces this
// one), or the code compiled already, or null, and then the loader fetches
// and compiles it itself. Questions may come first: they wait for it.
let receiveCode;
// The address the page opened with, when this is the page's first worker.
let openedWith = null;
const engine = new Promise((resolve) => {
  receiveCode = resolve;
}).then(compiledCode).then(instantiate).then((module) => {
  // Before the engine goes to the questions waiting for it, so that the
  // link's result reaches the page before the page's reading of the link.
  if (openedWith !== null) playAhead(module, openedWith);
  return module;
});

// The series being played, or the last one played: { tool, query, seed, id,
// stopped, outcome }. Its id is null while it plays ahead of the page's
// asking; its outcome, the message that tells how it ended, is kept.
let playing = null;

self.addEventListener('message', ({ data }) => {
  if (data.type === 'code') receiveCode(data);
  else if (data.type === 'open') openedWith = data.hash;
  else if (data.type === 'ask') answer(data);
  else if (data.type === 'series') playAsked(data);
});

async function compiledCode({ file, url, module }) {
  if (module) return module;
  if (!file && !url) return null;
  try {
    const compiled = file ? await WebAssembly.compile(await file.arrayBuffer()) : await compileFrom(url);
    self.postMessage({ type: 'compiled', module: compiled });
    return compiled;
  } catch {
    return null;
  }
}

async function compileFrom(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(response.statusText);
  // Compiled while it downloads, where the host names it as WebAssembly.
  if (response.headers.get('Content-Type')?.startsWith('application/wasm')) return WebAssembly.compileStreaming(response);
  return WebAssembly.compile(await response.arrayBuffer());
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

// The series of the link the page opened with starts as soon as the engine
// runs, before the page has read the link and asked for it: while the page
// draws itself, its question would wait. It is the series the page then asks
// for: a link without problems, and with a seed. Its result goes to the page
// unasked, with the series it belongs to.
function playAhead(module, hash) {
  const link = parseFragment(hash);
  const read = JSON.parse(module.readSettings(link.tool, link.query));
  if (read.problems.length > 0 || read.seed === null || playing) return;
  playSeries({ id: null, tool: read.tool, query: withoutParam(read.query, 'seed'), seed: read.seed }, module);
}

// The series played ahead, when it is this one, is taken over, and how it
// ended, if it has, is told again under the page's id.
function playAsked(request) {
  if (playing && isSameSeries(playing, request)) {
    playing.id = request.id;
    if (playing.outcome) self.postMessage({ ...playing.outcome, id: request.id });
    return;
  }
  if (playing) playing.stopped = true;
  playSeries(request);
}

function isSameSeries(one, other) {
  return one.tool === other.tool && one.query === other.query && one.seed === other.seed;
}

// Given the engine, the series starts at once (see playAhead).
async function playSeries({ id, tool, query, seed }, module = null) {
  const played = { tool, query, seed, id, stopped: false, outcome: null };
  playing = played;
  try {
    const series = new (module ?? (await engine)).Series(tool, query, seed);
    try {
      await play(series, played);
      if (played.stopped) return;
      played.outcome = { type: 'result', tool, query, seed, json: series.resultJson(), view: series.resultView() };
    } finally {
      series.delete();
    }
  } catch (error) {
    played.outcome = { type: 'error', message: messageOf(error) };
  }
  // A failure is told once the page asks; a result also before, for the page to keep.
  if (played.id !== null || played.outcome.type === 'result') self.postMessage({ ...played.outcome, id: played.id });
}

// A series that one slice finishes reports nothing before its result. The
// progress of one played ahead carries no id until the page asks for it.
async function play(series, played) {
  let slice = FIRST_SLICE;
  for (;;) {
    const started = performance.now();
    const done = series.advance(slice);
    if (series.done()) return;
    self.postMessage({ type: 'progress', id: played.id, done, runs: series.runs() });
    const took = Math.max(performance.now() - started, 1);
    slice = Math.max(1000, Math.round((slice * SLICE_MS) / took));
    // The messages that arrived during the slice are handled before the next one.
    await nextTask();
    if (played.stopped) return;
  }
}

function messageOf(error) {
  return String(error?.message ?? error);
}
