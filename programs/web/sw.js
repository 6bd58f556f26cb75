// The page's service worker: the files of one build kept in a cache named for that build's version, so the
// game starts with no network after the first visit. A new build has a new version, hence a new worker: it
// fills its own cache while the old build keeps serving, takes over once complete and removes the old cache,
// so every visit is served one build whole, never old script beside new wasm. The page registers it only
// after all its files have arrived, so a takeover serves the next visit, not the rest of this one.
'use strict';
const VERSION = '@WEB_VERSION@';
const CACHE = 'idiomwords-' + VERSION;
const FILES = @WEB_FILES@;

self.addEventListener('install', function (event) {
  // 'reload': straight from the server, never an older copy from the browser's HTTP cache.
  event.waitUntil(caches.open(CACHE)
    .then(function (cache) {
      return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'reload' }); }));
    })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys()
    .then(function (names) {
      return Promise.all(names.filter(function (name) { return name.startsWith('idiomwords-') && name !== CACHE; })
        .map(function (name) { return caches.delete(name); }));
    })
    .then(function () { return self.clients.claim(); }));
});

// The build's files from its cache (the page whatever its query, ?level=…); anything else from the network.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === '') name = 'index.html';
  if (name === null || FILES.indexOf(name) < 0) return;
  event.respondWith(caches.open(CACHE)
    .then(function (cache) { return cache.match(name); })
    .then(function (cached) { return cached || fetch(event.request); }));
});
