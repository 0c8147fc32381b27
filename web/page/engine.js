// The page's side of the engine's worker: questions answered as promises,
// searches as questions that tell their progress, and a series at a time,
// with its progress. A series or a search is cancelled by ending the worker.
// A worker that was ended is replaced, given the code the first one compiled,
// and what it had still to do is asked again: its questions, and a series
// under way, which plays again from its start.

export class Cancelled extends Error {
  constructor() {
    super('cancelled');
    this.name = 'Cancelled';
  }
}

export class Engine {
  // The engine's code as the first worker compiled it, or null when it ended first.
  #code;
  #receiveCode;
  #worker = null;
  #nextId = 1;
  // Questions and searches still to be answered, by id: { message, resolve, reject, onProgress }.
  #questions = new Map();
  // The series being played, or null: { message, resolve, reject, onProgress }.
  #series = null;

  // The worker as the page's head started it, on its way to the engine's code.
  constructor(worker) {
    this.#code = new Promise((resolve) => {
      this.#receiveCode = resolve;
    });
    this.#adopt(worker);
  }

  ask(name, ...args) {
    const message = { type: 'ask', id: this.#nextId++, name, args };
    return new Promise((resolve, reject) => {
      this.#questions.set(message.id, { message, resolve, reject });
      this.#ensureWorker().postMessage(message);
    });
  }

  // Asks one of the engine's searches (its searches() names them), whose answer
  // comes as a question's does; onProgress(fractionDone) hears how far it has
  // come. Returns { answer, cancel }: cancel() ends the search, and its answer
  // is rejected as Cancelled.
  search(name, args, onProgress) {
    const message = { type: 'search', id: this.#nextId++, name, args };
    const answer = new Promise((resolve, reject) => {
      this.#questions.set(message.id, { message, resolve, reject, onProgress });
      this.#ensureWorker().postMessage(message);
    });
    return { answer, cancel: () => this.#cancelSearch(message.id) };
  }

  // Plays the series of { tool, query, seed } in place of any other under way.
  // Resolves with { json, view, copy } (texts) once it is done.
  run({ tool, query, seed }, onProgress) {
    this.cancel();
    const message = { type: 'series', id: this.#nextId++, tool, query, seed };
    return new Promise((resolve, reject) => {
      this.#series = { message, resolve, reject, onProgress };
      this.#ensureWorker().postMessage(message);
    });
  }

  cancel() {
    const series = this.#series;
    if (!series) return;
    this.#series = null;
    this.#endWorker();
    series.reject(new Cancelled());
    this.#askAgain();
  }

  #cancelSearch(id) {
    const search = this.#questions.get(id);
    if (!search) return;
    this.#questions.delete(id);
    this.#endWorker();
    search.reject(new Cancelled());
    this.#askAgain();
  }

  #ensureWorker() {
    if (!this.#worker) {
      const worker = new Worker('worker.js', { type: 'module' });
      this.#code.then((module) => worker.postMessage({ type: 'code', module }));
      this.#adopt(worker);
    }
    return this.#worker;
  }

  #adopt(worker) {
    this.#worker = worker;
    worker.addEventListener('message', ({ data }) => {
      if (worker === this.#worker) this.#receive(data);
    });
    worker.addEventListener('error', (event) => {
      event.preventDefault();
      if (worker === this.#worker) this.#failAll(new Error(event.message || 'the engine could not start'));
    });
  }

  #endWorker() {
    // A successor of a worker ended before it compiled the code fetches it itself.
    this.#receiveCode(null);
    this.#worker?.terminate();
    this.#worker = null;
  }

  #askAgain() {
    for (const { message } of this.#questions.values()) this.#ensureWorker().postMessage(message);
    if (this.#series) this.#ensureWorker().postMessage(this.#series.message);
  }

  #receive(message) {
    if (message.type === 'compiled') {
      this.#receiveCode(message.module);
      return;
    }
    const question = this.#questions.get(message.id);
    if (question && message.type === 'progress') {
      question.onProgress(message.done);
      return;
    }
    if (question) {
      this.#questions.delete(message.id);
      if (message.type === 'answer') question.resolve(JSON.parse(message.value));
      else question.reject(new Error(message.message));
      return;
    }
    const series = this.#series;
    if (series?.message.id !== message.id) return;
    if (message.type === 'progress') {
      series.onProgress(message.done, message.runs);
    } else {
      this.#series = null;
      if (message.type === 'result') series.resolve({ json: message.json, view: message.view, copy: message.copy });
      else series.reject(new Error(message.message));
    }
  }

  // A worker that fails fails everything it was asked; the next question starts a new one.
  #failAll(error) {
    this.#endWorker();
    const waiting = [...this.#questions.values(), ...(this.#series ? [this.#series] : [])];
    this.#questions.clear();
    this.#series = null;
    for (const { reject } of waiting) reject(error);
  }
}
