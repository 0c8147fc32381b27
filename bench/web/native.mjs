// The native build's Google Benchmark (quellstone_bench) for some of its
// series: each one's CPU time in ms, a list of one figure per repetition.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const UNIT_MS = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };

// names: the benchmarks' names ('Bombardment/defaults'); returns Map(name -> [ms, ...]).
export function nativeTimes(program, names, repetitions) {
  const folder = mkdtempSync(join(tmpdir(), 'quellstone-bench-'));
  const out = join(folder, 'native.json');
  try {
    execFileSync(program, [
      `--benchmark_filter=^(${names.join('|')})$`, `--benchmark_repetitions=${repetitions}`,
      '--benchmark_enable_random_interleaving=true', `--benchmark_out=${out}`,
      '--benchmark_out_format=json',
    ], { stdio: 'ignore' });
    return timesOf(JSON.parse(readFileSync(out, 'utf8')));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

function timesOf(report) {
  const byName = new Map();
  for (const run of report.benchmarks) {
    if (run.run_type !== 'iteration') continue;
    byName.set(run.run_name, [...(byName.get(run.run_name) ?? []), run.cpu_time * UNIT_MS[run.time_unit]]);
  }
  return byName;
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
