// The data folder (saves and settings) in the browser: an IDBFS mount, read from
// IndexedDB before the game starts and pushed back after every write the game
// makes (pf::DataSync::Flush calls Module.cubeclawFlushData).
Module.cubeclawDataDir = '/cubeclaw';
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = Module.cubeclawDataDir;
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  Module.addRunDependency('cubeclaw-data');
  FS.syncfs(true, function (err) {
    // No IndexedDB (a private window, storage turned off): the game runs on the
    // empty folder in memory and says so; nothing it writes lasts.
    if (err) console.warn('cubeclaw: browser storage unavailable, saves last only for this page: ' + err);
    Module.removeRunDependency('cubeclaw-data');
  });
});

(function () {
  var running = false, again = false;
  Module.cubeclawFlushData = function () {
    // IDBFS runs one sync at a time; a write during a sync is pushed by the next one.
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('cubeclaw: could not store the data folder in the browser: ' + err);
      if (again) { again = false; Module.cubeclawFlushData(); }
    });
  };
  // True once every write so far has reached IndexedDB (the browser test waits on it).
  Module.cubeclawDataStored = function () { return !running && !again; };
})();
