// The data folder (saves and settings) in the browser: an IDBFS mount, read from
// IndexedDB before the game starts and pushed back after every write the game
// makes (pf::DataSync::Flush calls Module.cubeclawFlushData).
//
// One page at a time plays on the folder, as one game at a time does on the
// desktop's: the page holds a Web Lock for as long as it lives, and a second page
// says the game is open in another tab and waits, reading and writing nothing,
// until the first one is closed.
//
// A push writes only what this page changed since its last push, and deletes only
// what this page itself had and removed: never the whole folder as this page last
// saw it.
Module.cubeclawDataDir = '/cubeclaw';
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = Module.cubeclawDataDir;
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  Module.addRunDependency('cubeclaw-data');
  Module.cubeclawTakeLock(function () {
    FS.syncfs(true, function (err) {
      // No IndexedDB (a private window, storage turned off): the game runs on the
      // empty folder in memory and says so; nothing it writes lasts, and each save
      // says it was not kept.
      if (err) console.warn('cubeclaw: browser storage unavailable, saves last only for this page: ' + err);
      Module.cubeclawRememberStored();
      Module.cubeclawYieldOnVersionChange(IDBFS.dbs[dir]);
      Module.removeRunDependency('cubeclaw-data');
    });
  });
});

Module.cubeclawTakeLock = function (then) {
  var name = 'cubeclaw-data-folder';
  if (!navigator.locks) {
    console.warn('cubeclaw: this browser cannot tell whether the game is open in another tab');
    then();
    return;
  }
  // Held until the page goes: the promise never settles.
  var hold = function () { then(); return new Promise(function () {}); };
  navigator.locks.request(name, { ifAvailable: true }, function (lock) {
    if (lock) return hold();
    if (Module.cubeclawNotice) {
      Module.cubeclawNotice('Cubeclaw is already open in another tab. Close that tab and the game starts here.');
    }
    console.log('cubeclaw: the game is open in another tab; waiting for it to close');
    navigator.locks.request(name, function () {
      if (Module.cubeclawNotice) Module.cubeclawNotice('');
      console.log('cubeclaw: the other tab closed; starting');
      return hold();
    });
  });
};

(function () {
  var STORE = 'FILE_DATA';  // IDBFS's object store; the database is named after the mount point
  // Each entry's modification time as handed to IndexedDB by this page (path -> ms):
  // a push writes what differs from it and deletes what it holds and the folder lost.
  var sent = {};
  var asked = 0;      // tickets handed out: one a flush
  var storedUpTo = 0; // every ticket up to this one is in IndexedDB
  var failedUpTo = 0; // ... up to this one failed (unless stored by a later push)
  var epoch = 0;      // one more at each failure: what was sent before it is in doubt
  var unanswered = 0;
  var failure = '';
  var opening = null; // callbacks waiting for the connection being opened

  function dbName() { return Module.cubeclawDataDir; }

  function localEntries() {
    var entries = null;
    IDBFS.getLocalSet(FS.lookupPath(dbName()).node.mount, function (err, set) {
      if (err) throw err;
      entries = set.entries;
    });
    return entries;
  }

  Module.cubeclawYieldOnVersionChange = function (db) {
    if (!db) return;
    db.onversionchange = function () {
      db.close();
      if (IDBFS.dbs[dbName()] === db) delete IDBFS.dbs[dbName()];
    };
  };

  Module.cubeclawRememberStored = function () {
    sent = {};
    var local = localEntries();
    Object.keys(local).forEach(function (path) { sent[path] = local[path].timestamp.getTime(); });
  };

  function withDb(callback) {
    var db = IDBFS.dbs[dbName()];
    if (db) return callback(null, db);
    if (opening) return opening.push(callback);
    opening = [callback];
    var done = function (err, db) {
      var waiting = opening;
      opening = null;
      waiting.forEach(function (f) { f(err, db); });
    };
    // As IDBFS opens it, with the browser's own reason when it cannot.
    var req;
    try {
      req = indexedDB.open(dbName(), IDBFS.DB_VERSION);
    } catch (e) {
      return done(e);
    }
    req.onupgradeneeded = function () {
      var db = req.result;
      var files = db.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE) : db.createObjectStore(STORE);
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onsuccess = function () {
      // Someone deleting or upgrading the storage is not kept waiting by this page;
      // its next push opens it again.
      Module.cubeclawYieldOnVersionChange(req.result);
      IDBFS.dbs[dbName()] = req.result;
      done(null, req.result);
    };
    req.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      done(req.error || new Error('IndexedDB did not open'));
    };
  }

  function fail(err) {
    epoch++;
    // Nothing is known to be stored any more: the next push writes the whole folder
    // (the storage may have been cleared), and on a new connection, since a closed
    // one never comes back.
    sent = {};
    failedUpTo = asked;
    failure = String(err && err.name ? err.name + ': ' + err.message : err);
    console.error('cubeclaw: error: could not store the data folder in the browser: ' + failure);
    try { if (IDBFS.dbs[dbName()]) IDBFS.dbs[dbName()].close(); } catch (ignored) {}
    delete IDBFS.dbs[dbName()];
  }

  // One transaction with what changed since the last push. It is queued in the same
  // task when the connection is open, so a push from a page being closed still goes
  // out; IndexedDB commits transactions in the order they were made.
  function push(ticket) {
    unanswered++;
    withDb(function (err, db) {
      var at = epoch;
      var answered = false;
      var answer = function (e) {
        if (answered) return;
        answered = true;
        unanswered--;
        if (at !== epoch) return;
        if (e) fail(e); else storedUpTo = Math.max(storedUpTo, ticket);
      };
      if (err) return answer(err);
      var tx = null;
      try {
        var local = localEntries();
        var now = Date.now();
        var put = Object.keys(local).filter(function (p) { return sent[p] !== local[p].timestamp.getTime(); });
        var remove = Object.keys(sent).filter(function (p) { return !local[p]; });
        if (!put.length && !remove.length) return answer(null);
        tx = db.transaction([STORE], 'readwrite');
        var store = tx.objectStore(STORE);
        tx.oncomplete = function () { answer(null); };
        tx.onabort = tx.onerror = function (e) {
          if (e && e.preventDefault) e.preventDefault();
          answer(tx.error || (e && e.target && e.target.error) || new Error('the store was abandoned'));
        };
        // Folders before the files in them; files before the folders they leave.
        put.sort().forEach(function (p) {
          IDBFS.loadLocalEntry(p, function (e, entry) {
            if (e) throw e;
            store.put(entry, p);
          });
          // A write later in this same millisecond would keep this time: such an
          // entry goes out again with the next push.
          var t = local[p].timestamp.getTime();
          if (t < now) sent[p] = t; else delete sent[p];
        });
        remove.sort().reverse().forEach(function (p) { store.delete(p); delete sent[p]; });
        // Asked for now rather than at the end of this task: a page being left may not
        // live to the end of it.
        if (tx.commit) tx.commit();
      } catch (e) {
        try { if (tx) tx.abort(); } catch (ignored) {}
        answer(e);
      }
    });
  }

  // Returns the ticket of this flush; Module.cubeclawStoreState(ticket) says where it stands.
  Module.cubeclawFlushData = function () {
    asked++;
    push(asked);
    return asked;
  };
  // 0 pending, 1 stored, 2 failed.
  Module.cubeclawStoreState = function (ticket) {
    if (storedUpTo >= ticket) return 1;
    if (failedUpTo >= ticket) return 2;
    return 0;
  };
  Module.cubeclawStoreFailure = function () { return failure; };
  // True once every write so far has reached IndexedDB.
  Module.cubeclawDataStored = function () { return unanswered === 0 && storedUpTo >= asked; };
})();
