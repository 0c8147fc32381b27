// The table of the measurements: each row's median over the repetitions, the
// runs themselves, its target and whether the median meets it; the table of
// one Lighthouse run's blocking tasks; and their place in bench/README.md.
import { readFileSync, writeFileSync } from 'node:fs';

const UNITS = {
  ms: (value) => `${Math.round(value).toLocaleString('en-US')} ms`,
  bytes: (value) => `${Math.round(value).toLocaleString('en-US')} B`,
  score: (value) => value.toFixed(2),
};

const COMPARISONS = {
  atMost: { sign: '≤', holds: (value, limit) => value <= limit },
  atLeast: { sign: '≥', holds: (value, limit) => value >= limit },
  under: { sign: '<', holds: (value, limit) => value < limit },
};

export function median(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// row: { measure, unit, samples, target?: { comparison, limit } }
function cells({ measure, unit, samples, target }) {
  const format = UNITS[unit];
  const middle = median(samples);
  const runs = samples.length > 1 ? samples.map(format).join(', ') : '-';
  if (!target) return [measure, format(middle), runs, '-', '-'];
  const { sign, holds } = COMPARISONS[target.comparison];
  return [measure, format(middle), runs, `${sign} ${format(target.limit)}`, holds(middle, target.limit) ? 'met' : 'NOT MET'];
}

export function markdownTable(rows) {
  const lines = [['Measure', 'Median', 'Runs', 'Target', 'Met'], ['---', '--:', '---', '--:', '---'], ...rows.map(cells)];
  return lines.map((line) => `| ${line.join(' | ')} |`).join('\n');
}

// tasks: as blockingTasks gives them.
export function blockingTable(tasks) {
  const lines = [
    ['Task at (real load)', 'Lasted (real load)', 'Lasted (simulated)', 'Blocking', 'Spent most in'], ['--:', '--:', '--:', '--:', '---'],
    ...tasks.map((task) => [
      UNITS.ms(task.observedAtMs), UNITS.ms(task.observedMs), UNITS.ms(task.simulatedMs), UNITS.ms(task.blockingMs),
      task.work.length > 0 ? task.work.map((name) => `\`${name}\``).join(', ') : '-',
    ]),
  ];
  return lines.map((line) => `| ${line.join(' | ')} |`).join('\n');
}

// The block goes between the script's markers: "<!-- startup.mjs: begin -->" and "<!-- startup.mjs: end -->" for startup.mjs.
export function writeIntoReadme(readmePath, block, script) {
  const [beginMarker, endMarker] = [`<!-- ${script}: begin -->`, `<!-- ${script}: end -->`];
  const text = readFileSync(readmePath, 'utf8');
  const begin = text.indexOf(beginMarker);
  const end = text.indexOf(endMarker);
  if (begin < 0 || end < begin) throw new Error(`${readmePath} has no ${beginMarker} ... ${endMarker} markers to write the table between`);
  writeFileSync(readmePath, `${text.slice(0, begin + beginMarker.length)}\n${block}\n${text.slice(end)}`);
}
