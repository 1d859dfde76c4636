// The page's music player, which the game's audio player (host/BrowserAudio) drives: one
// track at a time, fetched the first time it is asked for (through the offline cache) and
// played by the browser in an audio element, so decoding and mixing stay off the game's
// thread. Browsers hold sound back until the first touch or key: a track asked for before
// that starts with it. Runs inside the game's module (linked with --pre-js).
Module.korvathMusic = (function () {
  var FOLDER = 'music/';
  var element = null;  // made on first use, kept for the life of the page
  var tracks = {};     // track -> object URL of its fetched bytes, or a promise of them
  var wanted = null;   // {track, loop}: what the game plays now, or null
  var held = false;    // paused with the game (the page is hidden)
  var volume = 1;

  function audio() {
    if (!element) {
      element = new Audio();
      element.preload = 'auto';
    }
    return element;
  }

  function bytesOf(track) {
    if (!tracks[track]) {
      tracks[track] = fetch(FOLDER + track)
        .then(function (response) {
          if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
          return response.blob();
        })
        .then(function (blob) { return (tracks[track] = URL.createObjectURL(blob)); })
        .catch(function (err) {
          delete tracks[track];  // asked for again, it is fetched again
          console.warn('music ' + track + ': ' + err);
          throw err;
        });
    }
    return Promise.resolve(tracks[track]);
  }

  // Plays what is wanted, unless the game holds it; a refusal waits for the next gesture.
  function go() {
    if (!wanted || held || !element || !element.src) return;
    element.volume = volume;
    element.play().catch(function () {});
  }

  function play(track, loop) {
    var asked = {track: track, loop: loop};
    wanted = asked;
    held = false;
    var a = audio();
    // The track before goes at once, even when this one never comes.
    a.pause();
    a.removeAttribute('src');
    a.load();
    bytesOf(track).then(function (url) {
      if (wanted !== asked) return;  // another track was asked for meanwhile
      a.loop = loop;
      a.src = url;
      a.currentTime = 0;
      go();
    }, function () {});
  }

  function stop() {
    wanted = null;
    if (!element) return;
    element.pause();
    element.removeAttribute('src');
    element.load();
  }

  ['touchend', 'pointerup', 'keydown', 'mousedown'].forEach(function (type) {
    document.addEventListener(type, function () { if (element && element.paused) go(); }, true);
  });

  return {
    play: play,
    stop: stop,
    pause: function () {
      held = true;
      if (element) element.pause();
    },
    resume: function () {
      held = false;
      go();
    },
    setVolume: function (v) {
      volume = Math.min(1, Math.max(0, v));
      if (element) element.volume = volume;
    },
    // What the player is doing, for the page's tests.
    state: function () {
      return {
        track: wanted ? wanted.track : null,
        playing: !!element && !element.paused,
        seconds: element ? element.currentTime : 0,
      };
    },
  };
})();
