// The WebAssembly engine's series at 10,000,000 runs under Node, against the
// native build's Google Benchmark of the same series from the same seed.
//
//   node bench/web/series_bench.mjs [--native build-bench/bench/quellstone_bench] [--repetitions N]
//
// QUELLSTONE_ENGINE_DIR names the folder of quellstone.mjs and quellstone.wasm
// (default build-web). CPU time, as the native benchmark counts it, median of the repetitions.
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { median, nativeTimes } from './native.mjs';

const ROOT = resolve(new URL('.', import.meta.url).pathname, '../..');
const ENGINE_DIR = process.env.QUELLSTONE_ENGINE_DIR ?? join(ROOT, 'build-web');
const SEED = 20_240_607;  // the native benchmark's
const RUNS = 10_000_000;

// The native benchmark's names, with the same settings as a query.
const WORKLOADS = [
  ['AirCombat/defaults', 'air', `runs=${RUNS}`],
  ['AirCombat/twoFightersCv0', 'air', `runs=${RUNS}&active=fighter&cv=0`],
  ['Bombardment/defaults', 'bomb', `runs=${RUNS}`],
];

const { values: options } = parseArgs({
  options: { native: { type: 'string' }, repetitions: { type: 'string', default: '7' } },
});
const repetitions = Number(options.repetitions);
if (!Number.isInteger(repetitions) || repetitions < 1 || repetitions > 100) {
  console.error(`--repetitions: "${options.repetitions}" is not allowed; allowed values: whole numbers from 1 to 100`);
  process.exit(2);
}

function cpuMilliseconds(since) {
  const used = process.cpuUsage(since);
  return (used.user + used.system) / 1000;
}

async function wasmTimes() {
  const { default: createQuellstone } = await import(pathToFileURL(join(ENGINE_DIR, 'quellstone.mjs')));
  const engine = await createQuellstone({ wasmBinary: readFileSync(join(ENGINE_DIR, 'quellstone.wasm')) });
  const times = new Map();
  for (const [name, tool, query] of WORKLOADS) {
    const playOnce = () => {
      const start = process.cpuUsage();
      const series = new engine.Series(tool, query, SEED);
      series.advance(RUNS);
      const elapsed = cpuMilliseconds(start);
      series.delete();
      return elapsed;
    };
    playOnce();  // the engine's code compiled by the JIT's optimising tier
    times.set(name, median(Array.from({ length: repetitions }, playOnce)));
  }
  return times;
}

const wasm = await wasmTimes();
const native = new Map(options.native
  ? [...nativeTimes(options.native, WORKLOADS.map(([name]) => name), repetitions)].map(([name, times]) => [name, median(times)])
  : []);
console.log(`Median CPU time of a ${RUNS.toLocaleString('en')}-run series, ${repetitions} repetitions (Node ${process.version}):`);
for (const [name] of WORKLOADS) {
  const line = [`  ${name.padEnd(26)} WebAssembly ${wasm.get(name).toFixed(1).padStart(7)} ms`];
  if (native.has(name)) {
    const ratio = wasm.get(name) / native.get(name);
    line.push(`native ${native.get(name).toFixed(1).padStart(7)} ms`,
      `ratio ${ratio.toFixed(2)}   target at most 1.5: ${ratio <= 1.5 ? 'met' : 'NOT MET'}`);
  }
  console.log(line.join('   '));
}
