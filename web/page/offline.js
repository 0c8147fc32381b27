// The service worker (sw.js) keeps every file of the page, so that it opens
// and runs without a network.
export function registerServiceWorker() {
  if (!('serviceWorker' in navigator)) return;
  // A new version that takes over this open page is shown whole, rather than
  // old files mixed with new ones; the address brings the state along.
  const updating = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (updating) location.reload();
  });
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(() => {
    // Without it the page still works; it just needs the network next time.
  });
}
