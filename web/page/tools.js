// The tools' sections: the one on display, and each simulator's form, built
// the first time it is needed from the engine's description of its settings.
// The seed and the run button go where the tool's form has a place for them.
import { $ } from './dom.js';
import { TOOLS, facts } from './facts.js';
import { buildForm } from './forms.js';
import { queryOf } from './address.js';
import { hideSection } from './sections.js';
import { showProblems } from './status.js';

// Puts the tool's section on display, the others away with what they show
// (the Game tool's figures carry its JSON), and marks its link. The series,
// pinning a setup and adding to the game belong to the simulators.
export function showTool(tool) {
  for (const other of TOOLS) {
    const section = $(`${other}-tool`);
    if (other === tool) section.hidden = false;
    else for (const part of [section, ...section.querySelectorAll('[data-json]')]) hideSection(part);
    const link = $(`tool-${other}`);
    if (other === tool) link.setAttribute('aria-current', 'page');
    else link.removeAttribute('aria-current');
  }
  const simulator = facts.tools.includes(tool);
  // The first tool shown takes the loading line's place in the same frame.
  $('loading').hidden = true;
  $('series').hidden = !simulator;
  if (!simulator) $('series-home').hidden = true;
  $('sharing').hidden = false;
  $('pinning').hidden = !simulator;
  $('adding').hidden = !simulator;
}

export class Tools {
  #engine;
  #handlers;
  #forms = {};

  // handlers: { changed(tool): a setting of the tool's form changed, run(): Enter in a number field }.
  constructor(engine, handlers) {
    this.#engine = engine;
    this.#handlers = handlers;
  }

  // Puts the tool's form on display; returns it.
  show(tool) {
    const form = this.#formOf(tool);
    showTool(tool);
    const slot = form.seriesSlot ?? $('series-home');
    if ($('series').parentElement !== slot) slot.append($('series'));
    $('series-home').hidden = slot !== $('series-home');
    return form;
  }

  // Sets the tool's settings, { name: value words }, as a change of its form does.
  change(tool, settings) {
    this.#formOf(tool).fill(settings);
    this.#handlers.changed(tool);
  }

  // The form's settings as the engine reads them, with the link's parameters
  // more ([name, value words] each) beside them; or null (with the problems
  // shown and their controls marked) when a value of the form is not allowed.
  // One of the parameters more that does not fit the settings is told too, and
  // the engine's reading goes on without it.
  async read(tool, more = []) {
    const form = this.#formOf(tool);
    const entries = form.entries();
    const read = await this.#engine.ask('readSettings', tool, queryOf([...entries, ...more]));
    const bad = read.problems.map((problem) => problem.param);
    form.markInvalid(bad);
    showProblems(read);
    return entries.some(([name]) => bad.includes(name)) ? null : read;
  }

  #formOf(tool) {
    this.#forms[tool] ??= this.#build(tool);
    return this.#forms[tool];
  }

  #build(tool) {
    const form = $(`${tool}-form`);
    const built = buildForm(form, tool, facts.settings[tool]);
    form.addEventListener('change', (event) => {
      if (!$('series').contains(event.target)) this.#handlers.changed(tool);
    });
    form.addEventListener('submit', (event) => event.preventDefault());
    form.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && event.target.type === 'number') {
        event.preventDefault();
        this.#handlers.run();
      }
    });
    return built;
  }
}
