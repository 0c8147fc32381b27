// What the page's benchmarks time in the page: the site's engine worker,
// started as the page's head starts its own, and its answers, from a
// question's (or a search's) message to its answer, parsed (the site bundles
// the engine's module into its worker, so the page has no module of its own to
// call); and the page's redraw after a change of a setting.

// Starts a worker in the page, for timeAnswers.
export async function startEngine(page) {
  await page.evaluate(async () => {
    const worker = new Worker('worker.js', { type: 'module' });
    // A worker that fails (its script not loaded, say) answers nothing: every
    // question waiting or asked later fails with it, so that no timing waits forever.
    let failed = null;
    const waiting = new Set();
    worker.addEventListener('error', (event) => {
      failed = new Error(`the engine's worker failed: ${event.message || 'its script did not run'}`);
      for (const reject of waiting) reject(failed);
      waiting.clear();
    });
    const response = await fetch('quellstone.wasm');
    if (!response.ok) throw new Error(`quellstone.wasm: ${response.status} ${response.statusText}`);
    worker.postMessage({ type: 'code', file: await response.blob() });
    let nextId = 1;
    // type: 'ask' for a question, 'search' for a search (its progress is let pass).
    window.benchAnswer = (type, name, args) => new Promise((resolve, reject) => {
      if (failed) {
        reject(failed);
        return;
      }
      const id = nextId++;
      const listener = ({ data }) => {
        if (data.id !== id || data.type === 'progress') return;
        worker.removeEventListener('message', listener);
        waiting.delete(reject);
        if (data.type === 'answer') resolve(JSON.parse(data.value));
        else reject(new Error(data.message));
      };
      waiting.add(reject);
      worker.addEventListener('message', listener);
      worker.postMessage({ type, id, name, args });
    });
  });
}

// The ms of each of `calls` answers to { type, name, args }, one after
// another, after `warmUp` answers that are not timed (the browser's optimising
// tier compiles the engine's code once it has run a while).
export function timeAnswers(page, asked, calls, warmUp = 20) {
  return page.evaluate(async ({ type, name, args }, callCount, warmUpCount) => {
    for (let i = 0; i < warmUpCount; i += 1) await window.benchAnswer(type, name, args);
    const times = [];
    for (let i = 0; i < callCount; i += 1) {
      const start = performance.now();
      await window.benchAnswer(type, name, args);
      times.push(performance.now() - start);
    }
    return times;
  }, asked, calls, warmUp);
}

// In the page: one change of the setting to the value, timed from the form's
// change event until the page has answered it (its main element no longer
// busy: every section near the screen drawn) and the next frame is painted.
export function timeChange(selector, value) {
  return new Promise((resolve) => {
    const main = document.querySelector('main');
    const control = document.querySelector(selector);
    control.value = value;
    const start = performance.now();
    const answered = new MutationObserver(() => {
      if (main.hasAttribute('aria-busy')) return;
      answered.disconnect();
      requestAnimationFrame(() => {
        const painted = new MessageChannel();
        painted.port1.onmessage = () => resolve(performance.now() - start);
        painted.port2.postMessage(null);
      });
    });
    answered.observe(main, { attributes: true, attributeFilter: ['aria-busy'] });
    control.dispatchEvent(new Event('change', { bubbles: true }));
  });
}
