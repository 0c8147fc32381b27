// The markup of a table of figures that a phone lays out line by line: each
// line's header across the screen, and the line's cells under it in a grid of
// a few columns, the column heads over them in the same grid (see style.css).
// A browser forgets that a table laid out so is a table; the elements' roles
// tell screen readers that it still is. Contents are markup already.
import { escaped, markup } from './dom.js';

// Most cells a line has side by side on a phone: more go on in lines of as many.
const MOST_CELLS_ON_A_LINE = 5;

export const lineOf = (cells, attributes = {}) => markup('tr', { role: 'row', ...attributes }, cells.join(''));
export const columnHead = (content, attributes = {}) => markup('th', { role: 'columnheader', scope: 'col', ...attributes }, content);
export const lineHead = (content, attributes = {}) => markup('th', { role: 'rowheader', scope: 'row', ...attributes }, content);
export const cellOf = (content, attributes = {}) => markup('td', { role: 'cell', ...attributes }, content);

// cells: the figures of a line, after its header; wraps: whether a phone wraps its
// lines; kind: its classes; attributes: its own others (its labels); caption:
// markup or ''; head, lines: the head's and the body's lines.
export function wrappingTable({ cells, wraps, kind, attributes = {}, caption = '', head, lines }) {
  const lineCount = Math.ceil(cells / MOST_CELLS_ON_A_LINE);
  return markup('table', {
    role: 'table', class: wraps ? `${kind} wraps` : kind, ...attributes, style: `--cells: ${Math.ceil(cells / lineCount)}`,
  },
    (caption ? markup('caption', {}, caption) : '')
    + markup('thead', { role: 'rowgroup' }, head) + markup('tbody', { role: 'rowgroup' }, lines.join('')));
}

// A list of values ("1,2,4,7,10,14,19,25,25,0") may break after a comma, and nowhere else.
export function breakableList(text) {
  return escaped(text).replace(/,/g, ',<wbr>');
}
