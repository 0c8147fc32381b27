// What would change the odds: every one-step change of the settings shown,
// worked out exactly by the engine, without a series: the figures now, then
// each change's difference from them, with the air combat's key to its
// figures' names above them and the changes that make no difference in one
// line under them. A change's button makes it, as a change of the form would;
// the keyboard's focus then goes to the button in the same place of the new
// list, so that a change can be made again and again. The list is one tab
// stop, the arrow keys move along it. Each figure's heading orders the list
// by it, the greatest change first, and the changes' heading puts it back in
// its own order: the engine orders it, and the address holds the order as
// its own parameter. The headings are one tab stop too. Its data-json is
// quellstone-sim's "what_if" array.
import { $, escaped, fromMarkup, markup, moveFocus } from './dom.js';
import { ownParam, queryWith, withParams } from './address.js';
import { row, td, th } from './figures-table.js';
import { cellOf, columnHead, lineHead, lineOf, wrappingTable } from './wrapping-table.js';

// The figure that orders the list, by its name: "AX", "points".
const ORDER = ownParam('by', { kept: true });
// Figures few enough to stand beside a change's words on a phone.
const FEW_FIGURES = 4;

// The address with the list ordered by the figure, or in its own order for null.
export function withOrder(address, order) {
  return withParams(address, { [ORDER]: order });
}

// apply(tool, settings): makes the change of the settings, { name: value words }, to the tool's;
// order(name): orders the list by the figure of the name, or puts it in its own order for null.
export function whatIfSection(drawings, apply, order) {
  const [section, table] = [$('what-if'), $('what-if-table')];
  // The tool of the list on display, and the place of the button whose change was made.
  let shownTool = null;
  let madeIndex = null;
  table.addEventListener('click', (event) => {
    const change = event.target.closest('button[data-parameter]');
    if (change) {
      madeIndex = Number(change.dataset.index);
      apply(shownTool, { [change.dataset.parameter]: change.dataset.value });
      return;
    }
    const heading = event.target.closest('button[data-order]');
    if (heading) order(heading.dataset.order === '' ? null : heading.dataset.order);
  });
  table.addEventListener('keydown', (event) => {
    const { order: heading } = event.target.dataset;
    if (heading === undefined) moveFocus(event, [...table.querySelectorAll('button[data-parameter]')], CHANGE_STEPS);
    else moveFocus(event, [...table.querySelectorAll('button[data-order]')], HEADING_STEPS);
  });
  return {
    question: 'whatIf',
    // The list follows the settings alone, and its order.
    query: (address) => queryWith(address, [ORDER]),
    show: (view, { tool }) => {
      shownTool = tool;
      // The section's words and figures, on display with it, whether or not it is drawn yet.
      $('what-if-heading').textContent = view.heading;
      $('what-if-hint').textContent = view.hint;
      $('what-if-apply-hint').textContent = view.applyHint;
      return drawings.update(section, {
        json: JSON.stringify(view.json),
        clear: () => table.replaceChildren(),
        steps: function* drawn() {
          table.replaceChildren(fromMarkup(sectionMarkup(view, keptFocus(table, madeIndex))));
          table.querySelector('[data-focus]')?.focus();
          madeIndex = null;
          yield;
        },
      });
    },
    hide: () => drawings.hide(section),
  };
}

// The changes' buttons are one tab stop: the up and down arrows, Home and End move the focus along them;
// the headings' buttons are another, along which the left and right arrows move.
const CHANGE_STEPS = { ArrowUp: -1, ArrowDown: 1 };
const HEADING_STEPS = { ArrowLeft: -1, ArrowRight: 1 };

// The focus stays in its place as the list is drawn anew: on a heading's
// button, on a change's, or where the change just made was, if the list was
// emptied meanwhile. { order } or { index }, or null where it is elsewhere.
function keptFocus(table, madeIndex) {
  const focused = document.activeElement;
  if (table.contains(focused)) {
    return focused.dataset.order === undefined ? { index: Number(focused.dataset.index) } : { order: focused.dataset.order };
  }
  return focused === document.body && madeIndex !== null ? { index: madeIndex } : null;
}

function sectionMarkup(view, focus) {
  return keyMarkup(view.key) + listMarkup(view, focus)
    + (view.noDifference === null ? '' : markup('p', { class: 'what-if-none' }, escaped(view.noDifference)));
}

// The names of the figures, a line per outcome with its words last, at the list's head.
function keyMarkup(key) {
  if (key === null) return '';
  const head = row(key.titles.map((title) => th(title, { scope: 'col' })));
  const lines = key.rows.map((cells) => row(cells.map((cell, index) => (index === cells.length - 1
    ? th(cell, { scope: 'row' }) : td(cell)))));
  return markup('table', { class: 'what-if-key' }, markup('thead', {}, head) + markup('tbody', {}, lines.join('')));
}

// Each heading is a button that orders the list: the changes' own puts it in
// its own order. The heading of the order, or else the changes', is the tab stop.
function headMarkup(view, focus) {
  const tabStop = view.order ?? '';
  const button = (order, label, content) => markup('button', {
    type: 'button', class: 'order', 'data-order': order, 'aria-label': label, tabindex: order === tabStop ? 0 : -1,
    ...(focus?.order === order ? { 'data-focus': '' } : {}),
  }, content);
  const figureHead = ({ key, title, description, orderLabel }) => {
    const name = title === description ? escaped(title) : markup('abbr', { title: description }, escaped(title));
    if (orderLabel === null) return columnHead(name);
    return columnHead(button(key, orderLabel, name), key === view.order ? { 'aria-sort': 'descending' } : {});
  };
  return lineOf([columnHead(button('', view.listOrder, escaped(view.changeTitle))), ...view.columns.map(figureHead)]);
}

function listMarkup(view, focus) {
  // The change whose button is the list's tab stop, the last where there are fewer.
  const tabStop = Math.min(focus?.index ?? 0, view.rows.length - 1);
  const focusIndex = focus?.index === undefined ? null : tabStop;
  const now = lineOf([lineHead(escaped(view.now.label)), ...view.now.cells.map((cell) => cellOf(escaped(cell)))], { class: 'now' });
  const lines = view.rows.map(({ label, apply, parameter, value, cells }, index) => lineOf([
    lineHead(markup('button', {
      type: 'button', class: 'change', tabindex: index === tabStop ? 0 : -1, 'aria-label': apply,
      'aria-describedby': 'what-if-apply-hint', 'data-index': index, 'data-parameter': parameter, 'data-value': value,
      ...(index === focusIndex ? { 'data-focus': '' } : {}),
    }, escaped(label))),
    ...cells.map((cell) => cellOf(escaped(cell))),
  ]));
  return wrappingTable({
    cells: view.columns.length,
    // The bombardment's few figures stand beside their change on a phone too.
    wraps: view.columns.length > FEW_FIGURES,
    kind: 'what-if-list',
    attributes: { 'aria-labelledby': 'what-if-heading', 'aria-describedby': 'what-if-hint' },
    head: headMarkup(view, focus),
    lines: [now, ...lines],
  });
}
