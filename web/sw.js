// Keeps the page's files for offline play (a page installed to a home screen).
// scripts/lib/web-pack.py writes the files' version in: a new build is a new cache,
// installed beside the old one and taking over at once, and the old one goes.
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'cubeclaw-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('cubeclaw-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (the page whatever its query: ?script=...);
// anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!FILES.includes(name)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name))
    .then((hit) => hit || fetch(event.request)));
});
