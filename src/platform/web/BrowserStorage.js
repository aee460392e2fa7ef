// The page's data folder in the browser's IndexedDB (see BrowserStorage.h). Emscripten's IDBFS mounts the
// folder and fills it from the database at start-up, in its own layout (one entry per path with its
// timestamp, mode and contents); the writes back are made here, in that same layout, because they must
// stand up to what IDBFS does not:
// - the database going away under the page (the player or the browser clearing the site's storage closes
//   the connection, and every later transaction fails with "The database connection is closing"): a write
//   that fails opens the database again and tries once more, then again after a growing pause while it keeps
//   failing; the game hears of every outcome, so it can say that progress is not being kept, and when not;
// - other tabs of the game writing the same database: each write is one read-write transaction, which the
//   browser runs one at a time. A file another tab stored since this page last synced is handed to the
//   game to merge into ours before ours replaces it, a file this page did not change is never written over
//   another tab's, and only files this page knew are ever deleted.
mergeInto(LibraryManager.library, {
  $DeepshaftStorage__deps: ['$FS', '$IDBFS'],
  $DeepshaftStorage: {
    mount: null,     // the folder's mount, once mounted
    synced: {},      // path -> timestamp (ms) of the entry this page and the database last held alike
    running: false,  // a write is under way
    again: false,    // a write was asked for while one ran
    done: 0,         // writes that reached the database
    retryMs: 0,      // the pause before the next try while writes fail; 0 while they work
    retryTimer: 0,

    report: function (error) {
      var text = '';
      if (error) {
        var name = error.name ? String(error.name) : '';
        var message = error.message ? String(error.message) : String(error);
        text = name && message.indexOf(name) !== 0 ? name + ': ' + message : message;
      }
      var size = lengthBytesUTF8(text) + 1;
      var bytes = _malloc(size);
      stringToUTF8(text, bytes, size);
      Module['_deepshaft_storage_written'](bytes);
      _free(bytes);
    },

    // The folder's files now: path -> timestamp (ms); files and folders both, as IDBFS stores them.
    localSet: function () {
      var entries = {};
      IDBFS.getLocalSet(DeepshaftStorage.mount, function (error, local) {
        if (error) throw error;
        Object.keys(local.entries).forEach(function (path) {
          entries[path] = local.entries[path]['timestamp'].getTime();
        });
      });
      return entries;
    },

    // Asks the game to merge another tab's bytes of a file into ours; true when ours was written anew.
    merge: function (path, contents) {
      var pathSize = lengthBytesUTF8(path) + 1;
      var pathBytes = _malloc(pathSize);
      stringToUTF8(path, pathBytes, pathSize);
      var data = _malloc(Math.max(contents.length, 1));
      HEAPU8.set(contents, data);
      var merged = Module['_deepshaft_storage_merge'](pathBytes, data, contents.length);
      _free(data);
      _free(pathBytes);
      return merged !== 0;
    },

    // Drops the connection: the next write opens the database again.
    forget: function (db) {
      var name = DeepshaftStorage.mount.mountpoint;
      if (db && IDBFS.dbs[name] !== db) return;
      db = IDBFS.dbs[name];
      delete IDBFS.dbs[name];
      try {
        if (db) db.close();
      } catch (e) {
      }
    },

    open: function (callback) {
      var fresh = !IDBFS.dbs[DeepshaftStorage.mount.mountpoint];
      IDBFS.getDB(DeepshaftStorage.mount.mountpoint, function (error, db) {
        if (error || !db) return callback(error || new Error('the database did not open'));
        if (fresh) {
          // Cleared storage closes the connection; another page deleting or upgrading the database asks it to.
          db.onclose = function () { DeepshaftStorage.forget(db); };
          db.onversionchange = function () { DeepshaftStorage.forget(db); };
        }
        callback(null, db);
      });
    },

    // One write: the folder's changes since the last one, merged with other tabs' in one transaction.
    write: function (callback) {
      var finished = false;
      var finish = function (error) {
        if (finished) return;
        finished = true;
        clearTimeout(timer);
        callback(error);
      };
      // A database that never answers (an open blocked by another page) counts as failing.
      var timer = setTimeout(function () { finish(new Error('the browser storage did not answer')); }, 10000);
      DeepshaftStorage.open(function (error, db) {
        if (error) return finish(error);
        var transaction;
        try {
          transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        } catch (e) {
          return finish(e);
        }
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        var stored = {};   // timestamps to remember once the transaction has committed
        var removed = [];
        transaction.oncomplete = function () {
          Object.keys(stored).forEach(function (path) { DeepshaftStorage.synced[path] = stored[path]; });
          removed.forEach(function (path) { delete DeepshaftStorage.synced[path]; });
          finish(null);
        };
        transaction.onabort = function () { finish(transaction.error || new Error('the write was cancelled')); };
        var fail = function (e) {
          try {
            transaction.abort();
          } catch (ignored) {
          }
          finish(e);
        };

        var remote = {};
        var putChanges = function () {
          var local = DeepshaftStorage.localSet();
          Object.keys(local).sort().forEach(function (path) {
            var synced = DeepshaftStorage.synced[path];
            // Ours unchanged while the database has it: nothing to write, and another tab's stays.
            if (local[path] === synced && remote[path] !== undefined) return;
            IDBFS.loadLocalEntry(path, function (error, entry) {
              if (error) throw error;
              store.put(entry, path);
              stored[path] = local[path];
            });
          });
          Object.keys(remote).forEach(function (path) {
            // Deleted here, and still the version this page knew: another tab's files stay.
            if (local[path] === undefined && DeepshaftStorage.synced[path] === remote[path]) {
              store.delete(path);
              removed.push(path);
            }
          });
        };
        var mergeOthers = function () {
          var local = DeepshaftStorage.localSet();
          // Files another tab stored since this page last synced, which this page has changed too.
          var theirs = Object.keys(remote).filter(function (path) {
            var synced = DeepshaftStorage.synced[path];
            return local[path] !== undefined && remote[path] !== synced && local[path] !== synced;
          });
          var waiting = theirs.length;
          if (waiting === 0) return putChanges();
          theirs.forEach(function (path) {
            store.get(path).onsuccess = function (event) {
              try {
                var entry = event.target.result;
                if (entry && entry['contents']) DeepshaftStorage.merge(path, entry['contents']);
                if (--waiting === 0) putChanges();
              } catch (e) {
                fail(e);
              }
            };
          });
        };
        try {
          store.index('timestamp').openKeyCursor().onsuccess = function (event) {
            try {
              var cursor = event.target.result;
              if (!cursor) return mergeOthers();
              remote[cursor.primaryKey] = cursor.key.getTime();
              cursor.continue();
            } catch (e) {
              fail(e);
            }
          };
        } catch (e) {
          fail(e);
        }
      });
    },

    flush: function () {
      if (!DeepshaftStorage.mount) return;
      if (DeepshaftStorage.running) {
        DeepshaftStorage.again = true;
        return;
      }
      DeepshaftStorage.running = true;
      clearTimeout(DeepshaftStorage.retryTimer);
      var settle = function (error) {
        DeepshaftStorage.running = false;
        if (error) {
          console.warn('deepshaft: the save could not be written to the browser storage: ' + (error.message || error));
          DeepshaftStorage.retryMs = Math.min(Math.max(DeepshaftStorage.retryMs * 2, 1000), 30000);
          DeepshaftStorage.retryTimer = setTimeout(DeepshaftStorage.flush, DeepshaftStorage.retryMs);
        } else {
          DeepshaftStorage.done++;
          DeepshaftStorage.retryMs = 0;
        }
        DeepshaftStorage.report(error);
        if (DeepshaftStorage.again) {
          DeepshaftStorage.again = false;
          DeepshaftStorage.flush();
        }
      };
      DeepshaftStorage.write(function (error) {
        if (!error) return settle(null);
        // Once more on a connection of its own: the old one may be gone with the cleared storage.
        DeepshaftStorage.forget(null);
        DeepshaftStorage.write(settle);
      });
    },
  },

  deepshaft_storage_mount__deps: ['$DeepshaftStorage'],
  deepshaft_storage_mount: function (mountPoint) {
    var path = UTF8ToString(mountPoint);
    var finish = function (error) {
      var text = error ? String(error.message || error) : '';
      var size = lengthBytesUTF8(text) + 1;
      var bytes = _malloc(size);
      stringToUTF8(text, bytes, size);
      Module['_deepshaft_storage_loaded'](bytes);
      _free(bytes);
    };
    try {
      FS.mkdir(path);
      FS.mount(IDBFS, {}, path);
      DeepshaftStorage.mount = FS.lookupPath(path).node.mount;
    } catch (e) {
      return finish(e);
    }
    IDBFS.syncfs(DeepshaftStorage.mount, true, function (error) {
      // Filled: every file here is the database's, as it stands.
      if (!error) DeepshaftStorage.synced = DeepshaftStorage.localSet();
      finish(error);
    });
  },

  deepshaft_storage_flush__deps: ['$DeepshaftStorage'],
  deepshaft_storage_flush: function () { DeepshaftStorage.flush(); },

  deepshaft_storage_writes_done__deps: ['$DeepshaftStorage'],
  deepshaft_storage_writes_done: function () { return DeepshaftStorage.done; },

  deepshaft_storage_all_written__deps: ['$DeepshaftStorage'],
  deepshaft_storage_all_written: function () {
    var s = DeepshaftStorage;
    return s.mount && !s.running && !s.again && s.retryMs === 0 ? 1 : 0;
  },
});
