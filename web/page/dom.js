// Finding the page's elements, making elements from markup (the browser
// parses a piece of markup far faster than it runs the calls that would make
// its elements one by one), and moving the focus along a list of controls.

const ENTITIES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };

// Text as it stands in markup, as an element's text or an attribute's value.
export function escaped(text) {
  return String(text).replace(/[&<>"]/g, (char) => ENTITIES[char]);
}

// An element's markup; its content is markup already (see escaped).
export function markup(tag, attributes = {}, content = '') {
  const written = Object.entries(attributes).map(([name, value]) => ` ${name}="${escaped(value)}"`).join('');
  return `<${tag}${written}>${content}</${tag}>`;
}

// The elements of a piece of markup, parsed in one go.
export function fromMarkup(text) {
  const template = document.createElement('template');
  template.innerHTML = text;
  return template.content;
}

// The page's element of the id.
export const $ = (id) => document.getElementById(id);

// A list of controls as one tab stop: the keys of steps (by how far each
// moves: -1, +1), Home and End move the focus along them.
export function moveFocus(event, items, steps) {
  const from = items.indexOf(document.activeElement);
  if (from < 0) return;
  const last = items.length - 1;
  const target = event.key in steps ? from + steps[event.key] : { Home: 0, End: last }[event.key];
  if (target === undefined) return;
  event.preventDefault();
  const to = Math.min(last, Math.max(0, target));
  items[from].setAttribute('tabindex', '-1');
  items[to].setAttribute('tabindex', '0');
  items[to].focus();
}
