// The player's saves in the browser: the engine's data folder is an IDBFS mount, read from the
// browser's storage before the game starts and written back after every save (the engine calls
// Module.persistFiles once a file is atomically replaced) and when the page is hidden.
Module.csStorage = (function () {
  let syncing = false, again = false, mounted = false;
  const listeners = [];

  function done(err) {
    if (err) console.error('comfort-station: saving to the browser storage failed:', err);
    if (again) {
      again = false;
      FS.syncfs(false, done);
      return;
    }
    syncing = false;
    listeners.splice(0).forEach((f) => f(err));
  }

  return {
    // Mounts the folder, fills it from storage and then calls back (with an error, if any).
    mount(path, then) {
      FS.mkdirTree(path);
      FS.mount(IDBFS, {}, path);
      mounted = true;
      FS.syncfs(true, (err) => {
        if (err) console.error('comfort-station: reading the browser storage failed:', err);
        then(err);
      });
    },
    // Writes the folder back; a request during a write runs once more after it.
    persist(then) {
      if (then) listeners.push(then);
      if (!mounted) return done(null);
      if (syncing) {
        again = true;
        return;
      }
      syncing = true;
      FS.syncfs(false, done);
    },
    isSyncing: () => syncing,
  };
})();
Module.persistFiles = () => Module.csStorage.persist();
