// Runs inside the game's module before main(): the saved settings live in /data, a folder
// kept in IndexedDB. The game starts only once its files are read back, and every flush of
// the store is carried back to IndexedDB (Module.korvathPersist, called by the game).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    Module.korvathStorageLost(e);
    return;
  }
  addRunDependency('korvath-saves');
  FS.syncfs(true, function (err) {
    if (err) Module.korvathStorageLost(err);
    removeRunDependency('korvath-saves');
  });
});

(function () {
  var writing = false;
  var again = false;
  // One write to IndexedDB at a time; a flush during a write is carried by one more write.
  Module.korvathPersist = function () {
    if (Module.korvathStorageOff) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) Module.korvathStorageLost(err);
      if (again) {
        again = false;
        Module.korvathPersist();
      }
    });
  };
})();
