// Keeps every file of the page, so that it opens and runs without a network.
// The site build fills in VERSION and FILES; a new version is a new cache,
// filled on install, and the old one is dropped once it takes over. Filling
// goes through the browser's HTTP cache, asking the server whether each file
// changed: what the page has just downloaded is not downloaded again.
const VERSION = 'development';
const FILES = ['./'];

const CACHE = `quellstone-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith('quellstone-') && name !== CACHE)
      .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const cached = await cache.match(request, { ignoreSearch: true });
    return cached ?? fetch(request);
  })());
});
