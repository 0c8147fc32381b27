// The WebAssembly engine's series at 10,000,000 runs under Node, against the
// native build's Google Benchmark of the same series from the same seed.
//
//   node bench/web/series_bench.mjs [--native build-bench/bench/quellstone_bench] [--repetitions N]
//
// QUELLSTONE_ENGINE_DIR names the folder of quellstone.mjs and quellstone.wasm
// (default build-web). CPU time, as the native benchmark counts it, median of the repetitions.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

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

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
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

function nativeTimes(program) {
  const filter = `^(${WORKLOADS.map(([name]) => name).join('|')})$`;
  const folder = mkdtempSync(join(tmpdir(), 'quellstone-bench-'));
  const out = join(folder, 'native.json');
  try {
    execFileSync(program, [
      `--benchmark_filter=${filter}`, `--benchmark_repetitions=${repetitions}`,
      '--benchmark_enable_random_interleaving=true', `--benchmark_out=${out}`,
      '--benchmark_out_format=json',
    ], { stdio: 'ignore' });
    return mediansOf(JSON.parse(readFileSync(out, 'utf8')));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

function mediansOf(report) {
  const byName = new Map();
  for (const run of report.benchmarks) {
    if (run.run_type !== 'iteration') continue;
    const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[run.time_unit];
    byName.set(run.run_name, [...(byName.get(run.run_name) ?? []), run.cpu_time * scale]);
  }
  return new Map([...byName].map(([name, times]) => [name, median(times)]));
}

const wasm = await wasmTimes();
const native = options.native ? nativeTimes(options.native) : new Map();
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
