// The WebAssembly engine as the page calls it, against the native quellstone-sim.
// Run: node --test web/tests/binding/
// QUELLSTONE_SIM names the native program (default build/src/cli/quellstone-sim),
// QUELLSTONE_ENGINE_DIR the folder of quellstone.mjs and quellstone.wasm (default build-web).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const ROOT = resolve(import.meta.dirname ?? new URL('.', import.meta.url).pathname, '../../..');
const SIM = process.env.QUELLSTONE_SIM ?? join(ROOT, 'build/src/cli/quellstone-sim');
const ENGINE_DIR = process.env.QUELLSTONE_ENGINE_DIR ?? join(ROOT, 'build-web');

const { default: createQuellstone } = await import(pathToFileURL(join(ENGINE_DIR, 'quellstone.mjs')));
const engine = await createQuellstone({ wasmBinary: readFileSync(join(ENGINE_DIR, 'quellstone.wasm')) });

// "cv=-1&night=on" is quellstone-sim's "--cv -1 --night on".
function flagsOf(query) {
  if (query === '') return [];
  return query.split('&').flatMap((pair) => {
    const [name, value] = pair.split('=');
    return [`--${name}`, value];
  });
}

function nativeJson(tool, query, seed) {
  const args = [tool, ...flagsOf(query), '--seed', String(seed), '--json', '--exact'];
  return execFileSync(SIM, args, { encoding: 'utf8' }).replace(/\n$/, '');
}

// Plays the series in the given slices (the last one repeated until it is done).
function playInSlices(tool, query, seed, slices) {
  const series = new engine.Series(tool, query, seed);
  try {
    for (let i = 0; !series.done(); i++) series.advance(slices[Math.min(i, slices.length - 1)]);
    return { json: series.resultJson(), view: series.resultView(), runsDone: series.runsDone() };
  } finally {
    series.delete();
  }
}

const seededCases = [
  ['air', '', 4711],
  ['air', 'runs=1', 0],
  ['air', 'cv=5&runs=100000&bounce=off&night=on&hex=sea', 4294967295],
  ['air', 'cv=-9&active=fighter&inactive-nf=on&night=on&runs=54321', 123456789],
  ['air', 'cv=8&hex=active&active=fighter&inactive=bomber&runs=1000000', 86399999],
  ['air', 'active=bomber&inactive=bomber&runs=777', 1],
  ['bomb', '', 4711],
  ['bomb', 'runs=1', 0],
  ['bomb', 'repair-cost=off&runs=100000', 4294967295],
  ['bomb', 'sf=25,25,25,25,25,0,0,3,9,13&fac=5,4,3,2,1,0,5,5,5,5&intercepted=1,0,1,0,1,0,1,0,1,0&runs=333333', 2024],
  ['bomb', 'factory-destruction=off&runs=10000000', 99],
];

test('resultJson is quellstone-sim --json --exact for the same settings and seed', () => {
  for (const [tool, query, seed] of seededCases) {
    const { json } = playInSlices(tool, query, seed, [1_000_000]);
    assert.equal(json, nativeJson(tool, query, seed), `${tool} ${query} seed ${seed}`);
  }
});

test('every slicing gives the figures of the whole series', () => {
  const slicings = [[1e7], [1], [1, 7, 1000], [333], [4, 31, 32, 33, 127], [0, 5000, 0, 1]];
  for (const [tool, query, seed] of seededCases.filter(([, q]) => !q.includes('runs=10000000'))) {
    const whole = playInSlices(tool, query.includes('runs=') ? query : `${query}&runs=10007`, seed, [1e7]);
    for (const slices of slicings) {
      if (slices[slices.length - 1] === 1 && whole.runsDone > 20000) continue;  // too slow one by one
      const sliced = playInSlices(tool, query.includes('runs=') ? query : `${query}&runs=10007`, seed, slices);
      assert.equal(sliced.json, whole.json, `${tool} ${query} seed ${seed} slices ${slices}`);
      assert.equal(sliced.view, whole.view);
    }
  }
});

test('a series shows no result before it is done and plays no more runs than asked', () => {
  const series = new engine.Series('air', 'runs=100', 5);
  try {
    assert.equal(series.runs(), 100);
    assert.equal(series.advance(-5), 0);
    assert.equal(series.advance(30), 30);
    assert.equal(series.done(), false);
    assert.equal(series.resultJson(), '');
    assert.equal(JSON.parse(series.resultView()), null);
    assert.equal(series.advance(1000), 100);
    assert.equal(series.done(), true);
    assert.equal(series.advance(1000), 100);
  } finally {
    series.delete();
  }
});

test('the view holds the sampled figures with margins and exact values', () => {
  const air = JSON.parse(playInSlices('air', '', 4711, [1e7]).view);
  const native = JSON.parse(nativeJson('air', '', 4711));
  assert.equal(air.tool, 'air');
  assert.equal(air.seed, 4711);
  assert.deepEqual(air.rows.map((row) => row.outcome),
    ['Destroyed - pilot killed', 'Destroyed - pilot survives', 'Aborted', 'Cleared through', 'Checksum']);
  assert.equal(air.rows[0].active.count, native.tallies.AX2);
  assert.equal(air.rows[0].active.share.sampled, `${(100 * native.tallies.AX2 / 10000).toFixed(1)} %`);
  assert.equal(air.rows[0].active.share.exact, `${(100 * native.exact.AX2).toFixed(3)} %`);
  assert.match(air.rows[0].active.share.margin, /^±\d+\.\d\d %$/);
  assert.deepEqual(air.rows[4].active, { count: 10000, share: { sampled: '100.0 %', margin: '', exact: '' }, run: null });
  assert.deepEqual(air.rows.slice(0, 4).flatMap((row) => [row.active.run.show, row.inactive.run.show]),
    ['AX2', 'DX2', 'AX1', 'DX1', 'AA', 'DA', 'AC', 'DC']);
  assert.deepEqual(air.sides.map((side) => side.caption), ["Active side's aircraft", "Inactive side's aircraft"]);

  const bomb = JSON.parse(playInSlices('bomb', 'repair-cost=off', 4711, [1e7]).view);
  const nativeBomb = JSON.parse(nativeJson('bomb', 'repair-cost=off', 4711));
  assert.equal(bomb.repairCost, false);
  assert.equal(bomb.rows.length, 11);
  assert.equal(bomb.rows[10].row, null);
  assert.deepEqual(bomb.rows[10].total, { sampled: '-', margin: '', exact: '-' });
  assert.deepEqual(bomb.rows[2].target, ['3', '4', '1', 'no']);
  assert.deepEqual(bomb.rows[10].target, ['Total', '', '', '']);
  assert.equal(bomb.rows[3].points.sampled, nativeBomb.rows[3].mean_points);
  assert.equal(bomb.rows[10].points.exact, nativeBomb.exact.total.points.toFixed(1));
  assert.match(bomb.rows[10].points.margin, /^±\d+\.\d{3}$/);
});

const badQueries = [
  ['air', 'cv=12', 'cv', 'cv: "12" is not allowed; allowed values: whole numbers from -9 to 8'],
  ['air', 'runs=0', 'runs', 'runs: "0" is not allowed; allowed values: whole numbers from 1 to 10000000'],
  ['air', 'hex=land', 'hex', 'hex: "land" is not allowed; allowed values: sea, active, inactive'],
  ['air', 'night', 'night', 'night: value missing; allowed values: on, off'],
  ['air', 'seed=-1', 'seed', 'seed: "-1" is not allowed; allowed values: whole numbers from 0 to 4294967295'],
  ['air', 'sweep=cv', 'sweep', 'unknown parameter "sweep"; allowed parameters: cv, runs, bounce, night, hex, active, inactive, active-nf, inactive-nf, seed, show, by, card, vs.SETTING'],
  ['bomb', 'sf=1,2', 'sf', 'sf: "1,2" has 2 values, not 10; allowed values: ten whole numbers from 0 to 25, separated by commas'],
  ['bomb', 'fac=1,1,1,1,1,1,1,1,1,9', 'fac', 'fac: "1,1,1,1,1,1,1,1,1,9" is not allowed (value 10 is "9"); allowed values: ten whole numbers from 0 to 5, separated by commas'],
  ['bomb', 'repair-cost=yes', 'repair-cost', 'repair-cost: "yes" is not allowed; allowed values: on, off'],
  ['air', 'by=AX3', 'by', 'by: "AX3" is not allowed; allowed values: AX2, AX1, AA, AC, AX, DX2, DX1, DA, DC, DX (any case)'],
  ['bomb', 'by', 'by', 'by: value missing; allowed values: points, factories, total (any case)'],
  ['bomb', 'cv=1', 'cv', 'unknown parameter "cv"; allowed parameters: runs, sf, fac, intercepted, factory-destruction, repair-cost, seed, show, by, best-split, card, vs.SETTING'],
  ['bomb', 'best-split=points:-1', 'best-split', 'best-split: "points:-1" is not allowed; allowed values: mean (or no value), '
    + 'or points:K (K from 0 to 10), or factories:K (K from 0 to 10), or total:K (K from 0 to 50)'],
];

test('bad or unknown parameters take their defaults and are named in the command line\'s words', () => {
  for (const [tool, bad, param, message] of badQueries) {
    const defaults = JSON.parse(engine.readSettings(tool, ''));
    const read = JSON.parse(engine.readSettings(tool, `runs=500&${bad}`));
    assert.deepEqual(read.problems.map((p) => [p.param, p.message]), [[param, message]], bad);
    assert.deepEqual(read.alert, [message], bad);
    const expected = { ...defaults.settings, runs: param === 'runs' ? defaults.settings.runs : '500' };
    assert.deepEqual(read.settings, expected, bad);
    assert.equal(read.seed, null);
  }
});

test('the command line names its own flags the same way', () => {
  assert.throws(() => execFileSync(SIM, ['air', '--cv', '12'], { encoding: 'utf8', stdio: 'pipe' }),
    (error) => error.stderr === `quellstone-sim air: --${badQueries[0][3]}\n`);
});

// quellstone-sim's complaint about an unknown command, without its program prefix.
function unknownCommand(name) {
  try {
    execFileSync(SIM, [name], { encoding: 'utf8', stdio: 'pipe' });
  } catch (error) {
    return error.stderr.trim().replace(/^quellstone-sim: /, '');
  }
  throw new Error(`quellstone-sim took ${name}`);
}

test('an unknown tool is named as quellstone-sim names an unknown command, and the first tool\'s defaults are read', () => {
  const tools = JSON.parse(engine.tools());
  assert.deepEqual(tools, ['air', 'bomb']);
  const defaults = JSON.parse(engine.readSettings(tools[0], ''));
  for (const [link, name] of [['sea', 'sea'], ['x'.repeat(50), 'x'.repeat(50)], ['a%01%22b%5Cc', 'a\u0001"b\\c'], ['s%C3%A9a', 'séa']]) {
    const read = JSON.parse(engine.readSettings(link, 'cv=3&seed=5'));
    assert.deepEqual(read.problems, [{ param: 'tool', value: name, message: unknownCommand(name) }], link);
    assert.equal(read.tool, tools[0]);
    assert.deepEqual(read.settings, defaults.settings);
    assert.equal(read.seed, null);
  }
  assert.equal(JSON.parse(engine.readSettings('', 'cv=3')).tool, tools[0]);
  assert.equal(JSON.parse(engine.readSettings('bomb', 'runs=7')).runs, 7);
});

test('a bad value after a good one of the same parameter still leaves the default', () => {
  const read = JSON.parse(engine.readSettings('air', 'cv=3&cv=99&seed=7&seed=x'));
  assert.equal(read.settings.cv, '-1');
  assert.equal(read.seed, null);
  assert.equal(read.problems.length, 2);
});

test('readSettings gives every setting in order and the canonical query, values percent-decoded', () => {
  const read = JSON.parse(engine.readSettings('bomb', 'seed=4711&sf=0%2C0%2C0%2C0%2C0%2C0%2C0%2C0%2C0%2C25&runs=100'));
  assert.deepEqual(read.problems, []);
  assert.equal(read.seed, 4711);
  assert.deepEqual(Object.keys(read.settings), ['runs', 'sf', 'fac', 'intercepted', 'factory-destruction', 'repair-cost']);
  assert.equal(read.query,
    'runs=100&sf=0,0,0,0,0,0,0,0,0,25&fac=1,1,1,1,1,1,1,1,1,1&intercepted=0,0,0,0,0,0,0,0,0,0&factory-destruction=on&repair-cost=on&seed=4711');
  // Whatever bytes a link holds, the answer is JSON.
  const odd = JSON.parse(engine.readSettings('air', 'cv=%FF%00"\\&%zz=1'));
  assert.equal(odd.problems.length, 2);
});

test('describeSettings lists every setting with the command line\'s words and defaults, each in at most one group', () => {
  for (const tool of JSON.parse(engine.tools())) {
    const { settings, groups } = JSON.parse(engine.describeSettings(tool));
    const defaults = JSON.parse(engine.readSettings(tool, '')).settings;
    assert.deepEqual(settings.map((s) => s.name), Object.keys(defaults));
    for (const setting of settings) {
      assert.equal(setting.default, defaults[setting.name]);
      const holders = groups.filter((group) => group.settings.includes(setting.name)).map((group) => group.name);
      assert.deepEqual(holders, setting.group === null ? [] : [setting.group], setting.name);
      // Every default is one of the choices, a list of them, or a number.
      const items = setting.kind.endsWith('s') ? setting.default.split(',') : [setting.default];
      if (setting.choices.length > 0) for (const item of items) assert.ok(setting.choices.includes(item), setting.name);
    }
  }
  const air = JSON.parse(engine.describeSettings('air')).settings;
  const hex = air.find((s) => s.name === 'hex');
  assert.deepEqual(hex.choices, ['sea', 'active', 'inactive']);
  assert.equal(hex.allowed, 'sea, active, inactive');
  assert.equal(hex.label, 'Target hex controlled by');
  assert.deepEqual(air.find((s) => s.name === 'cv').choices, []);
  assert.deepEqual(air.find((s) => s.name === 'night').choices, ['off', 'on']);
});

test('the odds chart gives each side\'s four chances, summing to 1, for every CV as --exact does', () => {
  const query = 'night=on&bounce=off&hex=active&cv=3';
  const chart = JSON.parse(engine.oddsChart('air', query));
  assert.equal(chart.chosen, 3);
  assert.deepEqual(chart.points.map((point) => point.cv), Array.from({ length: 18 }, (_, i) => i - 9));
  assert.deepEqual(chart.outcomes, ['Destroyed - pilot killed', 'Destroyed - pilot survives', 'Aborted', 'Cleared through']);
  const chances = (point, side) => point[side].map(({ chance }) => chance);
  for (const point of chart.points) {
    for (const side of ['active', 'inactive']) {
      const sum = chances(point, side).reduce((a, b) => a + b);
      assert.ok(Math.abs(sum - 1) < 1e-12, `cv ${point.cv}: ${sum}`);
      for (const { chance, text } of point[side]) assert.match(text, /^\d+\.\d %$/, `${chance}`);
    }
  }
  for (const cv of [-9, 0, 8]) {
    const exact = JSON.parse(nativeJson('air', `${query}&cv=${cv}&runs=1`, 1)).exact;
    const point = chart.points[cv + 9];
    assert.deepEqual([...chances(point, 'active'), ...chances(point, 'inactive')],
      [exact.AX2, exact.AX1, exact.AA, exact.AC, exact.DX2, exact.DX1, exact.DA, exact.DC]);
  }
  assert.equal(JSON.parse(engine.oddsChart('bomb', '')), null);
});

test('the odds chart tells its heading and axes and reads each point out, the chosen combat value marked', () => {
  const chart = JSON.parse(engine.oddsChart('air', 'cv=0'));
  assert.equal(chart.heading, 'Exact odds across combat values');
  assert.match(chart.hint, /^The chance of each outcome .* arrow keys\.$/);
  assert.deepEqual(chart.ticks.map(({ cv, text }) => [cv, text]),
    [[-9, '-9'], [-6, '-6'], [-3, '-3'], [0, '0'], [3, '+3'], [6, '+6'], [8, '+8']]);
  assert.deepEqual(chart.chanceTicks, [0, 0.25, 0.5, 0.75, 1].map((chance) => ({ chance, text: `${chance * 100} %` })));
  for (const point of chart.points) {
    assert.equal(point.text, point.cv > 0 ? `+${point.cv}` : String(point.cv));
    for (const side of ['active', 'inactive']) {
      const chances = point[side].map(({ text }, index) => `${chart.outcomes[index]} ${text}`).join(', ');
      assert.equal(point.labels[side], `CV ${point.text}${point.cv === 0 ? ' (chosen)' : ''}: ${chances}`);
    }
  }
});

// quellstone-sim's --distribution for the same settings, without a series.
function nativeDistribution(query) {
  const args = ['bomb', ...flagsOf(query), '--distribution', '--json'];
  return JSON.parse(execFileSync(SIM, args, { encoding: 'utf8' })).distribution;
}

test('the distribution chart gives quellstone-sim\'s chances of at least k, with its percentiles marked', () => {
  const queries = [
    '',
    'repair-cost=off',
    'sf=25,25,25,25,25,25,25,25,25,25&fac=5,5,5,5,5,5,5,5,5,5',
    'sf=25,0,19,7,1,0,0,0,0,0&intercepted=1,0,0,1,0,0,0,0,0,0&fac=3,5,2,5,5,5,5,5,5,5&factory-destruction=off',
  ];
  for (const query of queries) {
    const chart = JSON.parse(engine.distributionChart('bomb', query));
    const native = nativeDistribution(query);
    const shown = native.total === null ? ['points'] : ['points', 'total'];
    assert.deepEqual(chart.panels.map((panel) => panel.key), shown, query);
    for (const panel of chart.panels) {
      const figure = native[panel.key];
      assert.deepEqual(panel.values.map(({ k, atLeast }) => [k, atLeast]),
        figure.values.map(({ k, atLeast }) => [k, atLeast]), `${query}: ${panel.key}`);
      assert.deepEqual([panel.p10, panel.median, panel.p90], [figure.p10, figure.median, figure.p90]);
      for (const { k, label } of panel.values) {
        assert.match(label, new RegExp(`^${panel.caption}, at least ${k}: [<>]?\\d+\\.\\d % of runs`), label);
      }
      assert.match(panel.values[panel.median].label, /\(.*median.*\)$/);
      const ticks = panel.ticks.map(({ k }) => k);
      assert.ok(ticks.length >= 2 && ticks.length <= 9 && ticks.every((k, i) => k <= panel.values.length - 1
        && (i === 0 || k > ticks[i - 1])), `${ticks}`);
    }
    const figures = ['points', 'factories', 'total'].filter((key) => native[key] !== null);
    assert.deepEqual(chart.table.titles, ['Destroyed', ...figures.map((key) => key[0].toUpperCase() + key.slice(1))]);
    assert.deepEqual(chart.table.rows.map(([title]) => title),
      ['Mean', 'Standard deviation', '10th percentile', 'Median', '90th percentile']);
    const [mean, sd, p10, median, p90] = chart.table.rows.map(([, ...cells]) => cells);
    assert.deepEqual(mean, figures.map((key) => native[key].mean.toFixed(1)), query);
    assert.deepEqual(sd, figures.map((key) => native[key].sd.toFixed(2)), query);
    assert.deepEqual([p10, median, p90], ['p10', 'median', 'p90'].map((p) => figures.map((key) => String(native[key][p]))));
  }
  const { chanceTicks } = JSON.parse(engine.distributionChart('bomb', ''));
  assert.deepEqual(chanceTicks.map(({ text }) => text), ['0 %', '25 %', '50 %', '75 %', '100 %']);
  assert.equal(JSON.parse(engine.distributionChart('air', '')), null);
});

test('in a comparison the distribution chart has A\'s chances beside B\'s, as quellstone-sim --versus --distribution gives them', () => {
  // B's settings, then the settings in which A differs, as a link pins them; quellstone-sim plays A with B's changes.
  const cases = [
    ['sf=25,2,4,7,10,14,19,25,25,0', 'vs.sf=1,2,4,7,10,14,19,25,25,0', 'sf=1,2,4,7,10,14,19,25,25,0', 'sf=25,2,4,7,10,14,19,25,25,0'],
    ['fac=0,0,0,0,0,0,0,0,0,0', 'vs.fac=5,5,5,5,5,5,5,5,5,5&vs.repair-cost=off', 'fac=5,5,5,5,5,5,5,5,5,5&repair-cost=off',
      'fac=0,0,0,0,0,0,0,0,0,0&repair-cost=on'],
  ];
  for (const [b, pinned, a, changes] of cases) {
    const chart = JSON.parse(engine.distributionChart('bomb', `${b}&${pinned}`));
    const native = JSON.parse(execFileSync(SIM, ['bomb', ...flagsOf(a), '--versus', changes, '--distribution', '--json'],
      { encoding: 'utf8' }));
    assert.deepEqual(chart.bars.map(({ key }) => key), ['setup', 'pinned']);
    for (const panel of chart.panels) {
      const ofB = native.b.distribution[panel.key];
      const ofA = native.a.distribution[panel.key];
      const at = (figure, k) => figure.values[k]?.atLeast ?? 0;
      assert.equal(panel.values.length, Math.max(ofB.values.length, ofA?.values.length ?? 0), `${b}: ${panel.key}`);
      for (const { k, atLeast, pinned: chance, label } of panel.values) {
        assert.equal(atLeast, at(ofB, k));
        assert.equal(chance, ofA === null ? null : at(ofA, k));
        assert.match(label, ofA === null ? / \(A -\)$/ : / \(A [<>]?\d+\.\d %\)$/, label);
      }
    }
    assert.equal(JSON.parse(engine.distributionChart('bomb', b)).bars, undefined, 'no bars of A without a pinned setup');
  }
});

const shownRunCases = [
  ['air', 'runs=1000&active=fighter', 4711, '8'],
  ['air', '', 4711, 'dc'],
  ['air', 'night=on&active=fighter&inactive-nf=on&runs=300', 99, 'DX1'],
  ['air', 'cv=-9&active=fighter&bounce=off&runs=100', 5, 'DX2'],
  ['air', 'active=bomber&inactive=bomber&runs=10', 1, '10'],
  ['bomb', '', 4711, 'total:20'],
  ['bomb', 'repair-cost=off&factory-destruction=off&runs=500', 7, '500'],
  ['bomb', 'fac=5,5,5,5,5,5,5,5,5,5&runs=2000', 2024, 'factories:12'],
  ['bomb', 'runs=100', 4711, 'total:30'],
];

test('shownRun is quellstone-sim\'s run for the same settings, seed and RUN, told as its account', () => {
  for (const [tool, query, seed, show] of shownRunCases) {
    const args = [tool, ...flagsOf(query), '--seed', String(seed), '--show', show];
    const native = JSON.parse(execFileSync(SIM, [...args, '--json'], { encoding: 'utf8' })).run;
    const printed = execFileSync(SIM, args, { encoding: 'utf8' });
    const shown = JSON.parse(engine.shownRun(tool, `${query}&seed=${seed}&show=${show}`));
    assert.deepEqual(shown.run, native, `${tool} ${query} ${show}`);
    assert.ok(printed.includes(`\n${shown.view.heading}\n`), shown.view.heading);
    for (const line of shown.view.outcome) assert.ok(printed.includes(`\n${line}\n`), line);
    if (native === null) {
      assert.deepEqual([shown.view.lines, shown.view.outcome, shown.view.legend, shown.view.command, shown.view.aloneQuery],
        [[], [], [], '', '']);
    } else {
      assert.ok(printed.includes(`\n${shown.view.commandTitle}: ${shown.view.command}\n`), shown.view.command);
      const key = shown.view.legend.map(({ term, meaning }) => `  ${term}: ${meaning}\n`).join('');
      assert.ok(printed.includes(`\n\n${shown.view.legendTitle}\n${key}\n`), key);
      // The link's series of one run is the command's, its run shown.
      const alone = JSON.parse(engine.readSettings(tool, shown.view.aloneQuery));
      assert.deepEqual(alone.problems, []);
      assert.equal(alone.show, '1');
      const flags = Object.entries(alone.settings).flatMap(([name, value]) => [`--${name}`, value]);
      assert.equal(shown.view.command, ['quellstone-sim', tool, ...flags, '--seed', String(alone.seed), '--show', '1'].join(' '));
    }
  }
  assert.equal(JSON.parse(engine.shownRun('air', 'show=AX2')), null, 'no seed, no series to show a run of');
  assert.equal(JSON.parse(engine.shownRun('air', 'seed=3')), null, 'no run to show');
});

test('resultCopy holds the settings, the figures and the command that plays them again', () => {
  for (const [tool, query, seed] of [['air', 'cv=3&runs=5000', 12], ['bomb', 'runs=3000&repair-cost=off', 13]]) {
    const series = new engine.Series(tool, query, seed);
    try {
      assert.equal(series.resultCopy(), '', 'nothing to copy before the series is done');
      series.advance(1e7);
      const lines = series.resultCopy().split('\n');
      assert.equal(lines[0], `Quellstone Simulator: ${tool === 'air' ? 'air combat' : 'strategic bombardment'}`);
      assert.deepEqual(lines.slice(1, 3), [`Runs\t${series.runs()}`, `Seed\t${seed}`]);
      assert.equal(lines.at(-1), '', 'the text ends with a line feed');
      const command = lines.at(-2).split(' ');
      assert.equal(command[0], 'quellstone-sim');
      const replayed = execFileSync(SIM, [...command.slice(1), '--json', '--exact'], { encoding: 'utf8' }).replace(/\n$/, '');
      assert.equal(replayed, series.resultJson(), 'the copied command plays the same series');
    } finally {
      series.delete();
    }
  }
});

test('the words of sharing, and a title of the situation in one line', () => {
  const words = JSON.parse(engine.sharingTexts());
  assert.deepEqual(Object.keys(words),
    ['share', 'copy', 'linkCopied', 'resultsCopied', 'linkRefused', 'resultsRefused', 'linkField', 'resultsField']);
  assert.equal(words.copy, 'Copy results', 'the windows\' own words');
  for (const text of Object.values(words)) assert.match(text, /^[^\n]+$/);
  assert.equal(JSON.parse(engine.shareTitle('air', 'cv=2&night=on&active=fighter')),
    'Quellstone Simulator: air combat at CV +2, fighter vs. fighter, at night');
  assert.equal(JSON.parse(engine.shareTitle('bomb', 'cv=2')),
    'Quellstone Simulator: strategic bombardment of 10 targets, SF 1,2,4,7,10,14,19,25,25,0', 'a bad value takes its default');
  assert.equal(JSON.parse(engine.shareTitle('air', 'cv=2&night=on&vs.cv=-1&vs.night=off')),
    'Quellstone Simulator: air combat at CV -1, bomber vs. fighter (A) against air combat at CV +2, bomber vs. fighter, at night (B)',
    'a link that pins a setup A names both');
});

test('whatIf is quellstone-sim --what-if, and versus its --versus for a link that pins a setup A', () => {
  // The changes that make no difference are one line, and the link's "by" orders the list as --by does.
  const makesNone = ({ difference }) => Object.values(difference).every((value) => value === null || value === 0);
  for (const [tool, query, by] of [['air', 'cv=-9&night=on&hex=sea', null], ['air', 'night=on&active-nf=on&inactive-nf=on', 'dx'],
    ['bomb', 'sf=25,0,3,5,9,12,15,20,22,25&repair-cost=off', null], ['bomb', 'runs=5', 'Points']]) {
    const flags = [...flagsOf(query), '--what-if', ...(by ? ['--by', by] : []), '--json'];
    const native = JSON.parse(execFileSync(SIM, [tool, ...flags], { encoding: 'utf8' }));
    const view = JSON.parse(engine.whatIf(tool, by ? `${query}&by=${by}` : query));
    assert.deepEqual(view.json, native.what_if, `${tool} ${query}`);
    assert.equal(view.order, by === null ? null : view.columns.find(({ key }) => key.toUpperCase() === by.toUpperCase()).key);
    const making = native.what_if.filter((change) => !makesNone(change));
    assert.deepEqual(view.rows.map(({ parameter, value }) => `${parameter}=${value}`), making.map(({ change }) => change));
    const none = native.what_if.length - making.length;
    assert.match(view.noDifference ?? '', none === 0 ? /^$/ : none === 1 ? /^This change makes no difference: / : new RegExp(`^These ${none} changes make no difference: `));
  }
  const orders = (tool, query) => JSON.parse(engine.readSettings(tool, query));
  const withoutTotal = orders('bomb', 'repair-cost=off&by=total');
  assert.deepEqual(withoutTotal.problems.map(({ param }) => param), ['by'], 'no total without the repair cost');
  assert.equal(withoutTotal.order, null);
  assert.doesNotMatch(withoutTotal.query, /by=/);
  assert.equal(orders('bomb', 'repair-cost=off&by=points').order, 'points');
  assert.equal(orders('air', 'by=ax&seed=3&show=2').query.split('&').slice(-3).join('&'), 'seed=3&show=2&by=AX');
  // B's settings, then A's as the link pins them; quellstone-sim plays A with B's changes.
  const cases = [
    ['air', 'cv=2&night=on&runs=3000', 'vs.cv=-1&vs.night=off', 'cv=-1&night=off&runs=3000', 'cv=2&night=on'],
    ['bomb', 'fac=5,1,1,1,1,1,1,1,1,1&runs=2000', 'vs.fac=1,1,1,1,1,1,1,1,1,1&vs.runs=500', 'fac=1,1,1,1,1,1,1,1,1,1&runs=500',
      'fac=5,1,1,1,1,1,1,1,1,1&runs=2000'],
  ];
  for (const [tool, b, pinned, a, changes] of cases) {
    const versus = JSON.parse(engine.versus(tool, `${b}&seed=77&${pinned}`));
    const native = execFileSync(SIM, [tool, ...flagsOf(a), '--seed', '77', '--versus', changes, '--json', '--exact'], { encoding: 'utf8' });
    assert.deepEqual(versus.json, JSON.parse(native), `${tool} ${b} ${pinned}`);
    // The copy's last line plays both series again, as a shell hands it to quellstone-sim.
    const copied = versus.copy.split('\n');
    assert.equal(copied.at(-1), '', 'the text ends with a line feed');
    const [program, ...args] = copied.at(-2).split(' ').map((word) => word.replace(/^'(.*)'$/, '$1'));
    assert.equal(program, 'quellstone-sim');
    assert.deepEqual(JSON.parse(execFileSync(SIM, [...args, '--json', '--exact'], { encoding: 'utf8' })), versus.json);
    const exactOnly = JSON.parse(engine.versus(tool, `${b}&${pinned}`));
    assert.equal(exactOnly.json, null, 'no series without a seed');
    assert.equal(exactOnly.copy, null, 'nor a copy of one');
    assert.deepEqual(exactOnly.view.settings.changed, exactOnly.view.settings.rows.map(([, inA, inB]) => inA !== inB));
  }
  assert.equal(JSON.parse(engine.versus('air', 'cv=2&seed=5')), null, 'a link that pins nothing');
  const comparing = JSON.parse(engine.comparingTexts());
  assert.deepEqual(Object.keys(comparing), ['pin', 'unpin', 'pinHint', 'pinnedHint', 'ofB', 'bothSetups']);
  for (const tool of JSON.parse(engine.tools())) {
    const names = JSON.parse(engine.describeSettings(tool)).settings.map(({ name }) => name);
    for (const name of comparing.bothSetups) assert.ok(names.includes(name), `${tool} has no setting ${name}`);
  }
});

test('oddsCard is quellstone-sim --card, the settings but the CV for the air combat, none for the bombardment', () => {
  // The query's own CV and runs are no part of the card, and neither are the bombardment's settings.
  const cases = [
    ['air', 'cv=5&runs=10&night=on&active-nf=on', 'night=on&active-nf=on'],
    ['air', '', ''],
    ['bomb', 'sf=25,0,3,5,9,12,15,20,22,25&fac=1,1,1,1,1,1,1,1,1,1&repair-cost=off', ''],
  ];
  for (const [tool, query, flags] of cases) {
    const native = JSON.parse(execFileSync(SIM, [tool, ...flagsOf(flags), '--card', '--json'], { encoding: 'utf8' }));
    const view = JSON.parse(engine.oddsCard(tool, query));
    assert.deepEqual(view.json, native, `${tool} ${query}`);
    assert.equal(view.rows.length, native.card.rows.length);
    for (const row of view.rows) assert.equal(row.length, view.columns.length);
    assert.equal(view.groups.reduce((sum, { span }) => sum + span, 0), view.columns.length);
    assert.match(view.foot.link, new RegExp(`^#${tool}\\?(.*&)?card=on$`));
  }
});

test('bestSplit is quellstone-sim --best-split, its progress told on the way up to 1', () => {
  const threeTargets = 'sf=10,10,10,0,0,0,0,0,0,0&fac=2,2,2,0,0,0,0,0,0,0&intercepted=0,0,1,0,0,0,0,0,0,0';
  const cases = [
    ['', null],
    [`${threeTargets}`, 'total:12'],
    ['repair-cost=off&fac=1,2,3,4,5,1,2,3,4,5&intercepted=0,0,0,0,0,1,1,1,1,1', 'points:6'],
    ['sf=3,3,3,3,3,0,0,0,0,5&fac=5,0,4,0,3,0,2,0,1,0&factory-destruction=off&seed=5', 'mean'],
  ];
  for (const [query, aim] of cases) {
    const fractions = [];
    const asked = aim === null ? query : `${query}&best-split=${aim}`;
    const view = JSON.parse(engine.bestSplit('bomb', asked, (done) => fractions.push(done)));
    const settings = flagsOf(query.replace(/&?seed=\d+/, ''));
    const native = JSON.parse(execFileSync(SIM, ['bomb', ...settings, '--best-split', ...(aim ? [aim] : []), '--json'], { encoding: 'utf8' }));
    assert.deepEqual(view.json, native.best_split, asked);
    assert.equal(view.problem, null);
    assert.deepEqual(view.rows.map(({ sf }) => sf), [...native.best_split.best, native.best_split.now].map(({ sf }) => sf.join(',')));
    assert.deepEqual(view.rows.map(({ now }) => now).at(-1), true);
    assert.equal(view.aim.chosen, aim === null || aim === 'mean' ? 'mean' : aim.split(':')[0]);
    assert.ok(fractions.length > 0 && fractions.at(-1) === 1, `${asked}: ${fractions}`);
    assert.ok(fractions.every((done, i) => done >= 0 && done <= 1 && (i === 0 || done >= fractions[i - 1])), `${fractions}`);
  }
  // Without a function to hear it, the same answer.
  assert.equal(engine.bestSplit('bomb', threeTargets, undefined), engine.bestSplit('bomb', threeTargets, () => {}));
  // What stops a search: told in quellstone-sim's words after its flag.
  for (const query of ['sf=0,0,0,0,0,0,0,0,0,0', 'fac=0,0,0,0,0,0,0,0,0,0']) {
    const view = JSON.parse(engine.bestSplit('bomb', query, undefined));
    const error = spawnSync(SIM, ['bomb', ...flagsOf(query), '--best-split'], { encoding: 'utf8' }).stderr.trim();
    assert.equal(`quellstone-sim bomb: --best-split: ${view.problem}`, error);
    assert.deepEqual(Object.keys(view), ['heading', 'problem']);
  }
  assert.equal(JSON.parse(engine.bestSplit('air', '', undefined)), null);
  assert.deepEqual(Object.keys(JSON.parse(engine.bestSplitTexts())), ['heading', 'searching', 'progress', 'cancel', 'cancelled']);
});

test('seriesSeed is the link\'s own seed, else the milliseconds since midnight UTC', () => {
  for (const [tool, query, seed] of [['air', 'seed=4711', 4711], ['bomb', 'runs=5&seed=0', 0], ['air', 'seed=4294967295', 4294967295]]) {
    assert.equal(JSON.parse(engine.seriesSeed(tool, query)), seed, query);
  }
  for (const query of ['', 'seed=x', 'cv=2']) {
    const now = Date.now() % 86_400_000;
    const seed = JSON.parse(engine.seriesSeed('air', query));
    assert.ok(Number.isInteger(seed) && seed >= 0 && seed < 86_400_000, query);
    assert.ok(Math.abs(seed - now) < 5_000 || Math.abs(seed - now) > 86_395_000, `${query}: ${seed} vs ${now}`);
  }
});

// The members of an interface of quellstone.d.ts, in its order: { name, params, returns } each.
function declaredMembers(name) {
  const declarations = readFileSync(join(ROOT, 'web/binding/quellstone.d.ts'), 'utf8');
  const body = declarations.match(new RegExp(`^export interface ${name}\\b[^{]*\\{\\n([\\s\\S]*?)^\\}`, 'm'));
  assert.ok(body, `quellstone.d.ts declares no interface ${name}`);
  return [...body[1].matchAll(/^ {2}(\w+)(?:\(([^)]*)\): (\w+)|: )/gm)].map(([, member, params, returns]) => ({ name: member, params, returns }));
}

test('the page\'s questions are the binding\'s list, as quellstone.d.ts declares them, each answering JSON', () => {
  const questions = JSON.parse(engine.questions());
  const declared = declaredMembers('Questions');
  assert.deepEqual(declared.map(({ name }) => name), questions);
  for (const { name, params, returns } of declared) {
    assert.match(params, /^tool: \w+, (query: (Game)?Query|text: string)$/, name);
    assert.equal(returns, 'string', name);
  }
  // Whatever the tool and the query, the worker hands on an answer that the page can parse.
  const { tool: game } = JSON.parse(engine.gameTexts());
  for (const tool of [...JSON.parse(engine.tools()), game, 'sea']) {
    for (const query of ['', 'cv=2&night=on&seed=5&show=AX2&vs.cv=-1', 'sf=1,2&seed=7&show=total:3&vs.repair-cost=off', '%zz=%FF',
      'log=air?ended=AX1,DC~bomb?destroyed=5,1&figure=my_raids.total&event=2&mine=active&ended=AC,DC', 'log=%FF~&event=x']) {
      for (const name of questions) assert.doesNotThrow(() => JSON.parse(engine[name](tool, query)), `${name}(${tool}, ${query})`);
    }
  }
  for (const { name } of declaredMembers('QuellstoneModule')) assert.equal(typeof engine[name], 'function', name);
});

test('the page\'s searches are the binding\'s list, as quellstone.d.ts declares them, each answering JSON', () => {
  const searches = JSON.parse(engine.searches());
  const declared = declaredMembers('Searches');
  assert.deepEqual(declared.map(({ name }) => name), searches);
  for (const { name, params, returns } of declared) {
    assert.match(params, /^tool: \w+, query: Query, progress: Progress$/, name);
    assert.equal(returns, 'string', name);
  }
  for (const tool of [...JSON.parse(engine.tools()), 'sea']) {
    for (const query of ['', 'best-split=total:99&seed=5', 'best-split=points:3&repair-cost=off', '%zz=%FF&best-split']) {
      for (const name of searches) assert.doesNotThrow(() => JSON.parse(engine[name](tool, query, undefined)), `${name}(${tool}, ${query})`);
    }
  }
});
// quellstone-sim luck's answer to a log on its standard input: { out, err, status }.
function nativeLuck(args, text) {
  try {
    return { out: execFileSync(SIM, ['luck', ...args, '-'], { encoding: 'utf8', input: text, stdio: 'pipe' }), err: '', status: 0 };
  } catch (error) {
    return { out: error.stdout, err: error.stderr, status: error.status };
  }
}

const GAME_LOG = [
  '# Tuesday',
  'air?cv=0&night=on&mine=active&ended=AX1,DC',
  'air?cv=2&active=fighter&mine=inactive&ended=AA,DX2',
  'bomb?sf=14,14,2,0,0,0,0,0,0,0&fac=2,2,2,0,0,0,0,0,0,0&intercepted=0,0,1,0,0,0,0,0,0,0&destroyed=5,1',
  'bomb?mine=targets&repair-cost=off&destroyed=8,3',
  '',
].join('\r\n');

test('the Game tool tells a log as quellstone-sim luck does, its JSON and its sentences', () => {
  const { tool } = JSON.parse(engine.gameTexts());
  const opened = JSON.parse(engine.openLog(tool, GAME_LOG));
  assert.deepEqual(opened.alert, []);
  const native = nativeLuck(['--json'], GAME_LOG);
  assert.equal(JSON.parse(native.out).luck.query, opened.query, 'the command line\'s query opens this very log');
  const view = JSON.parse(engine.luck(tool, opened.query));
  assert.equal(view.luck.json, native.out.replace(/\n$/, ''));
  assert.equal(view.query, opened.query);
  const people = nativeLuck([], GAME_LOG).out.split('\n');
  assert.equal(people[0], view.luck.figures.heading);
  const told = view.luck.figures.families.flatMap(({ heading, figures }) => [heading, ...figures.map(({ text }) => `  ${text}`)]);
  assert.deepEqual(told, people.slice(1, -1));
  // Saved, the log reads as the same game.
  assert.equal(JSON.parse(nativeLuck(['--json'], view.file).out).luck.query, opened.query);
  assert.deepEqual(view.luck.events.events.map(({ line }) => line), view.file.trimEnd().split('\n'));
});

test('a bad log is named as quellstone-sim luck names it, by its line in a file and by its event in a link', () => {
  const { tool } = JSON.parse(engine.gameTexts());
  for (const bad of ['air?cv=12&ended=AC,DC', 'air?active=bomber&inactive=bomber&ended=AX1,DC', 'bomb?destroyed=99,1', 'lost it', 'air?seed=4&ended=AC,DC']) {
    const text = `air?ended=AC,DC\n${bad}\n`;
    const native = nativeLuck([], text);
    assert.equal(native.status, 2, bad);
    const message = native.err.replace(/^quellstone-sim luck: /, '').replace(/\n$/, '');
    assert.deepEqual(JSON.parse(engine.openLog(tool, text)).alert, [message], bad);
    const link = `log=air?ended=AC,DC~${bad.replaceAll('&', ';')}`;
    const view = JSON.parse(engine.luck(tool, link));
    assert.deepEqual(view.alert, [message.replace(/^line 2:/, 'event 2:')], bad);
    assert.equal(view.luck, null);
  }
});

test('adding and removing an event change the log as the command line reads it', () => {
  const { tool } = JSON.parse(engine.gameTexts());
  const settings = JSON.parse(engine.readSettings('air', 'cv=3&night=on&runs=500')).query;
  const first = JSON.parse(engine.addToGame('air', `${settings}&mine=inactive&ended=AC,DX1`));
  assert.equal(first.event, 1);
  const raid = JSON.parse(engine.readSettings('bomb', 'fac=5,5,5,5,5,5,5,5,5,5')).query;
  const second = JSON.parse(engine.addToGame('bomb', `${raid}&mine=bombers&destroyed=9,4&${first.query}`));
  assert.equal(second.event, 2);
  const file = JSON.parse(engine.luck(tool, second.query)).file;
  assert.equal(JSON.parse(nativeLuck(['--json'], 'air?cv=3&night=on&mine=inactive&ended=AC,DX1\n'
    + 'bomb?fac=5,5,5,5,5,5,5,5,5,5&destroyed=9,4\n').out).luck.query, second.query);
  assert.equal(nativeLuck([], file).status, 0);
  assert.equal(JSON.parse(engine.removeFromGame(tool, `${second.query}&event=2`)).query, first.query);
  const impossible = JSON.parse(engine.addToGame('air', 'active=bomber&inactive=bomber&mine=active&ended=AX2,DC'));
  assert.deepEqual(impossible, { query: null, alert: ['ended: "AX2,DC" cannot happen with these settings; possible: AC,DC'], event: null });
});
