// The offline cache. The page fetches everything through this worker, which keeps each file
// once, under its content hash, as it passes: nothing is downloaded twice. What the page did
// not fetch (the page's own files, fetched before the worker was there, and music not played
// yet) is taken once the game runs ('fill' from the page), from the browser's HTTP cache where
// it is there. Bytes are kept only when their SHA-256 is the one listed below.
// A new version (a new list, written by web/publish.mjs) fetches at install only the files
// whose hash changed, then takes over at once. A page that is running has its program loaded
// already and goes on with it; the next start is the new version's.
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'korvath-run';
var SCOPE = self.registration.scope;

// The listed file a URL names, or null.
function fileOf(url) {
  var u = new URL(url);
  if (u.origin !== location.origin || (u.href + '/').indexOf(SCOPE) !== 0) return null;
  var name = u.pathname.slice(new URL(SCOPE).pathname.length) || 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

// Where this version keeps `name`: an older version's copy sits under another key.
function keyOf(name) {
  return SCOPE + name + '?sha256=' + FILES[name];
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (b) {
    return b.toString(16).padStart(2, '0');
  }).join('');
}

// Keeps `response` as `name` when its bytes are this version's.
function keep(cache, name, response) {
  return response.arrayBuffer().then(function (bytes) {
    return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
      if (hex(digest) !== FILES[name]) throw new Error(name + ' is not of version ' + VERSION);
      var headers = {};
      var type = response.headers.get('Content-Type');
      if (type) headers['Content-Type'] = type;
      // The score service's mark, by which the page knows its runs have somewhere to go.
      var scores = response.headers.get('X-Korvath-Scores');
      if (scores) headers['X-Korvath-Scores'] = scores;
      return cache.put(keyOf(name), new Response(bytes, {headers: headers}));
    });
  });
}

// Fetches `name` with `mode` (a fetch cache mode) and keeps it. The page itself is fetched by
// the address it is visited at.
function take(cache, name, mode) {
  return fetch(name === 'index.html' ? SCOPE : SCOPE + name, {cache: mode}).then(function (response) {
    if (!response.ok) throw new Error(name + ': ' + response.status);
    return keep(cache, name, response);
  });
}

function missing(cache) {
  return Promise.all(Object.keys(FILES).map(function (name) {
    return cache.match(keyOf(name)).then(function (hit) { return hit ? null : name; });
  })).then(function (names) { return names.filter(Boolean); });
}

// The names some version keeps.
function keptNames(cache) {
  return cache.keys().then(function (requests) {
    var names = {};
    requests.forEach(function (r) { names[new URL(r.url).pathname] = true; });
    return names;
  });
}

self.addEventListener('install', function (event) {
  // A file an older version keeps under another hash changed: fetch it now, so that this
  // version is whole before it serves. A first install fetches nothing: the page does.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all([missing(cache), keptNames(cache)]).then(function (found) {
      var changed = found[0].filter(function (name) {
        return found[1][new URL(SCOPE + name).pathname];
      });
      return Promise.all(changed.map(function (name) { return take(cache, name, 'no-cache'); }));
    });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.open(CACHE)
    .then(function (cache) {
      var current = {};
      Object.keys(FILES).forEach(function (name) { current[keyOf(name)] = true; });
      return cache.keys().then(function (requests) {
        return Promise.all(requests.filter(function (r) { return !current[r.url]; })
          .map(function (r) { return cache.delete(r); }));
      });
    })
    .then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'fill') {
    event.waitUntil(caches.open(CACHE).then(function (cache) {
      return missing(cache).then(function (names) {
        return Promise.all(names.map(function (name) {
          // The browser's HTTP cache may hold an older copy: then the network has this one.
          return take(cache, name, 'force-cache').catch(function () {
            return take(cache, name, 'reload');
          });
        }));
      });
    }).catch(function (err) { console.warn('offline cache: ' + err); }));
  }
});

self.addEventListener('fetch', function (event) {
  var name = event.request.method === 'GET' ? fileOf(event.request.url) : null;
  if (!name) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(keyOf(name)).then(function (hit) {
      if (hit) return hit;
      return fetch(event.request).then(function (response) {
        if (response.status === 200) {
          event.waitUntil(keep(cache, name, response.clone()).catch(function (err) {
            console.warn('offline cache: ' + err);
          }));
        }
        return response;
      });
    });
  }));
});
