// What would change the odds: every one-step change of the settings shown,
// worked out exactly by the engine, without a series: the figures now, then
// each change's difference from them, with a key to the figures' short names
// where they have them. A change's button makes it, as a change of the form
// would; the keyboard's focus then goes to the button in the same place of
// the new list, so that a change can be made again and again. The list is one
// tab stop, the arrow keys move along it. Its data-json is quellstone-sim's
// "what_if" array.
import { $, escaped, fromMarkup, markup, moveFocus } from './dom.js';
import { cellOf, columnHead, lineHead, lineOf, wrappingTable } from './wrapping-table.js';

// Figures few enough to stand beside a change's words on a phone.
const FEW_FIGURES = 4;

// apply(tool, settings): makes the change of the settings, { name: value words }, to the tool's.
export function whatIfSection(drawings, apply) {
  const [section, table] = [$('what-if'), $('what-if-table')];
  // The tool of the list on display, and the place of the button whose change was made.
  let shownTool = null;
  let madeIndex = null;
  table.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-parameter]');
    if (!button) return;
    madeIndex = Number(button.dataset.index);
    apply(shownTool, { [button.dataset.parameter]: button.dataset.value });
  });
  table.addEventListener('keydown', (event) => moveFocus(event, [...table.querySelectorAll('button[data-parameter]')], STEPS));
  return {
    question: 'whatIf',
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
          // The focus stays in its place in the list: on a change's button, or
          // where the change just made was, if the list was emptied meanwhile.
          const focusedIndex = table.contains(document.activeElement) ? Number(document.activeElement.dataset.index) : null;
          const keptIndex = focusedIndex ?? (document.activeElement === document.body ? madeIndex : null);
          table.replaceChildren(fromMarkup(listMarkup(view, keptIndex ?? 0)));
          if (keptIndex !== null) table.querySelector('button[tabindex="0"]')?.focus();
          madeIndex = null;
          yield;
        },
      });
    },
    hide: () => drawings.hide(section),
  };
}

// The changes' buttons are one tab stop: the up and down arrows, Home and End move the focus along them.
const STEPS = { ArrowUp: -1, ArrowDown: 1 };

// focusIndex: the change whose button is the list's tab stop, the last where there are fewer.
function listMarkup(view, focusIndex) {
  const tabStop = Math.min(focusIndex, view.rows.length - 1);
  const { columns } = view;
  const head = lineOf([
    columnHead(escaped(view.changeTitle)),
    ...columns.map(({ title, description }) => columnHead(title === description
      ? escaped(title) : markup('abbr', { title: description }, escaped(title)))),
  ]);
  const now = lineOf([lineHead(escaped(view.now.label)), ...view.now.cells.map((cell) => cellOf(escaped(cell)))], { class: 'now' });
  const lines = view.rows.map(({ label, apply, parameter, value, cells }, index) => lineOf([
    lineHead(markup('button', {
      type: 'button', class: 'change', tabindex: index === tabStop ? 0 : -1, 'aria-label': apply,
      'aria-describedby': 'what-if-apply-hint', 'data-index': index, 'data-parameter': parameter, 'data-value': value,
    }, escaped(label))),
    ...cells.map((cell) => cellOf(escaped(cell))),
  ]));
  const table = wrappingTable({
    cells: columns.length,
    // The bombardment's few figures stand beside their change on a phone too.
    wraps: columns.length > FEW_FIGURES,
    kind: 'what-if-list',
    attributes: { 'aria-labelledby': 'what-if-heading', 'aria-describedby': 'what-if-hint' },
    head,
    lines: [now, ...lines],
  });
  return table + keyMarkup(columns);
}

// The short names of the figures, each with what it stands for.
function keyMarkup(columns) {
  const named = columns.filter(({ title, description }) => title !== description);
  if (named.length === 0) return '';
  return markup('dl', { class: 'what-if-key' }, named.map(({ title, description }) => markup('div', {},
    markup('dt', {}, escaped(title)) + markup('dd', {}, escaped(description)))).join(''));
}
