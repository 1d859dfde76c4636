// The offline cache: every file of this version, taken on install, served first from the
// cache. A new version (a new VERSION below, written by scripts/web.sh) installs a new cache
// and removes the old one.
'use strict';
var VERSION = '@VERSION@';
var CACHE = 'korvath-run-' + VERSION;
var FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(
    caches.open(CACHE)
      .then(function (cache) {
        return cache.addAll(FILES.map(function (f) { return new Request(f, {cache: 'reload'}); }));
      })
      .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(
    caches.keys()
      .then(function (keys) {
        return Promise.all(keys.filter(function (k) {
          return k.indexOf('korvath-run-') === 0 && k !== CACHE;
        }).map(function (k) { return caches.delete(k); }));
      })
      .then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  // The score boards are never taken from the cache.
  if (new URL(event.request.url).pathname.indexOf('/api/') === 0) return;
  event.respondWith(
    caches.open(CACHE)
      .then(function (cache) { return cache.match(event.request, {ignoreSearch: true}); })
      .then(function (hit) { return hit || fetch(event.request); }));
});
