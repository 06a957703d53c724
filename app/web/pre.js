// Runs in the page before the game starts (written for emscripten's JavaScript optimiser, which
// reads no destructuring): the command line the game reads (its content, its data
// folder, the page's size and the few options the page's address may add), and the data folder
// kept on the browser's lasting storage (IndexedDB) across reloads.

// The game's options the address may set, as ?seed=7&stats: what a player or a test may choose
// (the bot included), nothing that reads or writes files.
var sightrunAddressOptions = ['seed', 'stats', 'samples', 'steady-frames', 'debug-panel', 'autoplay'];

Module.arguments = (function () {
  var size = Math.max(1, Math.round(window.innerWidth)) + 'x' + Math.max(1, Math.round(window.innerHeight));
  var args = ['--content', '/content', '--data-dir', '/data', '--window-size', size];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (sightrunAddressOptions.indexOf(key) >= 0) {
      args.push('--' + key);
      if (value !== '') {
        args.push(value);
      }
    }
  });
  return args;
})();

// The data folder is read from IndexedDB before the game starts (it waits for this), and written
// back after each save of the player record and when the page goes away. Writes never overlap: a
// save during one is written by another right after it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('sightrun-data');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('sightrun: cannot read the saved data from the browser\'s storage: ' + error);
    }
    removeRunDependency('sightrun-data');
  });
});

var sightrunWriting = false;
var sightrunWriteAgain = false;
// How many writes have reached the browser's storage, and whether one is under way (the browser
// test waits on these before it reloads).
Module.sightrunStoredSaves = 0;
Module.sightrunStoring = function () {
  return sightrunWriting;
};
Module.sightrunFilesSaved = function () {
  if (sightrunWriting) {
    sightrunWriteAgain = true;
    return;
  }
  sightrunWriting = true;
  FS.syncfs(false, function (error) {
    sightrunWriting = false;
    if (error) {
      console.warn('sightrun: cannot store the saved data in the browser\'s storage: ' + error);
    } else {
      Module.sightrunStoredSaves += 1;
    }
    if (sightrunWriteAgain) {
      sightrunWriteAgain = false;
      Module.sightrunFilesSaved();
    }
  });
};
window.addEventListener('pagehide', function () {
  Module.sightrunFilesSaved();
});
