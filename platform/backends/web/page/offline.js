// Keeps the page's files so that the game starts without a network once it
// has been loaded: served from the cache, refreshed from the server when it answers.
const CACHE = 'handstack-v1';
const FILES = ['./', 'index.html', 'handstack.js', 'handstack.wasm', 'icon.png'];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') return;
    // The score server's answers are never kept: a board or a health check
    // from the cache would tell of a server that is not there.
    const where = new URL(event.request.url).pathname;
    if (where.startsWith('/api/') || where === '/healthz') return;
    event.respondWith(
        fetch(event.request)
            .then((response) => {
                const copy = response.clone();
                if (response.ok) caches.open(CACHE).then((cache) => cache.put(event.request, copy));
                return response;
            })
            .catch(() => caches.match(event.request, {ignoreSearch: true})));
});
