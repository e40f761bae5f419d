// Runs inside game.js before the game starts. In a page: keeps the data folder (/save) in the
// browser's storage (IndexedDB through IDBFS), loaded before main and stored again after every
// save the game writes (Module.syncSaves) and whenever the page is hidden. Under node (the
// headless runs) there is no such storage and nothing here applies.
(function() {
  var DATA_DIR = '/save';
  // How long the stored saves may take to load before the game starts without them.
  var LOAD_TIMEOUT_MS = 5000;

  var canStore = typeof window === 'object' && typeof indexedDB !== 'undefined';
  var storage = {usable: false, running: false, again: false, warned: false};

  // Once per visit: the game plays on, and the player learns that progress will not last.
  function storageFailed(reason) {
    storage.usable = false;
    if (storage.warned) return;
    storage.warned = true;
    var text = 'Progress cannot be kept: this browser does not let the game store its data (storage full or turned off).';
    console.warn(text + ' (' + reason + ')');
    if (Module['onStorageFailed']) Module['onStorageFailed'](text);
  }

  function describe(error) {
    return error && (error.name || error.message) ? (error.name || '') + ' ' + (error.message || '') : String(error);
  }

  function sync() {
    if (!storage.usable) return;
    if (storage.running) {
      storage.again = true;  // one more pass once this one ends covers every write since
      return;
    }
    storage.running = true;
    FS.syncfs(false, function(error) {
      storage.running = false;
      if (error) {
        storageFailed(describe(error));
        return;
      }
      if (storage.again) {
        storage.again = false;
        sync();
      }
    });
  }
  Module['syncSaves'] = sync;
  // True while written saves still wait to reach the browser's storage.
  Module['savesPending'] = function() { return storage.running || storage.again; };

  Module['preRun'] = [].concat(Module['preRun'] || [], [function() {
    if (!canStore) return;
    try {
      FS.mkdir(DATA_DIR);
      FS.mount(IDBFS, {}, DATA_DIR);
    } catch (e) {
      storageFailed(describe(e));
      return;
    }
    addRunDependency('load-saves');
    var settled = false;
    var settle = function(error) {
      if (settled) return;
      settled = true;
      if (error) storageFailed(describe(error));
      else storage.usable = true;
      removeRunDependency('load-saves');
    };
    // A storage that never answers (blocked by another tab or a setting) must not hold the
    // game back. It then stays unused for this visit, even if it answers late: nothing of this
    // visit is stored over what it kept.
    setTimeout(function() { settle('the stored data did not load in time'); }, LOAD_TIMEOUT_MS);
    try {
      FS.syncfs(true, function(error) { settle(error ? describe(error) : null); });
    } catch (e) {
      settle(describe(e));
    }
  }]);

  if (canStore) {
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') sync();
    });
    window.addEventListener('pagehide', sync);
  }
})();
