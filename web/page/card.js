// The odds card of the settings shown: one page of exact odds to print and
// keep beside the map, the engine's words and figures laid out as a table.
// It is filled in for every address, so that "Print an odds card" and the
// browser's own Print give the same page at any moment; the print styles
// show it alone. On the screen it shows only where the address asks for it,
// "card=on", the page's own parameter that the card's link at its foot
// holds; "Close the card" drops it. Its data-json is quellstone-sim's
// --card --json object.
import { $, escaped, fromMarkup, markup } from './dom.js';
import { ownParam, shownAddress, withParams } from './address.js';
import { hideSection, showSection } from './sections.js';
import { cellOf, columnHead, lineHead, lineOf, wrappingTable } from './wrapping-table.js';

const CARD = ownParam('card', { kept: true });
const ON = 'on';

function isCardShown(address) {
  return address.params[CARD] === ON;
}

// inTurn(handler): the handler, run in the page's order of events; go(address):
// puts the address on display, as a new entry of the history.
export function cardSection(inTurn, go) {
  const section = $('card');
  const print = () => window.print();
  $('print-card').addEventListener('click', print);
  $('card-print').addEventListener('click', print);
  $('card-close').addEventListener('click', inTurn(async () => {
    await go(withParams(shownAddress(), { [CARD]: null }));
    // The control that closed it has gone with the card; the one that prints it is still there.
    $('print-card').focus();
  }));
  return {
    question: 'oddsCard',
    // The card reads the settings alone: a setup pinned beside them is no part of it.
    query: ({ settings }) => settings,
    show: (view, address) => {
      fill(view);
      section.classList.toggle('on-screen', isCardShown(address));
      showSection(section, JSON.stringify(view.json));
      $('print-card').hidden = false;
    },
    hide: () => {
      hideSection(section);
      $('print-card').hidden = true;
    },
  };
}

function fill(view) {
  $('card-heading').textContent = view.heading;
  $('card-settings').replaceChildren(fromMarkup(view.settings.map(({ label, value }) => markup('div', {},
    markup('dt', {}, escaped(label)) + markup('dd', {}, escaped(value)))).join('')));
  $('card-lead').textContent = view.lead;
  $('card-table').replaceChildren(fromMarkup(tableMarkup(view)));
  $('card-key').replaceChildren(fromMarkup(view.key.map((line) => markup('li', {}, escaped(line))).join('')));
  $('card-version').textContent = view.foot.version;
  const link = $('card-link');
  link.setAttribute('href', view.foot.link);
  // The printed card tells the whole address, the page's own before the card's.
  link.textContent = link.href;
  $('print-card').textContent = view.words.print;
  $('card-print').textContent = view.words.print;
  $('card-close').textContent = view.words.close;
  $('card-hint').textContent = view.words.hint;
}

// A group's first column is ruled off from the one before it, from the second group on.
function groupStarts(groups) {
  const starts = new Set();
  let column = 0;
  for (const { span } of groups) {
    if (column > 0) starts.add(column);
    column += span;
  }
  return starts;
}

function tableMarkup({ groups, columns, rows }) {
  const starts = groupStarts(groups);
  const classOf = (index) => `${columns[index].align}${starts.has(index) ? ' starts-group' : ''}`;
  const title = ({ title: text, description }) => (text === description
    ? escaped(text) : markup('abbr', { title: description }, escaped(text)));
  const groupLine = lineOf(groups.map(({ title: text, span }, index) => columnHead(escaped(text),
    { colspan: span, class: index > 0 ? 'starts-group' : '' })), { class: 'groups' });
  const head = lineOf(columns.map((column, index) => columnHead(title(column), { class: classOf(index) })));
  const lines = rows.map(([header, ...cells]) => lineOf([
    lineHead(escaped(header), { class: classOf(0) }),
    ...cells.map((cell, index) => cellOf(escaped(cell), { class: classOf(index + 1) })),
  ]));
  return wrappingTable({
    cells: columns.length - 1,
    wraps: true,
    kind: 'card-table',
    attributes: { 'aria-labelledby': 'card-heading', 'aria-describedby': 'card-lead' },
    head: groupLine + head,
    lines,
  });
}
