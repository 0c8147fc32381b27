// The odds chart's section: the exact chance of each air combat outcome
// across the combat values, one small line chart per side, the chosen value
// marked; in a comparison, the pinned setup A's curves under the setup's own,
// drawn thinner with open markers. The engine's chart view gives every word,
// value and text.
import { $, markup } from './dom.js';
import { chartPanel, panelGeometry, showLegend } from './chart-panel.js';

// One marker per outcome, in the engine's order of the outcomes.
const MARKERS = ['circle', 'square', 'triangle', 'diamond'];

const BOX = { width: 340, height: 230, left: 44, right: 8, top: 10, bottom: 46, titleRise: 8 };

// The section as the page shows the engine's views of the settings (see Drawings).
export function oddsChartSection(drawings) {
  const [section, legend, panels] = [$('chart'), $('chart-legend'), $('chart-panels')];
  return {
    question: 'oddsChart',
    show: (view) => {
      // The section's words, on display with it, whether or not it is drawn yet.
      $('chart-heading').textContent = view.heading;
      $('chart-hint').textContent = view.hint;
      return drawings.show(section, {
        // Empties the drawing while it waits to be drawn.
        clear: () => {
          legend.replaceChildren();
          panels.replaceChildren();
        },
        steps: () => render(legend, panels, view),
      });
    },
    hide: () => drawings.hide(section),
  };
}

// Draws the legend and both panels, a panel a step (see Drawings); they go
// on display together, at the last step. Nothing to keep: every update redraws.
function* render(legend, container, view) {
  const panels = [];
  for (const side of view.sides) {
    panels.push(panel(view, side));
    yield;
  }
  const outcomes = view.outcomes.map((label, index) => ({ swatch: swatchOf(MARKERS[index]), swatchClass: `series s${index}`, label }));
  // The two setups' curves, told apart by their lines and markers whatever the outcome's colour.
  const curves = (view.curves ?? []).map(({ key, label }) => ({ swatch: swatchOf('circle'), swatchClass: `series curve ${key}`, label }));
  showLegend(legend, [...outcomes, ...curves]);
  container.replaceChildren(...panels);
}

function swatchOf(marker) {
  return markup('line', { x1: 1, y1: 6, x2: 27, y2: 6 }) + markerShape(marker, 14, 6);
}

function panel(view, side) {
  const { points } = view;
  const geometry = panelGeometry(BOX, points.length);
  const { xOf, yOf } = geometry;
  const indexOf = (cv) => points.findIndex((point) => point.cv === cv);
  const chosenIndex = Math.max(0, indexOf(view.chosen));
  const chosen = markup('rect', { class: 'current', ...geometry.columnBox(chosenIndex) });
  const curves = (chancesOf, kind) => view.outcomes.map((label, index) => {
    const chanceAt = (point) => chancesOf(point)[side.key][index].chance;
    const line = markup('polyline', { points: points.map((point, i) => `${xOf(i)},${yOf(chanceAt(point))}`).join(' ') });
    const markers = points.map((point, i) => markerShape(MARKERS[index], xOf(i), yOf(chanceAt(point)), 2.5));
    return markup('g', { class: `series s${index} ${kind}`, 'aria-hidden': 'true' }, line + markers.join(''));
  }).join('');
  const series = (view.curves ? curves((point) => point.pinned, 'pinned') : '') + curves((point) => point, 'setup');
  return chartPanel({
    geometry,
    captionId: `chart-${side.key}-caption`,
    caption: side.caption,
    axes: {
      chanceTicks: view.chanceTicks,
      valueTicks: view.ticks.map(({ cv, text }) => ({ index: indexOf(cv), text })),
      title: view.axis,
    },
    plot: chosen + series,
    labels: points.map((point) => point.labels[side.key]),
    restingIndex: chosenIndex,
  });
}

function markerShape(kind, x, y, size = 3) {
  switch (kind) {
    case 'square': return markup('rect', { x: x - size, y: y - size, width: 2 * size, height: 2 * size });
    case 'triangle': return markup('polygon', { points: `${x},${y - size - 1} ${x - size - 1},${y + size} ${x + size + 1},${y + size}` });
    case 'diamond': return markup('polygon', { points: `${x},${y - size - 1} ${x + size + 1},${y} ${x},${y + size + 1} ${x - size - 1},${y}` });
    default: return markup('circle', { cx: x, cy: y, r: size });
  }
}
