// The run of the series shown die by die, as the engine tells it: its rounds
// and rolls (or its target rows) as lists that a screen reader reads in
// order, a bounce round nested under the roll that started it, then the
// outcome, a key to its codes, and the run alone: a link that opens it in the
// page and the command that plays it. Its data-json is quellstone-sim's "run"
// object ("null" where no run of the series was so).
import { $, escaped, fromMarkup, markup } from './dom.js';
import { addressOf, hashOf, queryOfAddress } from './address.js';
import { SHOW, runQuery, seriesKey, shownRunOf } from './series.js';
import { showRunNumberProblem } from './result.js';
import { hideSection, showSection } from './sections.js';

export class RunSection {
  #engine;

  constructor(engine) {
    this.#engine = engine;
  }

  // Shows the run of the address's series that it names, or none; focus: whether
  // the keyboard's focus moves to it, as it does once a run is chosen on the page.
  async follow(address, { focus = false } = {}) {
    if (shownRunOf(address) === null) {
      hide();
      return;
    }
    const shown = await this.#engine.ask('shownRun', address.tool, queryOfAddress(address));
    if (shown === null) {
      hide();
      return;
    }
    show(shown, address);
    if (focus) $('run-title').focus();
  }

  // The address of the run of the series that the words name, or null (with the
  // engine's words on what is wrong with them beside the field) for none.
  async chosen(address, words) {
    const read = await this.#engine.ask('readSettings', address.tool, runQuery(address, words));
    const problem = read.problems.find((each) => each.param === SHOW);
    showRunNumberProblem(problem?.message ?? null);
    return read.problems.length > 0 ? null : addressOf(read.tool, read.query);
  }
}

// Whether the address shows another run of the series that the address before it showed.
export function isOtherRun(before, after) {
  const show = shownRunOf(after);
  return before !== null && show !== null && show !== shownRunOf(before) && seriesKey(before) === seriesKey(after);
}

function show({ run, view }, { tool }) {
  $('run-title').textContent = view.title;
  $('run-heading').textContent = view.heading;
  $('run-lines').replaceChildren(fromMarkup(view.lines.map(lineMarkup).join('')));
  $('run-outcome').replaceChildren(fromMarkup(view.outcome.map((line) => markup('li', {}, escaped(line))).join('')));
  $('run-key').hidden = view.legend.length === 0;
  $('run-key-title').textContent = view.legendTitle;
  $('run-key-entries').replaceChildren(fromMarkup(view.legend.map(({ term, meaning }) => markup('div', {},
    markup('dt', {}, escaped(term)) + markup('dd', {}, escaped(meaning)))).join('')));
  $('run-command').hidden = view.command === '';
  $('run-command-title').textContent = view.commandTitle;
  // The run alone is a series of its own: a setup pinned beside this one stays behind.
  $('run-alone').href = view.aloneQuery === '' ? '' : hashOf(addressOf(tool, view.aloneQuery));
  $('run-alone').textContent = view.aloneLink;
  $('run-command-text').textContent = view.command;
  showSection($('run'), JSON.stringify(run));
}

function hide() {
  const section = $('run');
  // The keyboard's focus stays on the page rather than going back to its start.
  if (section.contains(document.activeElement) && !$('result').hidden) $('result-heading').focus();
  hideSection(section);
  for (const part of ['run-lines', 'run-outcome', 'run-key-entries']) $(part).replaceChildren();
}

// A line and, in a list of their own, the lines under it.
function lineMarkup({ text, lines }) {
  const under = lines.length > 0 ? markup('ol', {}, lines.map(lineMarkup).join('')) : '';
  return markup('li', {}, escaped(text) + under);
}
