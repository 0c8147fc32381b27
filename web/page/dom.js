// Finding the page's elements, and making elements from markup: the browser
// parses a piece of markup far faster than it runs the calls that would make
// its elements one by one.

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
