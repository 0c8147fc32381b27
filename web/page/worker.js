// Plays one series at a time off the page's thread, in slices of about
// SLICE_MS that continue one generator, reporting progress after each slice.
// The page cancels a series by ending this worker.
import createQuellstone from './quellstone.mjs';

const SLICE_MS = 50;
const FIRST_SLICE = 10000;
const engine = createQuellstone();

self.addEventListener('message', async ({ data }) => {
  const { id, tool, query, seed } = data;
  try {
    const module = await engine;
    const series = new module.Series(tool, query, seed);
    try {
      play(series, id);
      self.postMessage({ type: 'result', id, json: series.resultJson(), view: series.resultView() });
    } finally {
      series.delete();
    }
  } catch (error) {
    self.postMessage({ type: 'error', id, message: String(error?.message ?? error) });
  }
});

function play(series, id) {
  let slice = FIRST_SLICE;
  while (!series.done()) {
    const started = performance.now();
    const done = series.advance(slice);
    self.postMessage({ type: 'progress', id, done, runs: series.runs() });
    const took = Math.max(performance.now() - started, 1);
    slice = Math.max(1000, Math.round((slice * SLICE_MS) / took));
  }
}
