// The Game tool: a game's log against the exact odds. Its address is the
// game itself, "#luck?log=...&figure=...": the log is the tool's setting, and
// the figure whose distribution is drawn the page's own parameter. It shows
// the figures as quellstone-sim luck tells them, each a link that draws its
// distribution with the game's own value marked, and the events in words,
// each with its own chance of going worse and a control that removes it.
// "Open a log…" hands a file's text to the engine, and "Save the log" saves
// the engine's text of the log. Every word and figure is the engine's; the
// figures' data-json is quellstone-sim luck's JSON of the log on display.
import { $, escaped, fromMarkup, markup, moveFocus } from './dom.js';
import { facts } from './facts.js';
import { addressOf, hashOf, ownParam } from './address.js';
import { BAR_BOX, BAR_SHARE, chartPanel, panelGeometry, showLegend } from './chart-panel.js';
import { shareTitleView } from './share.js';
import { hideSection, showSection } from './sections.js';
import { showMessages } from './status.js';

export const WORDS = facts.game;
// The game's tool, as a link names it.
export const GAME = WORDS.tool;
const FIGURE = ownParam('figure');
// The game's own parameter that names an event to remove, as the engine reads it.
const EVENT = 'event';

const SWATCHES = {
  worse: markup('rect', { class: 'worse', x: 2, y: 1, width: 24, height: 10 }),
  yours: markup('rect', { class: 'yours', x: 2, y: 1, width: 24, height: 10 }),
  better: markup('rect', { class: 'better', x: 2, y: 1, width: 24, height: 10 }),
};

export class Game {
  #engine;
  #go;
  // The game address last on display, for adding to it from a simulator.
  #shown = addressOf(GAME, '');
  // The view on display: its log's text for saving.
  #view = null;

  // go(address, history): puts the address on display, as a link is opened.
  constructor(engine, go) {
    this.#engine = engine;
    this.#go = go;
    $('luck-heading').textContent = WORDS.heading;
    $('luck-hint').textContent = WORDS.hint;
    $('open-log').textContent = WORDS.open;
    $('save-log').textContent = WORDS.save;
    $('luck-chart-heading').textContent = WORDS.chartHeading;
    $('luck-chart-hint').textContent = WORDS.chartHint;
    $(`tool-${GAME}`).textContent = WORDS.title;
  }

  // inTurn(handler): the handler, run in the page's order of events.
  listen(inTurn) {
    $('open-log').addEventListener('click', () => $('log-file').click());
    $('log-file').addEventListener('change', inTurn(() => this.#open()));
    $('save-log').addEventListener('click', () => this.#save());
    $('luck-events').addEventListener('click', (event) => {
      const button = event.target.closest('button[data-event]');
      if (button) inTurn(() => this.#remove(Number(button.dataset.event)))();
    });
    $('luck').addEventListener('keydown', (event) => moveFocus(event, [...$('luck').querySelectorAll('a')], STEPS));
  }

  // The game's link query, "log=...", that an event is added to: the game last on display.
  get log() {
    return this.#shown.settings;
  }

  // Shows the game of the link's query as the engine reads it; returns the
  // engine's view, whose query is the address to show and whose alert tells
  // what was wrong with the link.
  async show(query) {
    const view = await this.#engine.ask('luck', GAME, query);
    this.#shown = addressOf(GAME, view.query);
    this.#view = view;
    const keep = keptFocus();
    render(view, this.#shown);
    if (view.luck === null) hideSection($('luck'));
    else showSection($('luck'), view.luck.json);
    shareTitleView.show(view.title);
    keep();
    return view;
  }

  // The game with an event just added, from a simulator, the event's removal control focused.
  async added(query, event) {
    await this.#go(this.#withLog(query), 'push');
    $('luck-events').querySelector(`button[data-event="${event}"]`)?.focus();
  }

  async #remove(number) {
    const change = await this.#engine.ask('removeFromGame', GAME, `${this.#shown.settings}&${EVENT}=${number}`);
    if (change.query === null) {
      showMessages(change.alert);
      return;
    }
    await this.#go(this.#withLog(change.query), 'push');
    // The focus goes to the event now in its place, else to the list.
    const buttons = [...$('luck-events').querySelectorAll('button[data-event]')];
    const next = buttons[Math.min(number, buttons.length) - 1];
    if (next) next.focus();
    else $('luck-events-heading').focus();
  }

  async #open() {
    const file = $('log-file').files[0];
    if (!file) return;
    const change = await this.#engine.ask('openLog', GAME, await file.text());
    $('log-file').value = '';
    if (change.query === null) {
      showMessages(change.alert);
      return;
    }
    await this.#go(addressOf(GAME, change.query), 'push');
  }

  #save() {
    if (!this.#view?.luck) return;
    const url = URL.createObjectURL(new Blob([this.#view.file], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = WORDS.fileName;
    link.click();
    URL.revokeObjectURL(url);
  }

  // The game shown with another log, its figure charted still where the log has it.
  #withLog(query) {
    const address = addressOf(GAME, query);
    return { ...address, params: { ...this.#shown.params, ...address.params } };
  }
}

// The figures' links are one tab stop: the up and down arrows, Home and End move along them.
const STEPS = { ArrowUp: -1, ArrowDown: 1 };

// Keeps the keyboard's focus on the figure it was on as the figures are drawn
// anew; returns what puts it back.
function keptFocus() {
  const figure = $('luck').contains(document.activeElement) ? document.activeElement.dataset.figure : null;
  return () => {
    if (figure) $('luck').querySelector(`a[data-figure="${figure}"]`)?.focus();
  };
}

function render(view, address) {
  const { luck } = view;
  $('luck-empty').textContent = luck === null ? WORDS.empty : '';
  $('luck-empty').hidden = luck !== null;
  $('save-log').disabled = luck === null;
  $('luck-chart').hidden = luck === null;
  $('luck-events-list').hidden = luck === null;
  if (luck === null) {
    for (const part of ['luck', 'luck-legend', 'luck-panel', 'luck-events']) $(part).replaceChildren();
    return;
  }
  $('luck').replaceChildren(fromMarkup(figuresMarkup(luck.figures, luck.chart.figure, address)));
  showLegend($('luck-legend'), luck.chart.legend.map(({ key, label }) => ({ swatch: SWATCHES[key], label })));
  $('luck-panel').replaceChildren(chart(luck.chart));
  $('luck-events-heading').textContent = luck.events.heading;
  $('luck-events').replaceChildren(fromMarkup(luck.events.events.map(eventMarkup).join('')));
}

// Each family's figures under its heading, each a link that draws its distribution.
function figuresMarkup({ heading, families }, charted, address) {
  const figureLink = ({ figure, text }) => {
    const href = hashOf({ ...address, params: { ...address.params, [FIGURE]: figure } });
    const current = figure === charted;
    return markup('li', {}, markup('a', {
      href, 'data-figure': figure, tabindex: current ? 0 : -1, ...(current ? { 'aria-current': 'true' } : {}),
    }, escaped(text)));
  };
  return markup('p', { class: 'luck-total' }, escaped(heading)) + families.map((family) => markup('h3', {}, escaped(family.heading))
    + markup('ul', { class: 'luck-figure-list' }, family.figures.map(figureLink).join(''))).join('');
}

function chart(view) {
  const { values } = view;
  const first = values[0].k;
  const geometry = panelGeometry(BAR_BOX, values.length, view.top);
  const { step, xOf, yOf } = geometry;
  const bars = values.map(({ p, side }, index) => markup('rect', {
    class: side, x: xOf(index) - (BAR_SHARE * step) / 2, y: yOf(p), width: BAR_SHARE * step, height: yOf(0) - yOf(p),
  }));
  const yours = values.findIndex(({ actual }) => actual);
  const mark = markup('line', {
    class: 'yours-mark', 'aria-hidden': 'true', x1: xOf(yours), x2: xOf(yours), y1: BAR_BOX.top, y2: yOf(0),
  });
  const figure = chartPanel({
    geometry,
    captionId: 'luck-chart-caption',
    caption: view.caption,
    axes: { chanceTicks: view.chanceTicks, valueTicks: view.ticks.map(({ k, text }) => ({ index: k - first, text })), title: view.axis },
    plot: markup('g', { class: 'bars', 'aria-hidden': 'true' }, bars.join('')) + mark,
    labels: values.map(({ label }) => label),
    restingIndex: yours,
  });
  figure.append(fromMarkup(markup('p', { class: 'luck-sentence' }, escaped(view.sentence))));
  return figure;
}

// An event in words, its own chances, and its control that removes it.
function eventMarkup({ number, text, chances, remove }) {
  return markup('li', {}, markup('p', { class: 'luck-event' }, escaped(text))
    + markup('ul', { class: 'luck-chances' }, chances.map((chance) => markup('li', {}, escaped(chance.text))).join(''))
    + markup('button', { type: 'button', 'data-event': number }, escaped(remove)));
}
