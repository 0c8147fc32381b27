// The exact chance of each air combat outcome across the combat values, one
// small line chart per side. Drawn by hand: two dozen SVG elements need no library.
// The engine's chart gives the words, the values and the chances with their texts.

const SVG = 'http://www.w3.org/2000/svg';

// One marker per outcome, in the engine's order of the outcomes.
const MARKERS = ['circle', 'square', 'triangle', 'diamond'];

const BOX = { width: 340, height: 230, left: 44, right: 8, top: 10, bottom: 46 };
const PLOT_W = BOX.width - BOX.left - BOX.right;
const PLOT_H = BOX.height - BOX.top - BOX.bottom;
// Every third value from the lowest is labelled on the axis, and the highest.
const LABEL_EVERY = 3;

export function svgElement(tag, attributes = {}) {
  const node = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, String(value));
  return node;
}

function cvText(cv) {
  return cv > 0 ? `+${cv}` : String(cv);
}

function markerShape(kind, x, y, size = 3) {
  switch (kind) {
    case 'square': return svgElement('rect', { x: x - size, y: y - size, width: 2 * size, height: 2 * size });
    case 'triangle': return svgElement('polygon', { points: `${x},${y - size - 1} ${x - size - 1},${y + size} ${x + size + 1},${y + size}` });
    case 'diamond': return svgElement('polygon', { points: `${x},${y - size - 1} ${x + size + 1},${y} ${x},${y + size + 1} ${x - size - 1},${y}` });
    default: return svgElement('circle', { cx: x, cy: y, r: size });
  }
}

function renderLegend(list, outcomes) {
  list.replaceChildren(...outcomes.map((label, index) => {
    const item = document.createElement('li');
    const swatch = svgElement('svg', { width: 28, height: 12, viewBox: '0 0 28 12', 'aria-hidden': 'true', class: `series s${index}` });
    swatch.append(svgElement('line', { x1: 1, y1: 6, x2: 27, y2: 6 }), markerShape(MARKERS[index], 14, 6));
    item.append(swatch, document.createTextNode(label));
    return item;
  }));
}

// Draws the legend and both panels, a panel a step (see drawInSteps); they go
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

function panel(chart, side) {
  const { points, chosen } = chart;
  const figure = document.createElement('figure');
  figure.className = 'chart-panel';
  const captionId = `chart-${side.key}-caption`;
  const caption = document.createElement('figcaption');
  caption.id = captionId;
  caption.textContent = side.caption;
  const readout = document.createElement('p');
  readout.className = 'readout';
  // The drawing is no tab stop of its own (Chromium makes it one otherwise); its combat values are.
  const svg = svgElement('svg', { viewBox: `0 0 ${BOX.width} ${BOX.height}`, role: 'group', 'aria-labelledby': captionId, tabindex: -1 });
  const step = PLOT_W / points.length;
  const xOf = (index) => BOX.left + (index + 0.5) * step;
  const yOf = (chance) => BOX.top + (1 - chance) * PLOT_H;
  drawAxes(svg, chart, xOf, yOf);
  const currentIndex = Math.max(0, points.findIndex((point) => point.cv === chosen));
  svg.append(svgElement('rect', {
    class: 'current', x: xOf(currentIndex) - step / 2, y: BOX.top, width: step, height: PLOT_H,
  }));
  chart.outcomes.forEach((label, index) => {
    const chanceAt = (point) => point[side.key][index].chance;
    const group = svgElement('g', { class: `series s${index}`, 'aria-hidden': 'true' });
    group.append(svgElement('polyline', {
      points: points.map((point, i) => `${xOf(i)},${yOf(chanceAt(point))}`).join(' '),
    }));
    points.forEach((point, i) => group.append(markerShape(MARKERS[index], xOf(i), yOf(chanceAt(point)), 2.5)));
    svg.append(group);
  });
  const describe = (point) => `${chart.valueName} ${cvText(point.cv)}${point.cv === chosen ? ' (chosen)' : ''}: ${chart.outcomes
    .map((label, index) => `${label} ${point[side.key][index].text}`).join(', ')}`;
  const columns = points.map((point, i) => svgElement('rect', {
    class: 'column', x: xOf(i) - step / 2, y: BOX.top, width: step, height: PLOT_H,
    tabindex: i === currentIndex ? 0 : -1, role: 'img', 'aria-label': describe(point),
  }));
  svg.append(...columns);
  followPointerAndFocus(svg, columns, readout, (i) => describe(points[i]), currentIndex);
  figure.append(caption, svg, readout);
  return figure;
}

// The readout tells the column under the pointer, else the one with the focus,
// else the resting one.
export function followPointerAndFocus(svg, columns, readout, describe, restingIndex) {
  const show = (index) => {
    columns.forEach((column, i) => column.classList.toggle('active', i === index));
    readout.textContent = describe(index);
  };
  columns.forEach((column, i) => {
    column.addEventListener('pointerenter', () => show(i));
    column.addEventListener('focus', () => show(i));
  });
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

function drawAxes(svg, { points, axis }, xOf, yOf) {
  const axes = svgElement('g', { class: 'axes', 'aria-hidden': 'true' });
  for (const chance of [0, 0.25, 0.5, 0.75, 1]) {
    const y = yOf(chance);
    axes.append(svgElement('line', { class: 'grid', x1: BOX.left, x2: BOX.width - BOX.right, y1: y, y2: y }));
    const label = svgElement('text', { x: BOX.left - 4, y: y + 4, 'text-anchor': 'end' });
    label.textContent = `${chance * 100} %`;
    axes.append(label);
  }
  points.forEach((point, i) => {
    if (i % LABEL_EVERY !== 0 && i !== points.length - 1) return;
    const label = svgElement('text', { x: xOf(i), y: BOX.top + PLOT_H + 16, 'text-anchor': 'middle' });
    label.textContent = cvText(point.cv);
    axes.append(label);
  });
  const title = svgElement('text', { x: BOX.left + PLOT_W / 2, y: BOX.height - 8, 'text-anchor': 'middle' });
  title.textContent = axis;
  axes.append(title);
  svg.append(axes);
}
