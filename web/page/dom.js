// Making elements: one at a time with their attributes and text, or many at
// once from markup, which the browser parses far faster than it runs the
// calls that would make them one by one.
export function element(tag, attributes = {}, text = '') {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
  if (text !== '') node.textContent = text;
  return node;
}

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
