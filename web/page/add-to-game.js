// "Add to my game", under a simulator's settings: the settings on display are
// an engagement of the game, and a small form asks what happened, in the
// fields the engine describes for the simulator (whose aircraft or raid was
// the player's, the two outcomes or what the raid destroyed). The engine adds
// the event to the game's log, and the game comes on display with it; what
// cannot have happened is told in the engine's words beside the form.
import { $, escaped, fromMarkup, markup } from './dom.js';
import { queryOf } from './address.js';
import { setInvalid } from './forms.js';
import { WORDS as GAME_WORDS } from './game.js';

const WORDS = GAME_WORDS.add;

export class AddToGame {
  #engine;
  #settings;
  #game;
  // The simulator whose form is built, and its fields: { name, value(), controls }.
  #tool = null;
  #fields = [];

  // settings(tool): the simulator's settings as the engine reads them (null, with
  // the problems shown, where a value is not allowed); game: the Game tool.
  constructor(engine, settings, game) {
    this.#engine = engine;
    this.#settings = settings;
    this.#game = game;
    $('add-to-game').textContent = WORDS.button;
    $('add-heading').textContent = WORDS.heading;
    $('add-hint').textContent = WORDS.hint;
    $('add-submit').textContent = WORDS.submit;
    $('add-cancel').textContent = WORDS.cancel;
  }

  // inTurn(handler): the handler, run in the page's order of events;
  // tool(): the simulator on display.
  listen(inTurn, tool) {
    $('add-to-game').addEventListener('click', () => {
      if ($('add-form').hidden) this.#open(tool());
      else this.#close();
    });
    $('add-cancel').addEventListener('click', () => {
      this.#close();
      $('add-to-game').focus();
    });
    $('add-form').addEventListener('submit', (event) => {
      event.preventDefault();
      inTurn(() => this.#add(tool()))();
    });
  }

  // Another simulator, or the game, comes on display: the form closes.
  follow(tool) {
    if (tool !== this.#tool) this.#close();
  }

  #open(tool) {
    if (tool !== this.#tool) this.#build(tool);
    this.#showProblem(null);
    $('add-form').hidden = false;
    $('add-to-game').setAttribute('aria-expanded', 'true');
    $('add-fields').querySelector('input, select')?.focus();
  }

  #close() {
    $('add-form').hidden = true;
    $('add-to-game').setAttribute('aria-expanded', 'false');
  }

  #build(tool) {
    this.#tool = tool;
    const { fields } = WORDS.forms[tool];
    $('add-fields').replaceChildren(fromMarkup(fields.map((field) => fieldMarkup(tool, field)).join('')));
    this.#fields = fields.map((field) => fieldOf(tool, field));
  }

  async #add(tool) {
    const read = await this.#settings(tool);
    if (!read) return;
    const happened = queryOf(this.#fields.map(({ name, value }) => [name, value()]));
    const log = this.#game.log;
    const change = await this.#engine.ask('addToGame', tool, `${read.query}&${happened}${log ? `&${log}` : ''}`);
    this.#showProblem(change.query === null ? change.alert.join(' ') : null);
    if (change.query === null) return;
    this.#close();
    await this.#game.added(change.query, change.event);
  }

  // The engine's words on what cannot have happened, its fields marked; or none for null.
  #showProblem(message) {
    $('add-problem').textContent = message ?? '';
    for (const { controls } of this.#fields) for (const control of controls) setInvalid(control, message !== null);
  }
}

// A choice as radio buttons; values in parts as a select or a number field each.
function fieldMarkup(tool, field) {
  const id = (suffix) => `add-${tool}-${field.name}-${suffix}`;
  const legend = markup('legend', {}, escaped(field.legend));
  if (field.kind === 'choice') {
    return markup('fieldset', { class: 'add-field choice' }, legend + field.choices.map(({ value, label }, index) => markup('div', { class: 'field check' },
      markup('input', {
        id: id(index), type: 'radio', name: field.name, value, ...(value === field.default ? { checked: '' } : {}),
      }) + markup('label', { for: id(index) }, escaped(label)))).join(''));
  }
  return markup('fieldset', { class: 'add-field parts' }, legend + field.parts.map((part, index) => {
    const label = markup('label', { for: id(index) }, escaped(part.label));
    const control = part.choices
      ? markup('select', { id: id(index), 'data-part': index }, part.choices.map(({ value, label: words }) => markup('option', {
        value, ...(value === part.default ? { selected: '' } : {}),
      }, escaped(words))).join(''))
      : markup('input', {
        id: id(index), 'data-part': index, type: 'number', min: part.range.lowest, max: part.range.highest, step: 1,
        value: part.default, inputmode: 'numeric', autocomplete: 'off',
      });
    return markup('div', { class: 'field' }, label + control);
  }).join(''));
}

// A field's value as a log's line takes it: a choice's, or the parts' joined by commas.
function fieldOf(tool, field) {
  if (field.kind === 'choice') {
    const controls = [...$('add-fields').querySelectorAll(`input[name="${field.name}"]`)];
    return { name: field.name, controls, value: () => controls.find((control) => control.checked)?.value ?? '' };
  }
  const controls = field.parts.map((part, index) => $(`add-${tool}-${field.name}-${index}`));
  return { name: field.name, controls, value: () => controls.map((control) => control.value.trim()).join(',') };
}
