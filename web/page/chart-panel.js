// A panel of either chart, the odds across the combat values or the
// distribution of a run's figures: a caption, a drawing with its axes and a
// column for each value, which the pointer and the keyboard's focus read out
// under the drawing; and a chart's legend. Drawn by hand: a few dozen SVG
// elements need no library. Every word and text comes from the engine's view.
import { escaped, fromMarkup, markup, moveFocus } from './dom.js';

// A bar chart's panel (the distribution's, the game's): its box, and the share of a value's width that its bar takes.
export const BAR_BOX = { width: 340, height: 200, left: 44, right: 8, top: 10, bottom: 40, titleRise: 6 };
export const BAR_SHARE = 0.7;

// Where a panel's values stand in its box: count values side by side, each a
// column of the plot's height, a chance from 0 at the foot of the plot to
// highest (1 unless told) at its top.
// box: { width, height, left, right, top, bottom, titleRise }, the plot's margins inside it.
export function panelGeometry(box, count, highest = 1) {
  const plotHeight = box.height - box.top - box.bottom;
  const step = (box.width - box.left - box.right) / count;
  const xOf = (index) => box.left + (index + 0.5) * step;
  return {
    box, step, plotHeight, xOf,
    yOf: (chance) => box.top + (1 - chance / highest) * plotHeight,
    // The rectangle of a value's column.
    columnBox: (index) => ({ x: xOf(index) - step / 2, y: box.top, width: step, height: plotHeight }),
  };
}

// backdrop and plot: markup under and over the axes' grid; axes: { chanceTicks: [{ chance, text }],
// valueTicks: [{ index, text }], title }; labels: each value's words, read out and told to
// screen readers; restingIndex: the value read out when no other is pointed at or focused.
// With onSelect(index), the value last focused is the one selected, and the one
// read out at rest, until another is; the panel starts with restingIndex selected.
export function chartPanel({ geometry, captionId, caption, axes, backdrop = '', plot, labels, restingIndex, onSelect }) {
  const columns = labels.map((label, index) => markup('rect', {
    class: 'column', ...geometry.columnBox(index), tabindex: index === restingIndex ? 0 : -1, role: 'img', 'aria-label': label,
  }));
  const { box } = geometry;
  // The drawing is no tab stop of its own (Chromium makes it one otherwise); its columns are.
  const svg = markup('svg', { viewBox: `0 0 ${box.width} ${box.height}`, role: 'group', 'aria-labelledby': captionId, tabindex: -1 },
    backdrop + axesMarkup(geometry, axes) + plot + columns.join(''));
  const figure = fromMarkup(markup('figure', { class: 'chart-panel' },
    markup('figcaption', { id: captionId }, escaped(caption)) + svg + markup('p', { class: 'readout' }))).firstChild;
  followPointerAndFocus(figure.querySelector('svg'), figure.querySelector('.readout'), labels, restingIndex, onSelect);
  return figure;
}

// items: [{ swatch, swatchClass, label }]: a mark's markup in a small drawing of its own, and its words.
export function showLegend(list, items) {
  list.replaceChildren(fromMarkup(items.map(({ swatch, swatchClass, label }) => markup('li', {}, markup('svg', {
    width: 28, height: 12, viewBox: '0 0 28 12', 'aria-hidden': 'true', ...(swatchClass ? { class: swatchClass } : {}),
  }, swatch) + escaped(label))).join('')));
}

// A grid line and its label at each chance, the values' labels under the
// plot, and the axis' title under those.
function axesMarkup({ box, xOf, yOf }, { chanceTicks, valueTicks, title }) {
  const text = (attributes, words) => markup('text', attributes, escaped(words));
  const grid = chanceTicks.map(({ chance, text: words }) => {
    const y = yOf(chance);
    return markup('line', { class: 'grid', x1: box.left, x2: box.width - box.right, y1: y, y2: y })
      + text({ x: box.left - 4, y: y + 4, 'text-anchor': 'end' }, words);
  });
  const labels = valueTicks.map(({ index, text: words }) => text({ x: xOf(index), y: yOf(0) + 16, 'text-anchor': 'middle' }, words));
  const titleX = (box.left + box.width - box.right) / 2;
  return markup('g', { class: 'axes', 'aria-hidden': 'true' },
    grid.join('') + labels.join('') + text({ x: titleX, y: box.height - box.titleRise, 'text-anchor': 'middle' }, title));
}

// The readout tells the column under the pointer, else the one with the focus,
// else the resting one. The drawing listens for all of its columns.
function followPointerAndFocus(svg, readout, labels, firstResting, onSelect) {
  const columns = [...svg.querySelectorAll('.column')];
  let restingIndex = firstResting;
  const show = (index) => {
    columns.forEach((column, i) => column.classList.toggle('active', i === index));
    readout.textContent = labels[index];
  };
  const showTarget = (event) => {
    const index = columns.indexOf(event.target);
    if (index >= 0) show(index);
  };
  svg.addEventListener('pointerover', showTarget);
  svg.addEventListener('focusin', (event) => {
    showTarget(event);
    const index = columns.indexOf(event.target);
    if (!onSelect || index < 0 || index === restingIndex) return;
    // A click focuses a column as the arrow keys do: it becomes the chart's tab stop.
    columns[restingIndex].setAttribute('tabindex', '-1');
    event.target.setAttribute('tabindex', '0');
    restingIndex = index;
    onSelect(index);
  });
  svg.addEventListener('pointerleave', () => {
    const focused = columns.indexOf(document.activeElement);
    show(focused >= 0 ? focused : restingIndex);
  });
  svg.addEventListener('focusout', (event) => {
    if (!svg.contains(event.relatedTarget)) show(restingIndex);
  });
  svg.addEventListener('keydown', (event) => moveFocus(event, columns, STEPS));
  show(restingIndex);
}

// One tab stop per chart; the arrow keys, Home and End move along the values.
const STEPS = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1 };
