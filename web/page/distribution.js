// The bombardment's exact distribution: per figure a bar for each k of the
// chance that one run destroys at least k, the 10th to 90th percentile shaded
// and the median marked; under it a table of each figure's spread. The
// engine's view gives every word, value and text; this only draws them.
import { element } from './dom.js';
import { followPointerAndFocus, svgElement } from './chart.js';

const BOX = { width: 340, height: 200, left: 44, right: 8, top: 10, bottom: 40 };
const PLOT_W = BOX.width - BOX.left - BOX.right;
const PLOT_H = BOX.height - BOX.top - BOX.bottom;
const BAR_SHARE = 0.7;  // of a value's width

// parts: { heading, hint, legend, panels, table } elements of the page.
// A panel a step (see drawInSteps); all go on display together, at the last step.
export function* renderDistribution(parts, view) {
  const panels = [];
  for (const figure of view.panels) {
    panels.push(panel(view, figure));
    yield;
  }
  parts.heading.textContent = view.heading;
  parts.hint.textContent = view.hint;
  parts.legend.replaceChildren(...view.legend.map(legendItem));
  parts.panels.replaceChildren(...panels);
  parts.table.replaceChildren(spreadTable(view.table));
}

function legendItem({ key, label }) {
  const swatch = svgElement('svg', { width: 28, height: 12, viewBox: '0 0 28 12', 'aria-hidden': 'true' });
  swatch.append(key === 'median'
    ? svgElement('line', { class: 'median-mark', x1: 14, y1: 0, x2: 14, y2: 12 })
    : svgElement('rect', { class: 'spread', x: 2, y: 1, width: 24, height: 10 }));
  const item = element('li');
  item.append(swatch, document.createTextNode(label));
  return item;
}

function panel(view, figure) {
  const { values } = figure;
  const captionId = `distribution-${figure.key}-caption`;
  const caption = element('figcaption', { id: captionId }, figure.caption);
  const readout = element('p', { class: 'readout' });
  const svg = svgElement('svg', { viewBox: `0 0 ${BOX.width} ${BOX.height}`, role: 'group', 'aria-labelledby': captionId, tabindex: -1 });
  const step = PLOT_W / values.length;
  const xOf = (k) => BOX.left + (k + 0.5) * step;
  const yOf = (chance) => BOX.top + (1 - chance) * PLOT_H;
  svg.append(svgElement('rect', {
    class: 'spread', x: xOf(figure.p10) - step / 2, y: BOX.top, width: (figure.p90 - figure.p10 + 1) * step, height: PLOT_H,
  }));
  drawAxes(svg, view, figure, xOf, yOf);
  const bars = svgElement('g', { class: 'bars', 'aria-hidden': 'true' });
  bars.append(...values.map(({ k, atLeast }) => svgElement('rect', {
    x: xOf(k) - (BAR_SHARE * step) / 2, y: yOf(atLeast), width: BAR_SHARE * step, height: atLeast * PLOT_H,
  })));
  svg.append(bars, svgElement('line', {
    class: 'median-mark', 'aria-hidden': 'true', x1: xOf(figure.median), x2: xOf(figure.median), y1: BOX.top, y2: BOX.top + PLOT_H,
  }));
  const columns = values.map(({ k, label }) => svgElement('rect', {
    class: 'column', x: xOf(k) - step / 2, y: BOX.top, width: step, height: PLOT_H,
    tabindex: k === figure.median ? 0 : -1, role: 'img', 'aria-label': label,
  }));
  svg.append(...columns);
  followPointerAndFocus(svg, columns, readout, (i) => values[i].label, figure.median);
  const shown = element('figure', { class: 'chart-panel' });
  shown.append(caption, svg, readout);
  return shown;
}

function drawAxes(svg, view, figure, xOf, yOf) {
  const axes = svgElement('g', { class: 'axes', 'aria-hidden': 'true' });
  for (const { chance, text } of view.chanceTicks) {
    const y = yOf(chance);
    axes.append(svgElement('line', { class: 'grid', x1: BOX.left, x2: BOX.width - BOX.right, y1: y, y2: y }));
    const label = svgElement('text', { x: BOX.left - 4, y: y + 4, 'text-anchor': 'end' });
    label.textContent = text;
    axes.append(label);
  }
  for (const { k, text } of figure.ticks) {
    const label = svgElement('text', { x: xOf(k), y: BOX.top + PLOT_H + 16, 'text-anchor': 'middle' });
    label.textContent = text;
    axes.append(label);
  }
  const title = svgElement('text', { x: BOX.left + PLOT_W / 2, y: BOX.height - 6, 'text-anchor': 'middle' });
  title.textContent = view.axis;
  axes.append(title);
  svg.append(axes);
}

// The figures across, the measures of their spread down.
function spreadTable({ caption, titles, rows }) {
  const table = element('table', { class: 'figures spread-table' });
  table.append(element('caption', {}, caption));
  const head = table.appendChild(element('thead')).appendChild(element('tr'));
  head.append(...titles.map((title) => element('th', { scope: 'col' }, title)));
  const body = table.appendChild(element('tbody'));
  for (const [title, ...cells] of rows) {
    const line = body.appendChild(element('tr'));
    line.append(element('th', { scope: 'row' }, title), ...cells.map((cell) => element('td', {}, cell)));
  }
  return table;
}
