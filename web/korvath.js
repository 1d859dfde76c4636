// The page around the game: the loading bar, the phone's fullscreen and landscape, the first
// touch that lets sound play, the back gesture, saving notices and the offline cache. The game
// itself is korvath-run.js (the C++ engine and game compiled to WebAssembly).
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var status = document.getElementById('status');
  var notice = document.getElementById('notice');
  var ended = document.getElementById('ended');
  var running = false;

  // Downloads: the program (.wasm) and the packed pictures and sounds (.data).
  var parts = {wasm: {loaded: 0, total: 0}, data: {loaded: 0, total: 0}};
  function showProgress() {
    var loaded = parts.wasm.loaded + parts.data.loaded;
    var total = parts.wasm.total + parts.data.total;
    if (total > 0) progress.style.width = Math.min(100, (100 * loaded) / total).toFixed(1) + '%';
  }

  function say(text, seconds) {
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(say.timer);
    say.timer = setTimeout(function () { notice.hidden = true; }, seconds * 1000);
  }

  // Streams the program so that the bar moves while it arrives.
  function fetchWithProgress(url, part) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      part.total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !part.total) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [];
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            var bytes = new Uint8Array(part.loaded);
            var at = 0;
            chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
            return bytes.buffer;
          }
          chunks.push(step.value);
          part.loaded += step.value.length;
          showProgress();
          return pump();
        });
      }
      return pump();
    });
  }

  window.Module = {
    canvas: canvas,
    noExitRuntime: true,
    // SDL decodes the packed pictures and sounds itself: the browser need not decode them all
    // again before the game starts.
    noImageDecoding: true,
    noAudioDecoding: true,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // The packer reports "Downloading data... (loaded/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        parts.data.loaded = Number(m[1]);
        parts.data.total = Number(m[2]);
        showProgress();
      }
      if (text && !running) status.textContent = text.replace(/\s*\(.*\)$/, '');
    },
    instantiateWasm: function (imports, receive) {
      programBytes()
        .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
        .then(function (result) { receive(result.instance, result.module); })
        .catch(function (err) { Module.korvathFailed(String(err)); });
      return {};
    },
    korvathStarted: function () {
      performance.mark('korvath-started');
      keepOffline();
      running = true;
      loading.hidden = true;
      canvas.focus();
      // The browser's back gesture is the game's Back key: keep one page of history to take.
      history.pushState({korvath: true}, '');
    },
    korvathEnded: function () {
      running = false;
      ended.hidden = false;
    },
    korvathFailed: function (why) {
      running = false;
      loading.hidden = false;
      status.textContent = 'The game cannot start: ' + why;
    },
    // The game's own notices (saves that fail, damaged progress) in the page's notice.
    korvathSay: function (text) { say(text, 5); },
    korvathStorageOff: false,
    korvathStorageLost: function (why) {
      if (Module.korvathStorageOff) return;
      Module.korvathStorageOff = true;
      console.warn('saved settings: this browser keeps no storage for the game (' + why + ')');
      say('This browser does not let the game save: progress will not be kept.', 6);
    }
  };

  window.addEventListener('popstate', function () {
    if (!running) return;
    Module._korvath_back();
    history.pushState({korvath: true}, '');
  });

  ended.addEventListener('click', function () { location.reload(); });

  // Nothing but the game may take a touch: no context menu, no page scroll or pinch zoom.
  ['contextmenu', 'gesturestart', 'selectstart', 'dragstart'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); });
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, {passive: false});

  // Browsers hold sound back until the first touch or key; a first touch on a phone also asks
  // for fullscreen and a landscape lock, where the browser allows them.
  var firstGesture = true;
  function onGesture(e) {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
    if (!firstGesture) return;
    firstGesture = false;
    var touch = e.type === 'touchend' || e.pointerType === 'touch';
    var root = document.documentElement;
    if (touch && root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({navigationUI: 'hide'})
        .then(function () {
          if (screen.orientation && screen.orientation.lock)
            return screen.orientation.lock('landscape');
        })
        .catch(function () {});
    }
  }
  ['touchend', 'pointerup', 'keydown', 'mousedown'].forEach(function (type) {
    document.addEventListener(type, onGesture, true);
  });

  // Offline after the first visit: the worker (sw.js) keeps every file the page fetches
  // through it, so the program is fetched only once the worker controls the page (on a first
  // visit, a moment after it registers). A page the worker does not control (a reload that
  // bypasses it, a worker that failed) loads from the network.

  // The program's bytes, fetched once; loadProgram starts them beside its script.
  var program = null;
  function programBytes() {
    return program || (program = fetchWithProgress('korvath-run.wasm', parts.wasm));
  }
  function loadProgram() {
    programBytes();
    var script = document.createElement('script');
    script.src = 'korvath-run.js';
    script.async = true;
    document.body.appendChild(script);
  }
  // Resolves once the worker controls the page, or when it never will.
  function controlled(workers, registration) {
    if (workers.controller) return Promise.resolve();
    return new Promise(function (resolve) {
      workers.addEventListener('controllerchange', function () { resolve(); }, {once: true});
      var installing = registration.installing || registration.waiting;
      if (!installing) return resolve();
      installing.addEventListener('statechange', function () {
        if (installing.state === 'redundant') resolve();
      });
    });
  }
  function startOffline() {
    var workers = navigator.serviceWorker;
    return workers.register('sw.js').then(function (registration) {
      return controlled(workers, registration);
    });
  }
  // Once the game runs, the worker takes what the page has not fetched through it yet.
  function keepOffline() {
    var workers = navigator.serviceWorker;
    if (workers && workers.controller) workers.controller.postMessage('fill');
  }
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    startOffline().then(loadProgram, function (err) {
      console.warn('offline cache: ' + err);
      loadProgram();
    });
  } else {
    loadProgram();
  }
})();
