// The page around the game: the loading bar, the phone's fullscreen and landscape, the first
// touch that lets sound play, the back gesture, saving notices, the offline cache, the way to
// the score service and the text field for the player's name. The game itself is
// korvath-run.js (the C++ engine and game compiled to WebAssembly).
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

  // The score service, when the page's own origin has one: asked once, at load. Without it
  // every request of the game gets no answer (status 0) at once and its runs wait in its queue.
  var scores = fetch('/api/daily', {cache: 'no-store'})
    .then(function (r) { return r.ok ? r.json() : null; })
    .then(function (daily) { return !!(daily && typeof daily.seed === 'number'); })
    .catch(function () { return false; });
  var answers = [];
  function answered(id, status, body) {
    answers.push({id: id, status: status, body: body});
  }

  // The game's text field shows as the page's own, so that a phone brings up its keyboard.
  var field = document.createElement('form');
  field.id = 'textfield';
  field.hidden = true;
  field.innerHTML = '<label></label><input maxlength="16" autocomplete="off" ' +
                    'autocapitalize="off" spellcheck="false"><button>OK</button>';
  document.body.appendChild(field);
  var input = field.querySelector('input');
  // The game's own key handling must not take what is typed here.
  ['keydown', 'keyup', 'keypress'].forEach(function (type) {
    input.addEventListener(type, function (e) {
      e.stopPropagation();
      if (type === 'keydown' && e.key === 'Escape') {
        field.hidden = true;
        Module._korvath_back();
      }
    });
  });
  field.addEventListener('submit', function (e) {
    e.preventDefault();
    field.hidden = true;
    Module.ccall('korvath_text_entered', null, ['string'], [input.value]);
    canvas.focus();
  });

  window.Module = {
    canvas: canvas,
    noExitRuntime: true,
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
      fetchWithProgress('korvath-run.wasm', parts.wasm)
        .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
        .then(function (result) { receive(result.instance, result.module); })
        .catch(function (err) { Module.korvathFailed(String(err)); });
      return {};
    },
    korvathStarted: function () {
      performance.mark('korvath-started');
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
    korvathFetch: function (id, method, path, body) {
      scores.then(function (online) {
        if (!online) return answered(id, 0, '');
        var init = {method: method, cache: 'no-store'};
        if (method === 'POST') {
          init.body = body;
          init.headers = {'Content-Type': 'application/json'};
        }
        return fetch(path, init)
          .then(function (r) { return r.text().then(function (t) { answered(id, r.status, t); }); });
      }).catch(function () { answered(id, 0, ''); });
    },
    // The answers come in since the game last took them, as JSON ('' for none).
    korvathTakeAnswers: function () {
      var text = answers.length ? JSON.stringify(answers) : '';
      answers = [];
      return text;
    },
    korvathAskText: function (text, hint) {
      field.querySelector('label').textContent = hint;
      input.value = text;
      field.hidden = false;
      input.focus();
    },
    korvathEndText: function () { field.hidden = true; },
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

  // Offline after the first visit.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (err) {
        console.warn('offline cache: ' + err);
      });
    });
  }
})();
