// The sections drawn from the engine's answers (the charts), each drawn when
// it is near the screen. On a phone the charts lie below the link's result;
// drawn at once, they held up the page's thread just as the result arrived.
// One that waits is drawn as it comes near the screen, or as soon as the
// focus moves on the page, so that the keyboard finds it drawn.
import { nextTask } from './next-task.js';
import { hideSection, showSection } from './sections.js';

// How far from the screen a section counts as near: one screen's height.
const NEAR = { rootMargin: '100% 0px' };

export class Drawings {
  // inTurn(handler): the handler, run in the page's order of events.
  #inTurn;
  // Drawings that wait, by section: a function that gives its steps.
  #waiting = new Map();
  // By section: a newer drawing stops an older one under way.
  #generation = new Map();
  // The sections whose last drawing is on display, whole.
  #drawn = new Set();
  #observer;

  constructor(inTurn) {
    this.#inTurn = inTurn;
    this.#observer = new IntersectionObserver((entries) => {
      for (const { target, isIntersecting } of entries) if (isIntersecting) this.#drawWaiting(target);
    }, NEAR);
    document.addEventListener('focusin', () => {
      for (const section of this.#waiting.keys()) this.#drawWaiting(section);
    });
  }

  // Puts the section on display, with the JSON's text in data-json if it
  // shows one (see sections.js), and draws it: at once, when it is near the
  // screen, else emptied (clear) until it comes near. steps() gives the
  // drawing's steps (a generator).
  async show(section, { json = null, clear, steps }) {
    const generation = this.#stop(section);
    showSection(section, json);
    const near = await isNearScreen(section);
    if (this.#generation.get(section) !== generation) return;
    if (near) {
      await this.#draw(section, generation, steps());
      return;
    }
    clear();
    this.#waiting.set(section, steps);
    this.#observer.observe(section);
  }

  // Draws a section again as show() does, but one whose last drawing is on
  // display at once, every step in this task: an update of what is there
  // costs less than the frame that a new drawing waits for.
  async update(section, drawing) {
    if (section.hidden || !this.#drawn.has(section)) {
      await this.show(section, drawing);
      return;
    }
    this.#stop(section);
    showSection(section, drawing.json ?? null);
    const steps = drawing.steps();
    while (!steps.next().done);
    this.#drawn.add(section);
  }

  hide(section) {
    this.#stop(section);
    hideSection(section);
  }

  // Forgets the section's waiting drawing and stops one under way; returns the next drawing's generation.
  #stop(section) {
    this.#drawn.delete(section);
    this.#waiting.delete(section);
    this.#observer.unobserve(section);
    const generation = (this.#generation.get(section) ?? 0) + 1;
    this.#generation.set(section, generation);
    return generation;
  }

  #drawWaiting(section) {
    const steps = this.#waiting.get(section);
    if (!steps) return;
    const generation = this.#stop(section);
    this.#inTurn(() => this.#draw(section, generation, steps()))();
  }

  // Runs the steps each in a task of its own, so that the browser can take
  // input and paint between them rather than wait for one long task.
  async #draw(section, generation, drawing) {
    do {
      await nextTask();
      if (this.#generation.get(section) !== generation) return;
    } while (!drawing.next().done);
    this.#drawn.add(section);
  }
}

// As the next frame lays the page out: asking its layout now would lay it out
// here, in the task that has just changed it.
function isNearScreen(element) {
  return new Promise((resolve) => {
    const observer = new IntersectionObserver(([entry]) => {
      observer.disconnect();
      resolve(entry.isIntersecting);
    }, NEAR);
    observer.observe(element);
  });
}
