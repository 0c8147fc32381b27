// The page's side of the series worker: one series at a time, progress as it
// goes, and cancelling by ending the worker (a new one starts for the next series).

export class Cancelled extends Error {
  constructor() {
    super('cancelled');
    this.name = 'Cancelled';
  }
}

export class SeriesRunner {
  #worker = null;
  #job = null;
  #nextId = 1;

  get busy() {
    return this.#job !== null;
  }

  // Resolves with { json, view } (texts) once the series is done.
  run(tool, query, seed, onProgress) {
    this.cancel();
    const id = this.#nextId++;
    return new Promise((resolve, reject) => {
      this.#job = { id, resolve, reject, onProgress };
      this.#ensureWorker().postMessage({ id, tool, query, seed });
    });
  }

  cancel() {
    if (!this.#job) return;
    const { reject } = this.#job;
    this.#job = null;
    this.#worker?.terminate();
    this.#worker = null;
    reject(new Cancelled());
  }

  #ensureWorker() {
    if (this.#worker) return this.#worker;
    this.#worker = new Worker(new URL('./worker.js', import.meta.url), { type: 'module' });
    this.#worker.addEventListener('message', ({ data }) => this.#receive(data));
    this.#worker.addEventListener('error', (event) => {
      event.preventDefault();
      this.#fail(new Error(event.message || 'the series worker could not start'));
    });
    return this.#worker;
  }

  #receive(message) {
    const job = this.#job;
    if (!job || message.id !== job.id) return;
    if (message.type === 'progress') {
      job.onProgress(message.done, message.runs);
    } else if (message.type === 'result') {
      this.#job = null;
      job.resolve({ json: message.json, view: message.view });
    } else {
      this.#fail(new Error(message.message));
    }
  }

  #fail(error) {
    const job = this.#job;
    this.#job = null;
    this.#worker?.terminate();
    this.#worker = null;
    job?.reject(error);
  }
}
