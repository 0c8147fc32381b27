// The address is the page's state: "#air?cv=-1&runs=10000&...&seed=4711". The
// tool comes before the "?", then its settings in the command line's flag
// names and value words, then the page's own parameters, each named by the
// module that shows what it holds (the series: its seed). The engine reads
// all of it, and names an unknown tool in quellstone-sim's words.
//
// An address as the page handles it: { tool, settings, params }, where
// settings is the query of the settings alone and params holds the page's
// own parameters by name, as value texts. Everything on display follows the
// address shown; nothing else keeps what it says.
import { $ } from './dom.js';
import { TOOLS } from './facts.js';

// The names of the page's own parameters, in the order an address writes them,
// and those of them that a new setting keeps.
const ownNames = [];
const keptNames = new Set();
// The address the page shows: the last one it wrote or took from a link.
let shownHash = null;
// The settings each tool was last shown with, for its link while another tool is on display.
const lastShown = new Map();

// Names a parameter of the page's own; returns its name. kept: whether a new
// setting keeps it in the address, where the engine reads it as fitting the
// new settings (and tells why where it does not).
export function ownParam(name, { kept = false } = {}) {
  ownNames.push(name);
  if (kept) keptNames.add(name);
  return name;
}

// The address's own parameters that a new setting keeps, [name, value words]
// each, for the form's settings to be read with.
export function keptEntries(address) {
  return ownNames.filter((name) => keptNames.has(name) && name in address.params).map((name) => [name, address.params[name]]);
}

// The address with the page's own parameters that changes names, { name: value
// text }, set to theirs, or dropped where it is null.
export function withParams(address, changes) {
  const params = { ...address.params };
  for (const [name, value] of Object.entries(changes)) {
    if (value === null) delete params[name];
    else params[name] = value;
  }
  return { ...address, params };
}

// The query of the address's settings with those of its own parameters that names lists, for the engine's view of them.
export function queryWith({ settings, params }, names) {
  return queryOfAddress({ settings, params: Object.fromEntries(names.filter((name) => name in params).map((name) => [name, params[name]])) });
}

// A link's tool and query, as they stand, for the engine to read.
export function linkOf(hash) {
  const text = hash.startsWith('#') ? hash.slice(1) : hash;
  const mark = text.indexOf('?');
  return { tool: mark < 0 ? text : text.slice(0, mark), query: mark < 0 ? '' : text.slice(mark + 1) };
}

// The address of a tool and a query as the engine wrote it, settings and own parameters together.
export function addressOf(tool, query) {
  const pairs = query.split('&').filter((pair) => pair !== '');
  const isOwn = (pair) => ownNames.includes(nameOf(pair));
  const params = Object.fromEntries(pairs.filter(isOwn).map((pair) => [nameOf(pair), pair.slice(pair.indexOf('=') + 1)]));
  return { tool, settings: pairs.filter((pair) => !isOwn(pair)).join('&'), params };
}

export function hashOf(address) {
  return fragmentOf(address.tool, queryOfAddress(address));
}

// The address's query as the engine reads it: its settings, then its own parameters.
export function queryOfAddress({ settings, params }) {
  const own = ownNames.filter((name) => name in params).map((name) => `&${name}=${params[name]}`);
  return settings + own.join('');
}

// The address on display, or null before the first.
export function shownAddress() {
  if (shownHash === null) return null;
  const { tool, query } = linkOf(shownHash);
  return addressOf(tool, query);
}

// Whether the page shows the address in the browser's address bar.
export function isShown() {
  return location.hash === shownHash;
}

// Puts the address in the address bar, as a new entry of the history ('push') or in place of
// the current one ('replace'), and points the tool's link at it.
export function showAddress(address, history) {
  const previous = shownAddress();
  const hash = hashOf(address);
  if (hash !== location.hash) {
    if (history === 'push') window.history.pushState(null, '', hash);
    else window.history.replaceState(null, '', hash);
  }
  shownHash = location.hash;
  if (previous && previous.tool !== address.tool) lastShown.set(previous.tool, previous.settings);
  for (const tool of TOOLS) {
    $(`tool-${tool}`).href = fragmentOf(tool, tool === address.tool ? address.settings : lastShown.get(tool) ?? '');
  }
}

// The query of a form's entries, [name, value words] each.
export function queryOf(entries) {
  return entries.map(([name, value]) => `${name}=${encodeValue(value)}`).join('&');
}

// A parameter's value in a query, or null.
export function paramOf(query, name) {
  const pair = query.split('&').find((item) => nameOf(item) === name);
  return pair === undefined ? null : pair.slice(name.length + 1);
}

function fragmentOf(tool, query) {
  return `#${tool}?${query}`;
}

function nameOf(pair) {
  return pair.split('=')[0];
}

// Value words and lists stay readable in the address; anything else a field
// may hold is escaped, so that it cannot add a parameter of its own.
function encodeValue(value) {
  return encodeURIComponent(value).replace(/%2C/gi, ',');
}
