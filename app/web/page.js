// The page's side of the browser game (run before the game's own code; see app/web/shell.html):
// the data dir in the browser's storage, new tabs for web pages, the screen wake lock, the browser's
// back button as the device's back key, hiding the tab as the background, and the end of the game.
var DG_DATA_DIR = '/save';

// The address's query (?scene=GamePlay2&patient=2) goes to the game as pairs of arguments.
Module['arguments'] = [];
new URLSearchParams(location.search).forEach(function (value, key) { Module['arguments'].push(key, value); });

// The saved data is read from the browser's storage before the game starts (not sooner: the files are
// made in the game's memory, which exists only once its code is compiled).
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  ENV['DG_FONT'] = '/assets/fonts/ComicNeue-Bold.otf';  // packed by scripts/web/assets.sh
  ENV['DG_NO_PICTURE_CACHE'] = '1';  // pictures kept between runs would only fill the page's memory
  FS.mkdir(DG_DATA_DIR);
  FS.mount(IDBFS, {}, DG_DATA_DIR);
  addRunDependency('dg-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('doctor-game: could not read the saved data: ' + err);
    removeRunDependency('dg-data');
  });
}]);

// Writes the data dir back; one write at a time, and one more if a save came while it ran.
var dgSaving = false, dgSaveAgain = false;
Module.dgSaveData = function () {
  if (dgSaving) { dgSaveAgain = true; return; }
  dgSaving = true;
  FS.syncfs(false, function (err) {
    dgSaving = false;
    if (err) console.error('doctor-game: could not save the data: ' + err);
    else Module.dgSaves = (Module.dgSaves || 0) + 1;
    if (dgSaveAgain) { dgSaveAgain = false; Module.dgSaveData(); }
  });
};

Module.dgOpenPage = function (url) {
  var w = window.open(url, '_blank', 'noopener,noreferrer');
  console.log('doctor-game: opened ' + url + (w === null ? ' (in a new tab, or blocked by the browser)' : ''));
  return 1;
};

var dgWakeLock = null;
Module.dgKeepScreenOn = function (on) {
  if (!navigator.wakeLock) return;
  if (on && !dgWakeLock) {
    navigator.wakeLock.request('screen').then(function (l) { dgWakeLock = l; }, function () {});
  } else if (!on && dgWakeLock) {
    dgWakeLock.release();
    dgWakeLock = null;
  }
};

// The last lines the game wrote to its error output, for the page to show when the game cannot start.
var dgErrorLines = [];
var dgPrintErr = Module['printErr'];
Module['printErr'] = function (text) {
  dgErrorLines.push(text);
  if (dgErrorLines.length > 4) dgErrorLines.shift();
  if (dgPrintErr) dgPrintErr(text);
};
Module.dgStartFailed = function () {
  var l = document.getElementById('loading');
  if (!l) return;
  l.textContent = 'The game cannot start: ' + dgErrorLines.join(' ');
  l.style.display = 'flex';
};

Module.dgGameEnded = function () {
  var end = document.getElementById('ended');
  if (end) end.style.display = 'flex';
};

Module['onRuntimeInitialized'] = function () {
  var loading = document.getElementById('loading');
  if (loading) loading.style.display = 'none';
  Module.dgInspect = Module.cwrap('dg_web_inspect', 'string', ['string']);
  // The browser's back button: one extra history entry that each back press uses up and puts back.
  history.pushState({ doctorGame: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ doctorGame: true }, '');
    Module._dg_web_back();
  });
  document.addEventListener('visibilitychange', function () {
    Module._dg_web_visibility(document.hidden ? 1 : 0);
    if (document.hidden) Module.dgSaveData();
  });
  window.addEventListener('pagehide', function () { Module.dgSaveData(); });
};
