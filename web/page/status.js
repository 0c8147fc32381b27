// What the page tells in words of its own: the status line under the run
// button, and the alert above the forms with the engine's messages about a
// link or the form, or a failure of the engine itself.
import { $ } from './dom.js';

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

// The engine's problems with a link or a form, each in its own words.
export function showProblems(problems) {
  showMessages(problems.map((problem) => problem.message));
}

// A failure before the engine's first answer is its failing to load.
export function showFailure(error, engineAnswered) {
  $('loading').hidden = true;
  showMessages([`The simulator ${engineAnswered ? 'failed' : 'could not be loaded'}: ${error?.message ?? error}`]);
}
