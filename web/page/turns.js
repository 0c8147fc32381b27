// The page's events are handled one after another, in their order, though
// each may wait for the engine. The page is marked busy until it has answered
// every event so far.

// busy: the element marked busy; onFailure(error): for an event whose handling failed.
export function turnQueue(busy, onFailure) {
  let turns = Promise.resolve();
  let waiting = 0;
  return {
    // The handler, run once the events before it have been handled.
    inTurn: (handler) => (...args) => {
      waiting += 1;
      busy.setAttribute('aria-busy', 'true');
      turns = turns.then(() => handler(...args)).catch(onFailure).finally(() => {
        waiting -= 1;
        if (waiting === 0) busy.removeAttribute('aria-busy');
      });
    },
    // Calls back once the events so far have been handled.
    afterTurns: (callback) => {
      turns.finally(callback);
    },
  };
}
