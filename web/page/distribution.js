// The distribution's section: the bombardment's exact distribution, per
// figure a bar for each k of the chance that one run destroys at least k, the
// 10th to 90th percentile shaded and the median marked; under it a table of
// each figure's spread. With a series on display, the value selected offers
// the first run of it that destroyed at least that much. In a comparison,
// each of B's bars has A's beside it, open where B's is filled. The engine's
// view gives every word, value and text; this only draws them.
import { $, fromMarkup, markup } from './dom.js';
import { hashOf } from './address.js';
import { BAR_BOX, BAR_SHARE, chartPanel, panelGeometry, showLegend } from './chart-panel.js';
import { figuresTable, row, td, th } from './figures-table.js';
import { seedOf, shownRunOf, withRun } from './series.js';

// The value selected in each panel, by its key: it stays selected as the section is drawn again.
const selected = new Map();

const SWATCHES = {
  median: markup('line', { class: 'median-mark', x1: 14, y1: 0, x2: 14, y2: 12 }),
  spread: markup('rect', { class: 'spread', x: 2, y: 1, width: 24, height: 10 }),
  setup: markup('rect', { class: 'bar setup', x: 8, y: 1, width: 12, height: 10 }),
  pinned: markup('rect', { class: 'bar pinned', x: 8.5, y: 1.5, width: 11, height: 9 }),
};

// The section as the page shows the engine's views of the settings (see Drawings).
export function distributionSection(drawings) {
  const parts = {
    heading: $('distribution-heading'), hint: $('distribution-hint'), legend: $('distribution-legend'),
    panels: $('distribution-panels'), table: $('distribution-table'),
  };
  return {
    question: 'distributionChart',
    show: (view, address) => {
      // The section's words, on display with it, whether or not it is drawn yet.
      parts.heading.textContent = view.heading;
      parts.hint.textContent = view.hint;
      return drawings.show($('distribution'), {
        // Empties the drawing while it waits to be drawn.
        clear: () => {
          for (const part of [parts.legend, parts.panels, parts.table]) part.replaceChildren();
        },
        steps: () => render(parts, view, address),
      });
    },
    hide: () => drawings.hide($('distribution')),
  };
}

// A panel a step (see Drawings); all go on display together, at the last step.
function* render(parts, view, address) {
  const panels = [];
  for (const figure of view.panels) {
    panels.push(panel(view, figure, address));
    yield;
  }
  const marks = [...view.legend, ...(view.bars ?? [])];
  showLegend(parts.legend, marks.map(({ key, label }) => ({ swatch: SWATCHES[key], label })));
  parts.panels.replaceChildren(...panels);
  parts.table.replaceChildren(fromMarkup(spreadTable(view.table)));
}

// The value selected: the one whose first run the address shows, else the one
// selected before, else the median.
function panel(view, figure, address) {
  const { values } = figure;
  const shownIndex = values.findIndex(({ run }) => run.show === shownRunOf(address));
  if (shownIndex >= 0) selected.set(figure.key, shownIndex);
  const remembered = selected.get(figure.key);
  const selectedIndex = remembered < values.length ? remembered : figure.median;
  const offer = runOffer(values, address);
  const geometry = panelGeometry(BAR_BOX, values.length);
  const { step, plotHeight, xOf, yOf } = geometry;
  const spread = markup('rect', {
    class: 'spread', ...geometry.columnBox(figure.p10), width: (figure.p90 - figure.p10 + 1) * step,
  });
  // In a comparison A's bar takes the left half of the value's share, B's the right.
  const comparing = Boolean(view.bars);
  const width = comparing ? (BAR_SHARE * step) / 2 : BAR_SHARE * step;
  const bar = (kind, chance, left) => markup('rect', {
    class: `bar ${kind}`, x: left, y: yOf(chance), width, height: chance * plotHeight,
  });
  const bars = values.flatMap(({ k, atLeast, pinned }) => {
    const left = xOf(k) - (BAR_SHARE * step) / 2;
    if (!comparing) return [bar('setup', atLeast, left)];
    return [...(pinned === null ? [] : [bar('pinned', pinned, left)]), bar('setup', atLeast, left + width)];
  });
  const median = markup('line', {
    class: 'median-mark', 'aria-hidden': 'true', x1: xOf(figure.median), x2: xOf(figure.median),
    y1: BAR_BOX.top, y2: BAR_BOX.top + plotHeight,
  });
  const drawn = chartPanel({
    geometry,
    captionId: `distribution-${figure.key}-caption`,
    caption: figure.caption,
    axes: { chanceTicks: view.chanceTicks, valueTicks: figure.ticks.map(({ k, text }) => ({ index: k, text })), title: view.axis },
    backdrop: spread,
    plot: markup('g', { class: 'bars', 'aria-hidden': 'true' }, bars.join('')) + median,
    labels: values.map(({ label }) => label),
    restingIndex: selectedIndex,
    onSelect: (index) => {
      selected.set(figure.key, index);
      offer?.show(index);
    },
  });
  if (offer) {
    offer.show(selectedIndex);
    drawn.append(offer.element);
  }
  return drawn;
}

// The link to the first run of the address's series that destroyed at least
// the value selected; none without a series.
function runOffer(values, address) {
  if (seedOf(address) === null) return null;
  const element = fromMarkup(markup('p', { class: 'run-offer' }, markup('a', {}))).firstChild;
  const link = element.firstChild;
  return {
    element,
    show: (index) => {
      const { run } = values[index];
      link.href = hashOf(withRun(address, run.show));
      link.textContent = run.label;
    },
  };
}

// The figures across, the measures of their spread down.
function spreadTable({ caption, titles, rows }) {
  return figuresTable('spread-table', caption, row(titles.map((title) => th(title, { scope: 'col' }))),
    rows.map(([title, ...cells]) => row([th(title, { scope: 'row' }), ...cells.map((cell) => td(cell))])));
}
