// The markup of a table of figures, as the result and the bombardment's
// spread are shown: a caption, a head and lines of header and data cells.
import { escaped, markup } from './dom.js';

export const row = (cells, attributes = {}) => markup('tr', attributes, cells.join(''));
export const th = (text, attributes = {}) => markup('th', attributes, escaped(text));
export const td = (text, attributes = {}) => markup('td', attributes, escaped(text));

// kind: the table's class beside 'figures'; head: its head's rows; lines: its body's rows.
export function figuresTable(kind, caption, head, lines) {
  return markup('table', { class: `figures ${kind}` },
    markup('caption', {}, escaped(caption)) + markup('thead', {}, head) + markup('tbody', {}, lines.join('')));
}
