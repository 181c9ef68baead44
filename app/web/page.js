// The page's side of the browser game (run before the game's own code; see app/web/shell.html): the
// game's data in two bundles, the data dir in the browser's storage, the game's log on the console, full
// screen and landscape from the first touch, new tabs for web pages, the screen wake lock, the browser's
// back button as the device's back key, hiding the tab as the background, the service worker that keeps
// the game for offline play, and the end of the game.
var DG_DATA_DIR = '/save';
// When the start's steps were done, from the start of the page's load (the page benchmark's breakdown).
Module.dgTimes = { script: performance.now() };

// The address's query (?scene=GamePlay2&patient=2) goes to the game as pairs of arguments.
Module['arguments'] = [];
new URLSearchParams(location.search).forEach(function (value, key) { Module['arguments'].push(key, value); });
var dgChoosesScene = new URLSearchParams(location.search).has('scene');

// ---- the data: first.data before the game starts, rest.data while its first screen runs ----
// (scripts/web/page.py writes them: a length, a JSON head with the files and the screens they complete,
// the files' bytes.) A failed fetch is tried again, a little later each time.
var dgScenesWithFiles = [], dgRestIn = false;
function dgFetchBundle(url) {
  return new Promise(function (resolve) {
    var wait = 500;
    (function attempt() {
      fetch(url).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      }).then(resolve, function (e) {
        console.warn('doctor-game: could not fetch ' + url + ' (' + e.message + '); trying again');
        setTimeout(attempt, wait);
        wait = Math.min(wait * 2, 8000);
      });
    })();
  });
}
function dgUnpack(buf) {
  var n = new DataView(buf).getUint32(0, true);
  var head = JSON.parse(new TextDecoder().decode(new Uint8Array(buf, 4, n)));
  var at = 4 + n;
  head.files.forEach(function (f) {
    FS.mkdirTree(f[0].substring(0, f[0].lastIndexOf('/')));
    FS.writeFile(f[0], new Uint8Array(buf, at, f[1]));
    at += f[1];
  });
  dgScenesWithFiles = dgScenesWithFiles.concat(head.scenes);
}
// The first bundle was asked for by the page itself (app/web/shell.html); asked again if that failed.
var dgFirst = (typeof dgFirstData !== 'undefined' ? dgFirstData : Promise.reject(new Error('not asked')))
  .catch(function () { return dgFetchBundle(DG_FILES.first); });
var dgRest = null;
function dgFetchRest() {
  if (!dgRest) dgRest = dgFetchBundle(DG_FILES.rest);
  return dgRest;
}
if (dgChoosesScene) dgFetchRest();
// Whether every file a screen needs is in (a load of another screen waits; see eng::Platform).
Module.dgHasFilesFor = function (scene) { return dgRestIn || dgScenesWithFiles.indexOf(scene) >= 0; };

// The browser's storage is opened as soon as index.js has run its top level, while the code may still
// be compiling; the files are made once the game's memory exists (preRun). The game starts once the saved
// data is read and the first bundle unpacked (a screen chosen by the address needs the rest too).
Promise.resolve().then(function () { IDBFS.getDB(DG_DATA_DIR, function () {}); });
function dgAfterRun(promise, name, then) {
  addRunDependency(name);
  promise.then(function (buf) {
    dgUnpack(buf);
    if (then) then();
    Module.dgTimes[name + ' in'] = performance.now();
    removeRunDependency(name);
  });
}
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  ENV['DG_FONT'] = '/assets/fonts/ComicNeue-Bold.otf';  // packed by scripts/web/assets.sh
  ENV['DG_NO_PICTURE_CACHE'] = '1';  // pictures kept between runs would only fill the page's memory
  Module.dgTimes['code compiled'] = performance.now();
  dgAfterRun(dgFirst, 'first data');
  if (dgChoosesScene) dgAfterRun(dgFetchRest(), 'rest data', function () { dgRestIn = true; });
  FS.mkdir(DG_DATA_DIR);
  FS.mount(IDBFS, {}, DG_DATA_DIR);
  addRunDependency('dg-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('doctor-game: could not read the saved data: ' + err);
    Module.dgTimes['saved data read'] = performance.now();
    removeRunDependency('dg-data');
  });
}]);

// The game's own log (eng::Log) by level (0 debug, 1 status, 2 warning, 3 error): its debug lines are for
// a developer's console only.
Module.dgLog = function (level, text) {
  [console.debug, console.log, console.warn, console.error][level].call(console, text);
};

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

// ---- full screen and landscape ----
// The first touch (or click) asks for full screen, and then for landscape where the browser lets a page
// lock it (most do only in full screen). A refusal leaves the game as it is. Module.dgFullScreen says
// what happened: "asked", "on", "refused" or "not offered".
function dgLockLandscape() {
  if (screen.orientation && screen.orientation.lock)
    screen.orientation.lock('landscape').then(function () {}, function (e) {
      console.debug('doctor-game: landscape not locked (' + e.message + ')');
    });
}
function dgAskFullScreen() {
  window.removeEventListener('pointerup', dgAskFullScreen, true);
  window.removeEventListener('touchend', dgAskFullScreen, true);
  var root = document.documentElement;
  var installed = window.matchMedia && matchMedia('(display-mode: fullscreen)').matches;
  if (document.fullscreenElement || installed) {
    Module.dgFullScreen = 'on';
    dgLockLandscape();
    return;
  }
  if (!root.requestFullscreen) {
    Module.dgFullScreen = 'not offered';
    return;
  }
  Module.dgFullScreen = 'asked';
  var asked;
  try {
    asked = root.requestFullscreen({ navigationUI: 'hide' });
  } catch (e) {
    asked = Promise.reject(e);
  }
  Promise.resolve(asked).then(function () {
    Module.dgFullScreen = 'on';
    dgLockLandscape();
  }, function (e) {
    Module.dgFullScreen = 'refused';
    console.debug('doctor-game: full screen refused (' + (e && e.message) + ')');
  });
}
// Release events carry the user's gesture that full screen needs (a press does not, on a touch screen).
window.addEventListener('pointerup', dgAskFullScreen, true);
window.addEventListener('touchend', dgAskFullScreen, true);

// After the first frame (web_main.cpp): the later screens' files, then the service worker, which caches
// the whole build for offline play once the page has what it needs.
Module.dgAfterFirstFrame = function () {
  dgFetchRest().then(function (buf) {
    if (!dgRestIn) {
      dgUnpack(buf);
      dgRestIn = true;
    }
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('sw.js').then(function (r) { Module.dgWorker = r; }, function (e) {
        console.warn('doctor-game: the game cannot be kept for offline play (' + e.message + ')');
      });
    }
  });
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
