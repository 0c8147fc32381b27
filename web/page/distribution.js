// The bombardment's exact distribution: per figure a bar for each k of the
// chance that one run destroys at least k, the 10th to 90th percentile shaded
// and the median marked; under it a table of each figure's spread. The
// engine's view gives every word, value and text; this only draws them.
import { escaped, fromMarkup, markup } from './dom.js';
import { axesMarkup, chartPanel } from './chart.js';
import { figuresTable, row, td, th } from './figures-table.js';

const BOX = { width: 340, height: 200, left: 44, right: 8, top: 10, bottom: 40, titleRise: 6 };
const PLOT_W = BOX.width - BOX.left - BOX.right;
const PLOT_H = BOX.height - BOX.top - BOX.bottom;
const BAR_SHARE = 0.7;  // of a value's width

// parts: { heading, hint, legend, panels, table } elements of the page.
// The section's words, on display with it, whether or not it is drawn yet.
export function labelDistribution(parts, view) {
  parts.heading.textContent = view.heading;
  parts.hint.textContent = view.hint;
}

// Empties the drawing while it waits to be drawn (see Drawings).
export function clearDistribution(parts) {
  for (const part of [parts.legend, parts.panels, parts.table]) part.replaceChildren();
}

// A panel a step (see Drawings); all go on display together, at the last step.
export function* renderDistribution(parts, view) {
  const panels = [];
  for (const figure of view.panels) {
    panels.push(panel(view, figure));
    yield;
  }
  parts.legend.replaceChildren(fromMarkup(view.legend.map(legendItem).join('')));
  parts.panels.replaceChildren(...panels);
  parts.table.replaceChildren(fromMarkup(spreadTable(view.table)));
}

function legendItem({ key, label }) {
  const swatch = markup('svg', { width: 28, height: 12, viewBox: '0 0 28 12', 'aria-hidden': 'true' }, key === 'median'
    ? markup('line', { class: 'median-mark', x1: 14, y1: 0, x2: 14, y2: 12 })
    : markup('rect', { class: 'spread', x: 2, y: 1, width: 24, height: 10 }));
  return markup('li', {}, swatch + escaped(label));
}

function panel(view, figure) {
  const { values } = figure;
  const captionId = `distribution-${figure.key}-caption`;
  const step = PLOT_W / values.length;
  const xOf = (k) => BOX.left + (k + 0.5) * step;
  const yOf = (chance) => BOX.top + (1 - chance) * PLOT_H;
  const spread = markup('rect', {
    class: 'spread', x: xOf(figure.p10) - step / 2, y: BOX.top, width: (figure.p90 - figure.p10 + 1) * step, height: PLOT_H,
  });
  const bars = values.map(({ k, atLeast }) => markup('rect', {
    x: xOf(k) - (BAR_SHARE * step) / 2, y: yOf(atLeast), width: BAR_SHARE * step, height: atLeast * PLOT_H,
  }));
  const median = markup('line', {
    class: 'median-mark', 'aria-hidden': 'true', x1: xOf(figure.median), x2: xOf(figure.median), y1: BOX.top, y2: BOX.top + PLOT_H,
  });
  const columns = values.map(({ k, label }) => markup('rect', {
    class: 'column', x: xOf(k) - step / 2, y: BOX.top, width: step, height: PLOT_H,
    tabindex: k === figure.median ? 0 : -1, role: 'img', 'aria-label': label,
  }));
  return chartPanel({
    box: BOX, captionId, caption: figure.caption,
    plot: spread + axes(view, figure, xOf, yOf) + markup('g', { class: 'bars', 'aria-hidden': 'true' }, bars.join(''))
      + median + columns.join(''),
    describe: (i) => values[i].label, restingIndex: figure.median,
  });
}

function axes(view, figure, xOf, yOf) {
  return axesMarkup(BOX, yOf, view.chanceTicks, figure.ticks.map(({ k, text }) => ({ x: xOf(k), text })), view.axis);
}

// The figures across, the measures of their spread down.
function spreadTable({ caption, titles, rows }) {
  return figuresTable('spread-table', caption, row(titles.map((title) => th(title, { scope: 'col' }))),
    rows.map(([title, ...cells]) => row([th(title, { scope: 'row' }), ...cells.map((cell) => td(cell))])));
}
