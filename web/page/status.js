// What the page tells beside its answers: the status line under the run
// button, and the alert above the forms with the engine's messages about a
// link or the form, or a failure of the engine itself. The words are the
// engine's, with gaps that the page fills in.
import { $ } from './dom.js';
import { facts } from './facts.js';

// A series or a search that outlasts this shows its progress.
export const PROGRESS_AFTER_MS = 500;

// The words of a series as it plays: "Running {runs} runs, seed {seed}…", ...
export const PROGRESS = facts.progress;

// The plural category of a number in the engine's language: 'one' or 'other'.
const plural = new Intl.PluralRules('en');

// An engine's text with its gaps filled in from values: { runs: 10000, seed: 5 };
// a text that names the runs is { one, other }, by the number of runs.
export function filledIn(text, values) {
  const words = typeof text === 'string' ? text : text[plural.select(Number(values.runs))];
  return words.replace(/\{(\w+)\}/g, (gap, name) => (name in values ? String(values[name]) : gap));
}

export function setStatus(text) {
  $('status').textContent = text;
}

export function showMessages(messages) {
  $('problems').replaceChildren(...messages.map((message) => {
    const line = document.createElement('p');
    line.textContent = message;
    return line;
  }));
}

// The engine's problems with a link or a form, as its reading lists them for an alert.
export function showProblems(read) {
  showMessages(read.alert);
}

// A failure before the engine's first answer is its failing to load.
export function showFailure(error, engineAnswered) {
  $('loading').hidden = true;
  const words = engineAnswered ? PROGRESS.engineFailed : PROGRESS.engineNotLoaded;
  showMessages([filledIn(words, { message: error?.message ?? error })]);
}
