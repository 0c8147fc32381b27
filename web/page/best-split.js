// The best split of a bombing force: the engine searches every split of the
// force over the rows with factories for the five best by an aim, and shows
// them beside the split as set. The aim is the address's own parameter, as
// the engine names it ("best-split=total:12"), set by the section's small
// form and kept as the settings change while it fits them. "Use this split"
// sets the form's SF as a change of the form would. A search that outlasts
// half a second shows its progress and a Cancel, which ends it with the
// engine's worker. The section's data-json is quellstone-sim's "best_split"
// object. Every word is the engine's.
import { $, escaped, fromMarkup, markup } from './dom.js';
import { facts } from './facts.js';
import { addressOf, ownParam, queryOf, queryOfAddress, queryWith, shownAddress, withParams } from './address.js';
import { Cancelled } from './engine.js';
import { setInvalid } from './forms.js';
import { PROGRESS_AFTER_MS, filledIn, showProblems } from './status.js';
import { showSection } from './sections.js';
import { breakableList, cellOf, columnHead, lineHead, lineOf, wrappingTable } from './wrapping-table.js';

const WORDS = facts.bestSplit;
const AIM = ownParam('best-split', { kept: true });
// What a search cancelled answers, for the section to tell.
const CANCELLED = Symbol('cancelled');

export class BestSplit {
  #engine;
  #drawings;
  #go;
  #use;
  #parts;
  // The search under way, or null: { key, answer, cancel }.
  #search = null;
  // The last answer, kept for an address of the same settings and aim: { key, view }.
  #last = null;
  // The view on display, its tool, and the place of the split last used.
  #view = null;
  #tool = null;
  #usedIndex = null;

  // go(address): puts the address on display, as a new entry of the history;
  // use(tool, settings): sets the tool's settings, { name: value words }, as a change of its form does.
  constructor(engine, drawings, { go, use }) {
    this.#engine = engine;
    this.#drawings = drawings;
    this.#go = go;
    this.#use = use;
    this.#parts = {
      section: $('best-split'), heading: $('best-split-heading'), form: $('best-split-aim'),
      byLabel: $('best-split-by-label'), by: $('best-split-by'), countLabel: $('best-split-count-label'),
      count: $('best-split-count'), hint: $('best-split-hint'), progress: $('best-split-progress'),
      bar: $('best-split-bar'), cancel: $('best-split-cancel'), status: $('best-split-status'),
      table: $('best-split-table'), place: $('best-split-place'),
    };
  }

  // inTurn(handler): the handler, run in the page's order of events. Cancel acts
  // at once: the page's events wait for the search that it ends.
  listen(inTurn) {
    const { form, by, count, cancel, table } = this.#parts;
    $('best-split-bar-label').textContent = WORDS.progress;
    cancel.textContent = WORDS.cancel;
    form.addEventListener('submit', (event) => event.preventDefault());
    // The aim is read as the form sets it now: a search under way may yet refill the form, or end.
    form.addEventListener('change', () => {
      const words = this.#aimWords();
      inTurn(() => this.#aimChanged(words))();
    });
    by.addEventListener('change', () => {
      count.disabled = by.value === this.#view.aim.mean.value;
    });
    count.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') event.preventDefault();
    });
    cancel.addEventListener('click', () => this.#search?.cancel());
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && !this.#parts.progress.hidden) this.#search?.cancel();
    });
    table.addEventListener('click', (event) => {
      const button = event.target.closest('button[data-sf]');
      if (!button) return;
      this.#usedIndex = Number(button.dataset.index);
      this.#use(this.#tool, { sf: button.dataset.sf });
    });
  }

  // The section as the page shows the engine's views of the settings.
  section() {
    return {
      ask: (address) => this.#ask(address),
      show: (view, address) => this.#show(view, address),
      hide: () => {
        this.#view = null;
        this.#drawings.hide(this.#parts.section);
      },
    };
  }

  async #ask(address) {
    // The engine's question: the settings with the aim.
    const query = queryWith(address, [AIM]);
    const key = `${address.tool}?${query}`;
    if (this.#last?.key === key) return this.#last.view;
    if (this.#search?.key !== key) {
      this.#search?.cancel();
      this.#search = this.#start(address.tool, query, key);
    }
    const search = this.#search;
    try {
      const view = await search.answer;
      this.#last = { key, view };
      return view;
    } catch (error) {
      if (error instanceof Cancelled) return CANCELLED;
      throw error;
    } finally {
      if (this.#search === search) {
        this.#search = null;
        this.#showProgress(false);
      }
      clearTimeout(search.timer);
    }
  }

  #start(tool, query, key) {
    const { bar } = this.#parts;
    bar.value = 0;
    const search = this.#engine.search('bestSplit', [tool, query], (done) => {
      if (this.#search === search) bar.value = done;
    });
    search.key = key;
    search.timer = setTimeout(() => {
      if (this.#search === search) this.#showProgress(true);
    }, PROGRESS_AFTER_MS);
    return search;
  }

  #showProgress(visible) {
    const { section, heading, progress, cancel, status, by } = this.#parts;
    if (visible && section.hidden) {
      heading.textContent = WORDS.heading;
      this.#showAim(false);
      showSection(section);
    }
    // The keyboard's focus stays in the section when Cancel goes away.
    if (!visible && document.activeElement === cancel) (by.disabled ? section : by).focus();
    progress.hidden = !visible;
    status.textContent = visible ? WORDS.searching : '';
  }

  #show(view, { tool }) {
    const { section, heading, hint, status, table, place } = this.#parts;
    if (view === CANCELLED) {
      status.textContent = WORDS.cancelled;
      this.#view = null;
      this.#showAim(false);
      for (const part of [hint, place]) part.textContent = '';
      table.replaceChildren();
      delete section.dataset.json;
      return undefined;
    }
    this.#tool = tool;
    this.#view = view;
    heading.textContent = view.heading;
    status.textContent = '';
    const found = view.problem === null;
    this.#showAim(found);
    if (found) this.#fillAim(view.aim);
    hint.textContent = found ? view.hint : view.problem;
    place.textContent = found ? view.place : '';
    const takeUsedIndex = () => {
      const index = this.#usedIndex;
      this.#usedIndex = null;
      return index;
    };
    return this.#drawings.update(section, {
      json: found ? JSON.stringify(view.json) : null,
      clear: () => table.replaceChildren(),
      steps: function* drawn() {
        const usedIndex = takeUsedIndex();
        table.replaceChildren(found ? fromMarkup(listMarkup(view)) : '');
        // After a split was used, the focus goes back to the button in its place.
        if (usedIndex !== null && document.activeElement === document.body) {
          table.querySelector(`button[data-index="${usedIndex}"]`)?.focus();
        }
        yield;
      },
    });
  }

  #showAim(shown) {
    this.#parts.form.hidden = !shown;
  }

  // The aim's form as the view has it: the mean, or the chance of reaching K of a figure.
  #fillAim(aim) {
    const { byLabel, by, countLabel, count } = this.#parts;
    byLabel.textContent = aim.label;
    countLabel.textContent = aim.count;
    const choices = [aim.mean, ...aim.figures.map(({ key, label }) => ({ label, value: key }))];
    by.replaceChildren(fromMarkup(choices.map(({ label, value }) => markup('option', { value }, escaped(label))).join('')));
    by.value = aim.chosen;
    const figure = aim.figures.find(({ key }) => key === aim.chosen);
    count.disabled = !figure;
    count.max = figure ? String(figure.most) : '';
    count.value = figure ? String(aim.atLeast) : '';
    setInvalid(count, false);
  }

  // The aim as the form sets it, in the engine's words: the mean, or the
  // chance of at least K of a figure, K from the figure's start where it is empty.
  #aimWords() {
    const { by, count } = this.#parts;
    const { aim } = this.#view;
    const figure = aim.figures.find(({ key }) => key === by.value);
    if (figure && count.value.trim() === '') count.value = String(figure.start);
    return figure ? filledIn(figure.value, { k: count.value.trim() }) : aim.mean.value;
  }

  // The aim, read by the engine against the settings shown: a bad one is told
  // in its words, else the address takes it.
  async #aimChanged(words) {
    const shown = shownAddress();
    const query = `${queryOfAddress(withParams(shown, { [AIM]: null }))}&${queryOf([[AIM, words]])}`;
    const read = await this.#engine.ask('readSettings', shown.tool, query);
    const bad = read.problems.some(({ param }) => param === AIM);
    setInvalid(this.#parts.count, bad);
    showProblems(read);
    if (read.problems.length === 0) await this.#go(addressOf(read.tool, read.query));
  }
}

// The best splits, a line each with its button, then the split as given.
function listMarkup(view) {
  const [placeTitle, ...titles] = view.titles;
  const head = lineOf([columnHead(escaped(placeTitle)), ...titles.map((title) => columnHead(escaped(title)))]);
  const lines = view.rows.map(({ label, cells, sf, use, useLabel, now }, index) => {
    const button = use === null ? '' : ` ${markup('button', {
      type: 'button', class: 'change', 'aria-label': useLabel, 'data-index': index, 'data-sf': sf,
    }, escaped(use))}`;
    const [sfCell, ...figures] = cells;
    return lineOf([lineHead(escaped(label) + button), cellOf(breakableList(sfCell)), ...figures.map((cell) => cellOf(escaped(cell)))],
      now ? { class: use === null ? 'now given' : 'now' } : {});
  });
  return wrappingTable({
    // On a phone the SF take a line of their own (see style.css), the figures share the next.
    cells: titles.length - 1,
    wraps: true,
    kind: 'best-split-list',
    attributes: { 'aria-labelledby': 'best-split-heading', 'aria-describedby': 'best-split-hint' },
    head,
    lines,
  });
}
