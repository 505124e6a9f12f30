// The save folder (/save): files in memory while the page runs, kept in IndexedDB between visits.
//
// Each file the game finishes writing there is put in IndexedDB at once, on its own, in a
// transaction committed in the same task. Chromium completes such a write even when the page
// goes right after it (a reload, a closed tab, a phone ending a hidden page); a copy of the
// whole folder that first reads what the database holds does not get that far. The database
// keeps the layout emscripten's IDBFS gave it ("/save", store "FILE_DATA", entries by full
// path), so the saves of earlier builds load.
//
// Tabs of the game share the database. A file that holds a save record is merged with what
// storage holds by the game's own rule (the game's gatehold_store_merge), twice: at once with
// the last version this tab heard of (each tab announces its writes on a BroadcastChannel), and
// again in a transaction that reads what storage holds by then, so that two saves at the same
// moment both count. Other files take the latest write, here as in the other tabs.
//
// Without IndexedDB, or when it will not open, the game plays on and the page says once that
// progress cannot be kept. A database closed under the page (site data cleared) is opened
// again and given the whole folder.
Module.gateholdStore = (function () {
  var ROOT = '/save';
  var NAME = '/save', STORE = 'FILE_DATA', VERSION = 21;
  var db = null;         // the open connection
  var opening = null;    // callbacks waiting for the connection being opened
  var reopened = false;  // the connection closed under the page: storage may have lost the folder
  var refusals = 0;      // writes refused in a row, each time by a connection opened afresh
  var lost = false;      // storage cannot be used: play on without keeping progress
  var known = {};        // path -> bytes: what storage holds, as far as this tab knows
  var busy = 0;          // transactions not yet finished
  var loaded = false;    // the folder is back from storage; other tabs' writes wait until then
  var early = [];
  var idleWaiters = [];
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('gatehold-save') : null;

  function cannotKeep(why) {
    console.error(why);
    if (lost) return;
    lost = true;
    if (Module.gateholdNotice) Module.gateholdNotice('Progress cannot be saved in this browser.');
  }

  function begin() { busy++; }
  function end() {
    if (--busy > 0) return;
    var waiting = idleWaiters;
    idleWaiters = [];
    waiting.forEach(function (resolve) { resolve(); });
  }

  // Calls done(connection) or done(null, error), at once when a connection is open.
  function open(done) {
    if (db) return done(db);
    if (opening) return opening.push(done);
    opening = [done];
    var finish = function (connection, error) {
      var waiting = opening;
      opening = null;
      db = connection;
      waiting.forEach(function (f) { f(connection, error); });
    };
    var request;
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
      request = indexedDB.open(NAME, VERSION);
    } catch (e) {
      return finish(null, e);
    }
    request.onupgradeneeded = function () {
      var connection = request.result;
      if (!connection.objectStoreNames.contains(STORE))
        connection.createObjectStore(STORE).createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () {
      var connection = request.result;
      connection.onversionchange = function () { connection.close(); forget(connection); };
      connection.onclose = function () { forget(connection); };
      finish(connection);
    };
    request.onerror = function (event) {
      event.preventDefault();
      finish(null, request.error);
    };
  }
  function forget(connection) {
    if (db !== connection) return;
    db = null;
    reopened = true;
  }

  function same(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }
  function read(path) {
    try { return FS.readFile(path); } catch (e) { return null; }
  }
  function place(path, bytes) {
    FS.mkdirTree(PATH.dirname(path));
    FS.writeFile(path, bytes);
  }

  // Whether the game merges this file (a save record) rather than letting the latest write stand.
  function merges(path) {
    return !!Module.calledRun && ccall('gatehold_store_merges', 'number', ['string'], [path]) === 1;
  }
  // What a file the game merges becomes when storage holds `stored` and this tab `mine`; null
  // for a file it does not merge.
  function merged(path, stored, mine) {
    if (!merges(path)) return null;
    var pathBytes = lengthBytesUTF8(path) + 1;
    var at = _malloc(pathBytes + stored.length + mine.length);
    try {
      stringToUTF8(path, at, pathBytes);
      HEAPU8.set(stored, at + pathBytes);
      HEAPU8.set(mine, at + pathBytes + stored.length);
      var length = Module._gatehold_store_merge(at, at + pathBytes, stored.length, at + pathBytes + stored.length, mine.length);
      if (length < 0) return null;
      var result = Module._gatehold_store_merged();
      return HEAPU8.slice(result, result + length);
    } finally {
      _free(at);
    }
  }
  function mergedOrMine(path, stored, mine) {
    if (!stored) return mine;
    return merged(path, stored, mine) || mine;
  }

  function entry(path, bytes) {
    var mode = 33206;  // a regular file, as FS makes them
    try { mode = FS.stat(path).mode; } catch (e) { /* the file went again; keep what it held */ }
    return { timestamp: new Date(), mode: mode, contents: bytes };
  }

  // Puts one file in storage, committed at once; then(ok) after.
  function put(connection, path, bytes, then) {
    var tx;
    try {
      tx = connection.transaction([STORE], 'readwrite');
    } catch (e) {
      // "The database connection is closing": site data was cleared under the page. Open it
      // again, but not for ever when a fresh connection refuses too.
      if (++refusals > 2) return cannotKeep('The save could not be written to the browser storage: ' + e);
      forget(connection);
      return written(path);
    }
    begin();
    tx.objectStore(STORE).put(entry(path, bytes), path);
    tx.oncomplete = function () {
      refusals = 0;
      known[path] = bytes;
      announce(path, bytes);
      if (then) then(true);
      end();
    };
    tx.onabort = function () {
      console.error('The save could not be written to the browser storage: ' + path + ': ' + tx.error);
      if (then) then(false);
      end();
    };
    if (tx.commit) tx.commit();
  }

  function announce(path, bytes) {
    if (channel) channel.postMessage({ path: path, contents: bytes });
  }

  // Reads what storage holds now and merges this tab's file into it, in one transaction: no
  // other tab's write can come between the two.
  function settle(connection, path) {
    var tx;
    try {
      tx = connection.transaction([STORE], 'readwrite');
    } catch (e) {
      return;  // the next write opens the store again
    }
    begin();
    var store = tx.objectStore(STORE);
    var request = store.get(path);
    var wrote = null;
    request.onsuccess = function () {
      var stored = request.result && request.result.contents;
      var mine = read(path);
      if (!mine) return;
      var best = stored ? merged(path, stored, mine) : mine;
      if (!best) return;
      if (!same(best, stored)) {
        store.put(entry(path, best), path);
        wrote = best;
      }
      if (!same(best, mine)) FS.writeFile(path, best);
      known[path] = best;
    };
    tx.oncomplete = function () {
      if (wrote) announce(path, wrote);
      end();
    };
    tx.onabort = end;
  }

  // Every file of the folder, for a store that lost it.
  function everyFile() {
    var found = [];
    (function walk(dir) {
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var full = dir + '/' + name;
        if (FS.isDir(FS.stat(full).mode)) walk(full);
        else found.push(full);
      });
    })(ROOT);
    return found;
  }

  // The game finished writing `path` (a full path below /save).
  function written(path) {
    if (lost) return;
    var mine = read(path);
    if (!mine) return;
    var bytes = mergedOrMine(path, known[path], mine);
    if (bytes !== mine) FS.writeFile(path, bytes);
    open(function (connection, error) {
      if (!connection) return cannotKeep('The browser storage could not be opened again: ' + error);
      if (reopened) {
        reopened = false;
        known = {};
        console.log('The browser storage was opened again; the save folder is written to it anew');
        return everyFile().forEach(function (file) {
          var bytes = read(file);
          if (bytes) put(connection, file, bytes);
        });
      }
      put(connection, path, bytes, function (ok) { if (ok && merges(path)) settle(connection, path); });
    });
  }

  // Before the game starts: the folder as storage holds it.
  function load(done) {
    var finish = function () {
      loaded = true;
      early.splice(0).forEach(heard);
      done();
    };
    open(function (connection, error) {
      if (!connection) {
        cannotKeep('The saved game could not be read from the browser storage: ' + error);
        return finish();
      }
      var tx;
      try {
        tx = connection.transaction([STORE], 'readonly');
      } catch (e) {
        cannotKeep('The saved game could not be read from the browser storage: ' + e);
        return finish();
      }
      var store = tx.objectStore(STORE);
      var keys = [], values = [];
      store.getAllKeys().onsuccess = function (event) { keys = event.target.result; };
      store.getAll().onsuccess = function (event) { values = event.target.result; };
      tx.oncomplete = function () {
        keys.forEach(function (path, i) {
          var value = values[i];
          if (typeof path !== 'string' || path.indexOf(ROOT + '/') !== 0 || !value) return;
          try {
            if (FS.isDir(value.mode)) FS.mkdirTree(path);
            else if (value.contents) {
              place(path, value.contents);
              known[path] = value.contents;
            }
          } catch (e) {
            console.error('A saved file could not be read back: ' + path + ': ' + e);
          }
        });
        finish();
      };
      tx.onabort = function () {
        cannotKeep('The saved game could not be read from the browser storage: ' + tx.error);
        finish();
      };
    });
  }

  // Another tab wrote a file: this tab's copy takes it in. A save record is merged, and when
  // this tab holds something the other's lacks (the two wrote at the same moment, the other's
  // last), storage gets the merge too.
  function heard(event) {
    if (!loaded) return early.push(event);
    var message = event.data || {};
    var path = message.path, theirs = message.contents;
    if (typeof path !== 'string' || path.indexOf(ROOT + '/') !== 0 || !(theirs instanceof Uint8Array)) return;
    known[path] = theirs;
    var mine = read(path);
    var best = mine ? merged(path, theirs, mine) : null;
    if (!best) {
      if (!same(theirs, mine)) place(path, theirs);
      return;
    }
    if (!same(best, mine)) place(path, best);
    if (!same(best, theirs) && !lost) open(function (connection) { if (connection) settle(connection, path); });
  }
  if (channel) channel.onmessage = heard;

  return {
    load: load,
    written: written,
    // Resolves when every write so far has finished.
    idle: function () {
      return busy > 0 ? new Promise(function (resolve) { idleWaiters.push(resolve); }) : Promise.resolve();
    },
    // Whether progress is being kept.
    keeping: function () { return !lost; },
  };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The game starts only once the last save is back in its folder.
  FS.mkdir('/save');
  addRunDependency('gatehold-save');
  Module.gateholdStore.load(function () { removeRunDependency('gatehold-save'); });
});
