// The exact chance of each air combat outcome across the combat values, one
// small line chart per side. Drawn by hand: a few dozen SVG elements need no library.
// The engine's chart gives the words, the values and the chances with their texts.
import { escaped, fromMarkup, markup } from './dom.js';

// One marker per outcome, in the engine's order of the outcomes.
const MARKERS = ['circle', 'square', 'triangle', 'diamond'];

const BOX = { width: 340, height: 230, left: 44, right: 8, top: 10, bottom: 46, titleRise: 8 };
const PLOT_W = BOX.width - BOX.left - BOX.right;
const PLOT_H = BOX.height - BOX.top - BOX.bottom;
// Every third value from the lowest is labelled on the axis, and the highest.
const LABEL_EVERY = 3;

function cvText(cv) {
  return cv > 0 ? `+${cv}` : String(cv);
}

function markerShape(kind, x, y, size = 3) {
  switch (kind) {
    case 'square': return markup('rect', { x: x - size, y: y - size, width: 2 * size, height: 2 * size });
    case 'triangle': return markup('polygon', { points: `${x},${y - size - 1} ${x - size - 1},${y + size} ${x + size + 1},${y + size}` });
    case 'diamond': return markup('polygon', { points: `${x},${y - size - 1} ${x + size + 1},${y} ${x},${y + size + 1} ${x - size - 1},${y}` });
    default: return markup('circle', { cx: x, cy: y, r: size });
  }
}

function renderLegend(list, outcomes) {
  list.replaceChildren(fromMarkup(outcomes.map((label, index) => markup('li', {}, markup(
    'svg', { width: 28, height: 12, viewBox: '0 0 28 12', 'aria-hidden': 'true', class: `series s${index}` },
    markup('line', { x1: 1, y1: 6, x2: 27, y2: 6 }) + markerShape(MARKERS[index], 14, 6),
  ) + escaped(label))).join('')));
}

// Draws the legend and both panels, a panel a step (see Drawings); they go
// on display together, at the last step. Nothing to keep: every update redraws.
export function* renderChart(legend, container, chart) {
  const panels = [];
  for (const side of chart.sides) {
    panels.push(panel(chart, side));
    yield;
  }
  renderLegend(legend, chart.outcomes);
  container.replaceChildren(...panels);
}

// Empties the drawing while it waits to be drawn (see Drawings).
export function clearChart(legend, container) {
  legend.replaceChildren();
  container.replaceChildren();
}

function panel(chart, side) {
  const { points, chosen } = chart;
  const captionId = `chart-${side.key}-caption`;
  const step = PLOT_W / points.length;
  const xOf = (index) => BOX.left + (index + 0.5) * step;
  const yOf = (chance) => BOX.top + (1 - chance) * PLOT_H;
  const currentIndex = Math.max(0, points.findIndex((point) => point.cv === chosen));
  const current = markup('rect', {
    class: 'current', x: xOf(currentIndex) - step / 2, y: BOX.top, width: step, height: PLOT_H,
  });
  const series = chart.outcomes.map((label, index) => {
    const chanceAt = (point) => point[side.key][index].chance;
    const line = markup('polyline', { points: points.map((point, i) => `${xOf(i)},${yOf(chanceAt(point))}`).join(' ') });
    const markers = points.map((point, i) => markerShape(MARKERS[index], xOf(i), yOf(chanceAt(point)), 2.5));
    return markup('g', { class: `series s${index}`, 'aria-hidden': 'true' }, line + markers.join(''));
  });
  const describe = (point) => `${chart.valueName} ${cvText(point.cv)}${point.cv === chosen ? ' (chosen)' : ''}: ${chart.outcomes
    .map((label, index) => `${label} ${point[side.key][index].text}`).join(', ')}`;
  const columns = points.map((point, i) => markup('rect', {
    class: 'column', x: xOf(i) - step / 2, y: BOX.top, width: step, height: PLOT_H,
    tabindex: i === currentIndex ? 0 : -1, role: 'img', 'aria-label': describe(point),
  }));
  return chartPanel({
    box: BOX, captionId, caption: side.caption, plot: axes(chart, xOf, yOf) + current + series.join('') + columns.join(''),
    describe: (i) => describe(points[i]), restingIndex: currentIndex,
  });
}

// A panel of either kind of chart: its caption, its drawing (the plot's
// markup in a box of the given size) and the readout under the drawing.
export function chartPanel({ box, captionId, caption, plot, describe, restingIndex }) {
  // The drawing is no tab stop of its own (Chromium makes it one otherwise); its columns are.
  const svg = markup('svg', { viewBox: `0 0 ${box.width} ${box.height}`, role: 'group', 'aria-labelledby': captionId, tabindex: -1 }, plot);
  const figure = fromMarkup(markup('figure', { class: 'chart-panel' },
    markup('figcaption', { id: captionId }, escaped(caption)) + svg + markup('p', { class: 'readout' }))).firstChild;
  followPointerAndFocus(figure.querySelector('svg'), figure.querySelector('.readout'), describe, restingIndex);
  return figure;
}

// The readout tells the column under the pointer, else the one with the focus,
// else the resting one. The drawing listens for all of its columns.
function followPointerAndFocus(svg, readout, describe, restingIndex) {
  const columns = [...svg.querySelectorAll('.column')];
  const show = (index) => {
    columns.forEach((column, i) => column.classList.toggle('active', i === index));
    readout.textContent = describe(index);
  };
  const showTarget = (event) => {
    const index = columns.indexOf(event.target);
    if (index >= 0) show(index);
  };
  svg.addEventListener('pointerover', showTarget);
  svg.addEventListener('focusin', showTarget);
  svg.addEventListener('pointerleave', () => {
    const focused = columns.indexOf(document.activeElement);
    show(focused >= 0 ? focused : restingIndex);
  });
  svg.addEventListener('focusout', (event) => {
    if (!svg.contains(event.relatedTarget)) show(restingIndex);
  });
  svg.addEventListener('keydown', (event) => moveFocus(event, columns));
  show(restingIndex);
}

// One tab stop per chart; the arrow keys, Home and End move along the combat values.
function moveFocus(event, columns) {
  const from = columns.indexOf(document.activeElement);
  if (from < 0) return;
  const last = columns.length - 1;
  const targets = { ArrowLeft: from - 1, ArrowDown: from - 1, ArrowRight: from + 1, ArrowUp: from + 1, Home: 0, End: last };
  if (!(event.key in targets)) return;
  event.preventDefault();
  const to = Math.min(last, Math.max(0, targets[event.key]));
  columns[from].setAttribute('tabindex', '-1');
  columns[to].setAttribute('tabindex', '0');
  columns[to].focus();
}

function axes({ points, axis }, xOf, yOf) {
  const chances = [0, 0.25, 0.5, 0.75, 1].map((chance) => ({ chance, text: `${chance * 100} %` }));
  const values = points.flatMap((point, i) => (i % LABEL_EVERY === 0 || i === points.length - 1
    ? [{ x: xOf(i), text: cvText(point.cv) }] : []));
  return axesMarkup(BOX, yOf, chances, values, axis);
}

// The axes of a panel: a grid line and its label at each chance, the values'
// labels under the plot, and the axis' title under those.
export function axesMarkup(box, yOf, chances, values, title) {
  const text = (attributes, words) => markup('text', attributes, escaped(words));
  const grid = chances.map(({ chance, text: words }) => {
    const y = yOf(chance);
    return markup('line', { class: 'grid', x1: box.left, x2: box.width - box.right, y1: y, y2: y })
      + text({ x: box.left - 4, y: y + 4, 'text-anchor': 'end' }, words);
  });
  const labels = values.map(({ x, text: words }) => text({ x, y: yOf(0) + 16, 'text-anchor': 'middle' }, words));
  const titleX = (box.left + box.width - box.right) / 2;
  return markup('g', { class: 'axes', 'aria-hidden': 'true' },
    grid.join('') + labels.join('') + text({ x: titleX, y: box.height - box.titleRise, 'text-anchor': 'middle' }, title));
}
