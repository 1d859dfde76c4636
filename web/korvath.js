// The page around the game: the loading bar, the phone's fullscreen and landscape, the first
// touch that lets sound play, the back gesture, saving notices and the offline cache; what
// the game asks of the phone: the safe area beside a notch, a pause when the phone is turned
// upright, a buzz, the screen kept on, and one tab playing at a time; and the way to the score
// service with the text field for the player's name. The game itself is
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
  function fetchWithProgress(url, part, seen) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      if (seen) seen(response);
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

  // The score service, when the page's own origin has one: korvath-scores marks the files it
  // serves, so the program's own download tells (a plain web server is asked for nothing it
  // lacks). Without it every request of the game gets no answer (status 0) at once, and its
  // runs wait in its queue.
  var online;
  var scores = new Promise(function (resolve) { online = resolve; });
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
    // `page` is the game's handle for stopping it (korvath_stop).
    korvathStarted: function (page) {
      performance.mark('korvath-started');
      keepOffline();
      Module.korvathPage = page;
      running = true;
      loading.hidden = true;
      canvas.focus();
      // The browser's back gesture goes to the game: keep one page of history to take.
      history.pushState({korvath: true}, '');
      // Asked for while loading: once the shell has handed the loop to the browser.
      if (tabs.handOverAsked) setTimeout(tabs.handOver, 0);
    },
    korvathEnded: function () {
      Module.korvathPage = 0;  // the game has let go of it
      running = false;
      ended.hidden = false;
    },
    korvathFailed: function (why) {
      Module.korvathPage = 0;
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

  // --- the phone ---------------------------------------------------------------------------

  // The screen's safe area, in CSS px (left, top, right, bottom), for the game's view.
  var safeArea = document.getElementById('safe-area');
  Module.korvathInsets = function () {
    var style = getComputedStyle(safeArea);
    return [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom]
        .map(function (v) { return parseFloat(v) || 0; });
  };

  // Turned upright, the phone shows the "turn sideways" notice over the game: a running run
  // waits on its pause menu.
  var upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
  upright.addEventListener('change', function (e) {
    if (e.matches && running) Module._korvath_interrupt();
  });

  // Where a finger can press on the game's screen now, as [x, y, width, height] in CSS px.
  Module.korvathTouchAreas = function () {
    var seen = [];
    Module.korvathTouchAreasSeen = function (areas) { seen = areas; };
    if (running) Module._korvath_touch_areas();
    var scale = canvas.getBoundingClientRect().width / canvas.width;
    return seen.map(function (box) {
      return box.map(function (v) { return v * scale; });
    });
  };

  // The player's wish for less motion: fewer flashes until the player chooses otherwise.
  Module.korvathWantsLessMotion = function () {
    return matchMedia('(prefers-reduced-motion: reduce)').matches;
  };

  Module.korvathVibrate = function (milliseconds) {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
  };

  // The screen stays on while the game asks (a running run), never while the page is hidden.
  var awake = {wanted: false, lock: null, asking: false};
  function askToStayAwake() {
    if (!awake.wanted || awake.lock || awake.asking || document.hidden || !navigator.wakeLock)
      return;
    awake.asking = true;
    navigator.wakeLock.request('screen').then(function (lock) {
      awake.asking = false;
      awake.lock = lock;
      lock.addEventListener('release', function () {
        if (awake.lock === lock) awake.lock = null;
      });
      if (!awake.wanted) letTheScreenSleep();
      else askToStayAwake();
    }, function () { awake.asking = false; });
  }
  function letTheScreenSleep() {
    var lock = awake.lock;
    awake.lock = null;
    if (lock) lock.release().catch(function () {});
  }
  Module.korvathKeepAwake = function (on) {
    awake.wanted = on;
    if (on) askToStayAwake();
    else letTheScreenSleep();
  };
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden) return;
    // A run is paused on the way back, and asks again when it goes on.
    awake.wanted = false;
    letTheScreenSleep();
  });

  // One tab plays at a time, so the saves have one writer. The tab holding the lock plays;
  // another shows a notice with "Play here", which asks the playing tab to save, stop and let
  // go, and reads the saves only once it has. A playing tab that does not answer (frozen in
  // the background, its saves written when it was hidden) has the lock taken from it, and
  // from then on writes nothing. Without Web Locks the page just plays.
  var tabs = (function () {
    var LOCK = 'korvath-run-player';
    var OWNER = 'korvath-run-player';  // localStorage: the tab that plays, read by every tab
    var AGAIN = 'korvath-run-play-here';  // sessionStorage: "Play here" across a reload
    var ANSWER_SECONDS = 3;
    var elsewhere = document.getElementById('elsewhere');
    var id = Math.random().toString(36).slice(2) + Date.now().toString(36);
    var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(LOCK) : null;
    // unlocked: the browser refused the lock itself, so the page plays without it.
    var t = {holding: false, stopped: false, handOverAsked: false, unlocked: false};
    var letGo = null;
    var startGame = null;
    var unanswered = null;

    function owner() {
      try { return localStorage.getItem(OWNER); } catch (e) { return null; }
    }
    function claim() {
      try { localStorage.setItem(OWNER, id); } catch (e) { /* the lock alone then */ }
    }
    Module.korvathMayWrite = function () {
      if (t.stopped) return false;
      if (!navigator.locks || t.unlocked) return true;
      var marked = owner();
      return t.holding && (marked === null || marked === id);
    };

    function lost(err) {
      if (t.holding) {
        // The lock was taken away: the other tab plays now.
        t.holding = false;
        t.handOver();
      } else if (err && err.name !== 'AbortError' && startGame) {
        // Refused outright (not our own end of a wait): a frozen loading screen helps nobody.
        console.warn('one tab at a time: ' + err);
        t.unlocked = true;
        play();
      }
    }
    function hold(options, granted, refused) {
      navigator.locks.request(LOCK, options, function (lock) {
        if (!lock) {
          if (refused) refused();
          return null;
        }
        t.holding = true;
        claim();
        granted();
        return new Promise(function (release) { letGo = release; });
      }).catch(lost);
    }
    function play() {
      clearTimeout(unanswered);
      elsewhere.hidden = true;
      status.textContent = 'Loading…';
      if (startGame) startGame();
    }
    function showNotice() {
      loading.hidden = true;
      ended.hidden = true;
      elsewhere.hidden = false;
    }
    // Asks the playing tab for the game; takes it when that tab does not answer.
    function playHere() {
      elsewhere.hidden = true;
      loading.hidden = false;
      status.textContent = 'Waiting for the other tab…';
      var waiting = new AbortController();
      unanswered = setTimeout(function () {
        waiting.abort();
        hold({steal: true}, play);
      }, ANSWER_SECONDS * 1000);
      hold({signal: waiting.signal}, play);
      if (channel) channel.postMessage({take: id});
    }

    // Saves, stops the game and lets the lock go once the saves are in IndexedDB.
    t.handOver = function () {
      if (t.stopped) return;
      if (Module.korvathPage === undefined) {
        t.handOverAsked = true;  // still loading: stopped as soon as it has started
        return;
      }
      t.handOverAsked = false;
      if (Module.korvathPage) Module._korvath_stop(Module.korvathPage);
      Module.korvathPage = 0;
      running = false;
      t.stopped = true;
      Module.korvathKeepAwake(false);
      var context = Module.SDL2 && Module.SDL2.audioContext;
      if (context) context.suspend().catch(function () {});
      showNotice();
      (function whenSaved() {
        if (typeof FS !== 'undefined' && FS.syncFSRequests > 0) setTimeout(whenSaved, 25);
        else if (letGo) letGo();
      })();
    };

    if (channel) {
      channel.onmessage = function (e) {
        var m = e.data || {};
        if (m.take && t.holding) {
          channel.postMessage({leaving: m.take});
          t.handOver();
        } else if (m.leaving === id) {
          clearTimeout(unanswered);  // it is saving: wait for it
        }
      };
    }

    document.getElementById('play-here').addEventListener('click', function () {
      if (!t.stopped) {
        playHere();
        return;
      }
      // This tab's game has ended: a fresh page asks for the game again.
      try { sessionStorage.setItem(AGAIN, '1'); } catch (e) { /* then it shows the notice */ }
      location.reload();
    });

    // Before the game reads its saves (a run dependency of the runtime).
    Module.preInit = [function () {
      if (!navigator.locks) return;
      addRunDependency('korvath-tab');
      startGame = function () {
        startGame = null;
        removeRunDependency('korvath-tab');
      };
      var again = false;
      try {
        again = sessionStorage.getItem(AGAIN) === '1';
        sessionStorage.removeItem(AGAIN);
      } catch (e) { /* not asked again */ }
      if (again) playHere();
      else hold({ifAvailable: true}, play, showNotice);
    }];
    return t;
  })();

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
    return program || (program = fetchWithProgress('korvath-run.wasm', parts.wasm,
                                                    function (response) {
      online(response.headers.get('X-Korvath-Scores') === '1');
    }));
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
