// Two setups side by side. "Pin as A" keeps the setup on display as A; the
// settings as changed after it are B, except that a change of the runs is
// made to both, and the sections that show B alone say so. The address holds both: B's settings as
// ever, and A's as a "vs." parameter for each setting in which A differs. The
// engine writes those (and pins an A that equals B by its first setting); the
// page only keeps them as the settings change. The engine's view of the two
// shows A, B and B - A, their series too where the address has a seed, both
// played from it: the section's data-json is then quellstone-sim's
// --versus --json --exact object, and there is none without a seed, where
// there is no series to tell. Copy results then copies the comparison, both
// setups and the command that plays them. Every word is the engine's.
import { $, escaped, fromMarkup } from './dom.js';
import { facts } from './facts.js';
import { addressOf, ownParam, paramOf, queryOf, queryOfAddress, queryWith, shownAddress, withParams } from './address.js';
import { breakableList, cellOf, columnHead, lineHead, lineOf, wrappingTable } from './wrapping-table.js';
import { seriesQuery } from './series.js';
import { hideSection, showSection } from './sections.js';
import { offerComparisonCopy } from './share.js';

const WORDS = facts.comparing;
const PREFIX = 'vs.';
// A's settings by their names in a link, "vs.cv", in the order a link writes them.
const settingNames = new Set(facts.tools.flatMap((tool) => facts.settings[tool].settings.map(({ name }) => name)));
const PINNED = [...settingNames].map((name) => ownParam(PREFIX + name));
// On a phone, the tables whose lines wrap under their headers, by tool: the air
// combat's outcomes have long names, the bombardment's settings long lists of values.
const WRAPPED = { air: { settings: false, figures: true }, bomb: { settings: true, figures: false } };

function isPinned(address) {
  return PINNED.some((name) => name in address.params);
}

function unpinned(address) {
  return withParams(address, Object.fromEntries(PINNED.map((name) => [name, null])));
}

// The query of the address's settings with the setup it pins, for the views of the settings.
export function comparedQuery(address) {
  return queryWith(address, PINNED);
}

export class Compare {
  #engine;
  #go;

  // go(address): puts the address on display, as a new entry of the history.
  constructor(engine, go) {
    this.#engine = engine;
    this.#go = go;
  }

  // inTurn(handler): the handler, run in the page's order of events.
  listen(inTurn) {
    $('pin').addEventListener('click', inTurn(() => this.#toggle()));
    showPinned(false);
  }

  // A's settings as the address pins them, [name, value words] each as a link names
  // them, for the form's settings to be read with: none where it pins nothing.
  async pinnedEntries(address) {
    if (!isPinned(address)) return [];
    const read = await this.#engine.ask('readSettings', address.tool, comparedQuery(address));
    return Object.entries(read.pinned ?? {}).map(([name, value]) => [PREFIX + name, value]);
  }

  // The address after a change of the settings, with a setup pinned beside it
  // changed too where the engine changes both at once (their runs): before, the
  // address that the change was made to.
  async followed(before, after) {
    if (!isPinned(after) || after.tool !== before.tool) return after;
    const changes = WORDS.bothSetups.map((name) => [name, paramOf(after.settings, name)])
      .filter(([name, value]) => value !== paramOf(before.settings, name));
    if (changes.length === 0) return after;
    const pinning = queryOf(changes.map(([name, value]) => [PREFIX + name, value]));
    const read = await this.#engine.ask('readSettings', after.tool, `${queryOfAddress(after)}&${pinning}`);
    return addressOf(read.tool, read.query);
  }

  // The section as the page shows the engine's views of the settings: A against B,
  // from the address's seed; the engine answers null where it pins nothing.
  section() {
    return {
      question: 'versus',
      query: seriesQuery,
      show: (view, address) => {
        showPinned(true);
        showComparison(view, address);
      },
      hide: () => {
        showPinned(false);
        hideComparison();
      },
    };
  }

  async #toggle() {
    const address = shownAddress();
    showPinned(!isPinned(address));
    if (isPinned(address)) {
      await this.#go(unpinned(address));
      return;
    }
    // A is B as it is set: each setting pinned as it stands, and the engine writes the link.
    const pinning = address.settings.split('&').map((pair) => PREFIX + pair).join('&');
    const read = await this.#engine.ask('readSettings', address.tool, `${queryOfAddress(address)}&${pinning}`);
    await this.#go(addressOf(read.tool, read.query));
  }
}

// The control keeps the keyboard's focus as it changes its words; the sections
// that show B alone say so under their headings, and in their names.
function showPinned(pinned) {
  $('pin').textContent = pinned ? WORDS.unpin : WORDS.pin;
  $('pin').setAttribute('aria-pressed', String(pinned));
  $('pin-hint').textContent = pinned ? WORDS.pinnedHint : WORDS.pinHint;
  for (const tag of document.querySelectorAll('.setup-tag')) {
    tag.textContent = pinned ? WORDS.ofB : '';
    tag.hidden = !pinned;
  }
}

function showComparison({ json, view, copy }, { tool }) {
  const wrapped = WRAPPED[tool];
  $('versus-heading').textContent = view.heading;
  $('versus-hint').textContent = view.hint;
  $('versus-same').textContent = view.same ?? '';
  $('versus-same').hidden = view.same === null;
  $('versus-settings').replaceChildren(fromMarkup(settingsTable(view.settings, wrapped.settings)));
  $('versus-tables').replaceChildren(fromMarkup(view.tables.map((table) => comparedTable(table, tool, wrapped.figures)).join('')));
  showSection($('versus'), json === null ? null : JSON.stringify(json));
  offerComparisonCopy(copy);
}

function hideComparison() {
  offerComparisonCopy(null);
  hideSection($('versus'));
  for (const part of ['versus-settings', 'versus-tables']) $(part).replaceChildren();
}

// Each setting of A and B, a line each; the lines of the settings in which they differ marked.
function settingsTable({ titles, rows, changed }, wrapped) {
  const head = lineOf(titles.map((title) => columnHead(escaped(title))));
  const lines = rows.map(([label, ...values], index) => lineOf(
    [lineHead(escaped(label)), ...values.map((value) => cellOf(breakableList(value)))],
    changed[index] ? { class: 'changed' } : {},
  ));
  return wrappingTable({
    cells: titles.length - 1, wraps: wrapped, kind: 'figures versus-settings', attributes: { 'aria-labelledby': 'versus-heading' }, head, lines,
  });
}

// A figure's table of A, B and B - A.
function comparedTable({ caption, titles, rows }, tool, wrapped) {
  const head = lineOf(titles.map((title) => columnHead(escaped(title))));
  const lines = rows.map(([label, ...cells]) => lineOf([lineHead(escaped(label)), ...cells.map((cell) => cellOf(escaped(cell)))]));
  return wrappingTable({ cells: titles.length - 1, wraps: wrapped, kind: `figures versus ${tool}`, caption: escaped(caption), head, lines });
}
