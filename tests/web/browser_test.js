// Plays the browser builds (made by scripts/web.sh) in headless Chromium at a phone's size, served by the
// game's own server (scripts/web/serve.py, as scripts/serve-web.sh runs it):
// - the general build: the consent dialog answers to a tap, the first touch asks for full screen, the page
//   follows a rotation and fills the screen upright and across, the answer survives a reload, every load
//   has a fresh seed, the privacy notice comes with the page, the back key works from Escape and from the
//   browser's back button, a tool follows a finger (touch events), a bad address is explained;
// - the page is installable (a valid manifest, Chromium's installability check) and, once loaded, plays
//   with the network cut (a reload, the consent tap, a tool dragged); a new build's files replace the
//   old build's cache;
// - the children's build shows no consent dialog and no app-open ad, cannot be switched from the address,
//   and its parental gate asks different first questions on different loads;
// - serve-web.sh answers with brotli where the client takes it, the right types and cache lifetimes, and
//   keeps to its folder;
// - a round of the game played by touch puts no warning or error on the console, and no file is missing.
// Pictures of the screens go to build/web-test/. Chromium is the one on PATH; nothing is downloaded.
//   node tests/web/browser_test.js [GENERAL_PAGE_DIR [CHILDREN_PAGE_DIR]]
'use strict';
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve, chromiumOptions } = require('./serve');
const { playRound } = require('./round');

const root = path.resolve(__dirname, '../..');
const generalDir = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const childrenDir = path.resolve(process.argv[3] || path.join(root, 'build/web-children'));
const shots = path.join(root, 'build/web-test');
const CANVAS_W = 1280, CANVAS_H = 720;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// ---- how many colours a screenshot has (a PNG of 8-bit RGB or RGBA rows, as Chromium writes them) ----
function colourCount(png) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), type = png.toString('ascii', pos + 4, pos + 8);
    const data = png.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('unexpected PNG layout');
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(stride * height), colours = new Set();
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? out[y * stride + x - channels] : 0, b = y ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y ? out[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[y * stride + x] = (line[x] + pred) & 255;
    }
    for (let x = 0; x < width; x++) {
      const i = y * stride + x * channels;
      colours.add((out[i] << 16) | (out[i + 1] << 8) | out[i + 2]);
    }
  }
  return colours.size;
}

// ---- the test's steps ----
let passed = 0, failed = 0;
function check(ok, what, detail) {
  if (ok) { passed++; console.log('ok: ' + what); }
  else { failed++; console.log('FAILED: ' + what + (detail ? '\n  ' + detail : '')); }
}

class Game {
  constructor(page, base) {
    this.page = page;
    this.base = base;
    this.lines = [];
    page.on('console', (m) => this.lines.push(m.text()));
    page.on('pageerror', (e) => this.lines.push('pageerror: ' + e.message));
  }
  logged(text) { return this.lines.some((l) => l.includes(text)); }
  count(text) { return this.lines.filter((l) => l.includes(text)).length; }
  async until(what, test, ms = 15000) {
    const end = Date.now() + ms;
    for (;;) {
      const v = await test();
      if (v) return v;
      if (Date.now() > end) throw new Error('timed out waiting for ' + what);
      await this.page.waitForTimeout(50);
    }
  }
  async started() {
    await this.until('the game to start', () => this.logged('doctor-game: started in scene'), 30000);
  }
  async open(query = '') {
    this.lines = [];
    this.down = false;
    await this.page.goto(this.base + '/' + query);
    await this.started();
  }
  async reload() {
    this.lines = [];
    this.down = false;
    await this.page.reload();
    await this.started();
  }
  // replay's `print NAME` of an object (or "state", or "scene"), as key -> value.
  async inspect(what) {
    const line = await this.page.evaluate((w) => Module.dgInspect(w), what);
    const props = {};
    for (const m of line.matchAll(/(\S+)=("[^"]*"|\S+)/g)) props[m[1]] = m[2].replace(/^"|"$/g, '');
    props.missing = / missing$/.test(line);
    return props;
  }
  async canvasBox() {
    return this.page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
  }
  // Page pixels per canvas unit: the 1280 x 720 design area fits the page, centred.
  async scale() {
    const r = await this.canvasBox();
    return Math.min(r.width / CANVAS_W, r.height / CANVAS_H);
  }
  // A canvas point (units, origin at the centre, y up) to page coordinates.
  async toPage([x, y]) {
    const r = await this.canvasBox();
    const s = Math.min(r.width / CANVAS_W, r.height / CANVAS_H);
    return [r.left + r.width / 2 + x * s, r.top + r.height / 2 - y * s];
  }
  async centre(name) {
    const p = await this.inspect(name);
    if (!p.centre) throw new Error('no object ' + name);
    return this.toPage(p.centre.split(',').map(Number));
  }
  async shown(name) { const p = await this.inspect(name); return p.shown === '1' && p.active === '1'; }
  async tap(name) {
    const [x, y] = await this.centre(name);
    await this.touch('touchStart', x, y);
    await this.page.waitForTimeout(50);
    await this.touch('touchEnd');
  }
  // One finger through the browser's own touch events: down, moves, up.
  async touch(type, x, y) {
    if (type === 'touchEnd' && !this.down) return;  // no finger is down
    this.down = type !== 'touchEnd';
    if (!this.cdp) this.cdp = await this.page.context().newCDPSession(this.page);
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
    await this.page.waitForTimeout(20);
  }
  async glide(from, to, steps) {
    for (let i = 1; i <= steps; i++)
      await this.touch('touchMove', from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps);
    return to;
  }
  async shot(name) {
    fs.mkdirSync(shots, { recursive: true });
    const png = await this.page.screenshot({ path: path.join(shots, name + '.png') });
    return colourCount(png);
  }
  // The service worker controls the page and its cache holds every file of the build.
  async cachedForOffline() {
    const state = () => this.page.evaluate(async () => {
      const keys = (await caches.keys()).filter((k) => k.startsWith('doctor-game-'));
      const entries = keys.length === 1 ? (await (await caches.open(keys[0])).keys()).length : 0;
      const r = await navigator.serviceWorker.getRegistration();
      return { build: DG_FILES.build, keys, entries, controlled: !!navigator.serviceWorker.controller,
               workers: r ? ['installing', 'waiting', 'active'].map((w) => (r[w] ? w + ':' + r[w].state : '')).join(' ') : 'none' };
    });
    try {
      await this.until('the build to be cached for offline play', async () => {
        const s = await state();
        return s.controlled && s.keys.length === 1 && s.keys[0] === 'doctor-game-' + s.build && s.entries > 5;
      }, 60000);
    } catch (e) {
      throw new Error(e.message + ': ' + JSON.stringify(await state()));
    }
  }
}

async function newGame(browser, base, options = {}) {
  const context = await browser.newContext({ ...PHONE, ...options });
  // Web pages the game opens are recorded, never loaded; full-screen requests are recorded too.
  await context.addInitScript(() => {
    window.dgOpened = [];
    window.open = (url, target) => { window.dgOpened.push([String(url), String(target)]); return null; };
    window.dgFullScreenAsks = 0;
    const ask = Element.prototype.requestFullscreen;
    Element.prototype.requestFullscreen = function (o) {
      window.dgFullScreenAsks++;
      if (sessionStorage.getItem('dg-refuse-full-screen')) return Promise.reject(new TypeError('refused by the test'));
      return ask.call(this, o);
    };
  });
  return new Game(await context.newPage(), base);
}

// Pictures drawn from the art have smooth edges and shading: hundreds of colours. Flat placeholder
// rectangles and text have a handful.
async function artShown(game, shot, what) {
  const colours = await game.shot(shot);
  check(colours >= 256, what + ' shows its art', colours + ' colours on the screenshot ' + shot + '.png');
}

// The canvas covers the whole page at the screen's pixel density.
async function fillsThePage(game, what) {
  await game.until('the canvas to fill the page ' + what, () => game.page.evaluate(() => {
    const c = document.getElementById('canvas'), d = devicePixelRatio;
    return Math.abs(c.width - innerWidth * d) <= d && Math.abs(c.height - innerHeight * d) <= d;
  })).then(() => check(true, 'the canvas fills the page ' + what + ' at its pixel density'),
           (e) => check(false, 'the canvas fills the page ' + what + ' at its pixel density', e.message));
}

// The first app-open ad of a start comes up over the screen a few seconds in; a child closes it.
async function closeAppOpenAd(game) {
  await game.until('the app-open ad', () => game.logged('Displayed app open ad'));
  await game.until('the ad close button', () => game.shown('AdClose'));
  await game.tap('AdClose');
  await game.until('the ad to close', async () => !(await game.shown('AdClose')));
}

async function consentAndReload(browser, server) {
  const game = await newGame(browser, server.url);
  await game.open();
  check(game.logged("the general build"), 'the page of the general build says so (console)');
  const firstSeed = await game.page.evaluate(() => Module.dgInspect('seed'));
  // Held upright, the game waits under the turning picture, drawn over the whole page.
  await fillsThePage(game, 'upright');
  await game.until('the turning picture', () => game.shown('TurnDevice'))
    .then(() => check(true, 'held upright the page shows the turning picture'),
          (e) => check(false, 'held upright the page shows the turning picture', e.message));
  await artShown(game, 'turn-upright', 'the turning picture');

  // Turned: the canvas follows the page, the game goes on, and the dialog answers where it is drawn.
  await game.page.setViewportSize({ width: 844, height: 390 });
  await fillsThePage(game, 'across');
  await game.until('the consent dialog', () => game.shown('ConsentYes'));
  check(!(await game.shown('TurnDevice')), 'turned across the turning picture goes');
  check(game.logged('Initailizing start called...'), 'the consent script started (console)');
  await artShown(game, 'consent-landscape', 'the splash and the consent dialog');
  await game.page.waitForTimeout(200);
  const savesBefore = await game.page.evaluate(() => Module.dgSaves || 0);
  await closeAppOpenAd(game);
  check(await game.page.evaluate(() => window.dgFullScreenAsks === 1 && Module.dgFullScreen !== undefined),
        'the first touch asks for full screen, once',
        await game.page.evaluate(() => window.dgFullScreenAsks + ' ' + Module.dgFullScreen));
  // The privacy policy opens in a new tab (the page's window.open is only recorded here: no page of
  // the outside world is loaded).
  await game.tap('ConsentPrivacy');
  await game.until('the privacy page to open', () => game.page.evaluate(() => window.dgOpened.length > 0), 5000)
    .then(async () => {
      const [url, target] = (await game.page.evaluate(() => window.dgOpened))[0];
      check(url === 'privacy.html' && target === '_blank', 'the privacy notice opens in a new tab', url + ' ' + target);
      // It is the notice that comes with the game, served beside the game's page.
      const notice = await game.page.evaluate(async (u) => {
        const r = await fetch(u);
        return r.ok ? await r.text() : 'HTTP ' + r.status;
      }, url);
      check(notice.includes('<h1>Privacy notice</h1>') && notice.includes('How to delete it'),
            'the privacy notice is shipped with the page', notice.slice(0, 80));
    }, (e) => check(false, 'the privacy notice opens in a new tab', e.message));
  await game.tap('ConsentYes');
  await game.until('the consent answer', () => game.logged('Consent: Yes pressed Consent Given 1'));
  check(true, 'a tap answers the consent dialog (console: Consent: Yes pressed)');
  await game.until('the dialog to close', async () => !(await game.shown('ConsentYes')));
  await game.until('the settings to be saved', () => game.page.evaluate((n) => (Module.dgSaves || 0) > n, savesBefore));
  await game.shot('after-consent-landscape');

  await game.reload();
  const secondSeed = await game.page.evaluate(() => Module.dgInspect('seed'));
  check(firstSeed !== secondSeed && /^seed \d+$/.test(secondSeed),
        'every load draws from a fresh seed (the grown-ups\' questions differ)', firstSeed + ' then ' + secondSeed);
  await game.until('the consent script', () => game.logged('Initailizing start called...'));
  check(game.logged('Consent Given as True'), 'the answer survived the reload (console: Consent Given as True)');
  check(!(await game.shown('ConsentDialog')), 'no consent dialog after the reload');
  await game.page.context().close();
}

async function woundScreen(browser, server) {
  const game = await newGame(browser, server.url, { viewport: { width: 844, height: 390 } });
  // This page's browser refuses full screen: the game goes on as it is.
  await game.page.addInitScript(() => { try { sessionStorage.setItem('dg-refuse-full-screen', '1'); } catch (e) { /* no storage yet */ } });
  await game.open('?scene=GamePlay2&patient=2&ailment=1');
  check(game.logged('doctor-game: started in scene GamePlay2'), 'the address chooses the wound screen');
  await game.until('the cotton to be usable', async () => (await game.inspect('trayCotton')).tag === 'Untagged');
  await artShown(game, 'wound-screen', 'the wound screen');
  await closeAppOpenAd(game);
  await game.until('the refusal', () => game.page.evaluate(() => Module.dgFullScreen === 'refused'), 5000)
    .then(() => check(true, 'a refused full screen is taken as it comes'),
          (e) => check(false, 'a refused full screen is taken as it comes', e.message));

  // The first tool: the finger lays the cotton on the wound and rubs the ointment in.
  const start = await game.centre('trayCotton');
  const spot = await game.centre('oitment');
  await game.touch('touchStart', ...start);
  await game.glide(start, spot, 10);
  await game.page.waitForTimeout(100);
  const moved = await game.centre('trayCotton');
  const dist = Math.hypot(moved[0] - start[0], moved[1] - start[1]);
  check(dist > 20, 'the cotton follows the finger', 'moved ' + dist.toFixed(1) + ' px');
  const across = [spot[0] + 60, spot[1]];
  for (let i = 0; i < 40 && (await game.inspect('state')).oitmentBool !== '1'; i++) {
    await game.glide(spot, across, 3);
    await game.glide(across, spot, 3);
  }
  await game.touch('touchEnd');
  await game.until('the ointment step', async () => (await game.inspect('state')).oitmentBool === '1', 5000)
    .then(() => check(true, 'rubbing the cotton on the wound does the ointment step'),
          (e) => check(false, 'rubbing the cotton on the wound does the ointment step', e.message));
  await game.shot('wound-after-ointment');

  // The back key, from Escape and from the browser's back button, opens the exit popup.
  await game.page.keyboard.press('Escape');
  await game.until('the exit popup (Escape)', () => game.shown('ExitPopupParent'), 5000)
    .then(() => check(true, 'Escape is the back key'), (e) => check(false, 'Escape is the back key', e.message));
  await game.page.waitForTimeout(600);
  await game.tap('NoButton');
  await game.until('the exit popup to close', async () => !(await game.shown('ExitPopupParent')), 5000);
  await game.page.waitForTimeout(600);
  await game.page.goBack();
  await game.until('the exit popup (back button)', () => game.shown('ExitPopupParent'), 5000)
    .then(() => check(true, "the browser's back button is the back key"),
          (e) => check(false, "the browser's back button is the back key", e.message));
  check(game.page.url().includes('scene=GamePlay2'), 'the page stays when back is pressed');
  await game.page.waitForTimeout(600);
  await game.tap('NoButton');
  await game.until('the exit popup to close', async () => !(await game.shown('ExitPopupParent')), 5000);

  // Hiding the tab is the background; showing it again is the return to the game, which shows an
  // app-open ad.
  const returns = game.count('Displayed app open ad');
  for (const hidden of [true, false]) {
    await game.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await game.page.waitForTimeout(300);
  }
  await game.until('the app-open ad on the return', () => game.count('Displayed app open ad') > returns, 8000)
    .then(() => check(true, 'hiding and showing the tab is a trip to the background and back (an app-open ad)'),
          (e) => check(false, 'hiding and showing the tab is a trip to the background and back (an app-open ad)', e.message));
  await game.page.context().close();
}

// The manifest as Chromium reads it, and its installability check. A persistent profile: Chromium
// does not install from a private window.
async function installable(server) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dg-profile-'));
  const context = await chromium.launchPersistentContext(profile, { ...chromiumOptions(), ...PHONE });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(server.url + '/');
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.dgFirstFrameMs, null, { timeout: 30000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { errors, data } = await cdp.send('Page.getAppManifest');
    check(errors.length === 0 && data, 'the manifest reads without errors', JSON.stringify(errors));
    const m = JSON.parse(data || '{}');
    const sizes = (m.icons || []).map((i) => i.sizes + '/' + (i.purpose || 'any'));
    check(m.display === 'fullscreen' && m.orientation === 'landscape' && m.name && m.short_name && m.theme_color &&
          m.background_color, 'the manifest asks for full screen across, with names and colours', data);
    check(['192x192/any', '512x512/any', '512x512/maskable'].every((s) => sizes.includes(s)),
          'the manifest has icons at 192 and 512 pixels and a maskable one', sizes.join(' '));
    for (const icon of m.icons || []) {
      const r = await page.request.get(new URL(icon.src, server.url + '/').href);
      const size = (await r.body()).readUInt32BE(16);
      check(r.ok() && r.headers()['content-type'] === 'image/png' && icon.sizes === size + 'x' + size,
            'the icon ' + icon.src + ' is a PNG of its size', r.status() + ' ' + size);
    }
    const touchIcon = await page.evaluate(() => document.querySelector('link[rel="apple-touch-icon"]').href);
    check((await page.request.get(touchIcon)).ok(), 'the page has an apple-touch-icon');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, 'Chromium finds the page installable', JSON.stringify(installabilityErrors));
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// After a first load the network is cut (the server ended too): a reload plays.
async function offline(browser) {
  const server = await serve(generalDir);
  const game = await newGame(browser, server.url, { viewport: { width: 844, height: 390 } });
  try {
    await game.open();
    await game.cachedForOffline();
    await game.page.context().setOffline(true);
    server.close();
    await game.reload();
    check(true, 'with the network cut a reload starts the game');
    await game.until('the consent dialog', () => game.shown('ConsentYes'));
    await artShown(game, 'offline-consent', 'the splash with the network cut');
    await closeAppOpenAd(game);
    await game.tap('ConsentYes');
    await game.until('the consent answer', () => game.logged('Consent: Yes pressed Consent Given 1'))
      .then(() => check(true, 'with the network cut a tap answers the consent dialog'),
            (e) => check(false, 'with the network cut a tap answers the consent dialog', e.message));
    await game.open('?scene=GamePlay2&patient=1&ailment=2');
    await game.until('the cotton to be usable', async () => (await game.inspect('trayCotton')).tag === 'Untagged', 20000);
    await closeAppOpenAd(game);
    const start = await game.centre('trayCotton'), spot = await game.centre('oitment');
    await game.touch('touchStart', ...start);
    await game.glide(start, spot, 10);
    await game.page.waitForTimeout(150);
    const moved = await game.centre('trayCotton');
    await game.touch('touchEnd');
    check(Math.hypot(moved[0] - start[0], moved[1] - start[1]) > 20, 'with the network cut a tool follows the finger');
    await artShown(game, 'offline-wound', 'the wound screen with the network cut');
  } finally {
    await game.page.context().close();
    server.close();
  }
}

// The same address serves a new build: after a reload the browser's cache holds the new build's files
// and nothing of the old one, and offline the new build is what starts.
async function newBuildReplacesCache(browser) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dg-site-'));
  const put = (from) => {
    for (const f of fs.readdirSync(dir)) fs.rmSync(path.join(dir, f), { recursive: true });
    fs.cpSync(from, dir, { recursive: true });
  };
  put(generalDir);
  const server = await serve(dir);
  const game = await newGame(browser, server.url, { viewport: { width: 844, height: 390 } });
  try {
    await game.open();
    await game.cachedForOffline();
    const oldFiles = fs.readdirSync(generalDir).filter((f) => /\.[0-9a-f]{10}\./.test(f) && !/\.(br|gz)$/.test(f));
    put(childrenDir);
    await game.reload();
    check(game.logged("the children's build"), 'a reload after a new build runs the new build');
    await game.cachedForOffline();
    const cached = await game.page.evaluate(async () => {
      const out = [];
      for (const k of await caches.keys()) for (const r of await (await caches.open(k)).keys()) out.push(k + ' ' + r.url);
      return out;
    });
    const newFiles = fs.readdirSync(childrenDir).filter((f) => /\.[0-9a-f]{10}\./.test(f) && !/\.(br|gz)$/.test(f));
    const stale = cached.filter((c) => oldFiles.some((f) => c.endsWith('/' + f) && !newFiles.includes(f)));
    const missing = newFiles.filter((f) => !cached.some((c) => c.endsWith('/' + f)));
    check(stale.length === 0 && missing.length === 0, "the new build's files replace the old build's in the cache",
          'stale: ' + stale.join(', ') + ' missing: ' + missing.join(', '));
    await game.page.context().setOffline(true);
    server.close();
    await game.reload();
    check(game.logged("the children's build"), 'offline, the new build is what starts');
  } finally {
    await game.page.context().close();
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The gate's question on the main menu of a fresh load of the children's build.
async function firstGateQuestion(browser, server) {
  const game = await newGame(browser, server.url, { viewport: { width: 844, height: 390 } });
  try {
    await game.open();
    await game.until('the main menu', async () => (await game.inspect('scene')).name === 'MainMenu', 30000);
    await game.until('the privacy button', () => game.shown('PrivacyButton'), 10000);
    await game.page.waitForTimeout(1500);  // the menu's buttons arrive
    await game.until('the gate', async () => (await game.shown('GatePanel')) || (await game.tap('PrivacyButton'), false), 10000);
    return (await game.inspect('GateQuestion')).text;
  } finally {
    await game.page.context().close();
  }
}

async function childrensBuild(browser) {
  const server = await serve(childrenDir);
  try {
    const game = await newGame(browser, server.url, { viewport: { width: 844, height: 390 } });
    await game.open('?audience=general');
    check(game.logged("the children's build"), "the address cannot turn the children's build into the general one");
    let consentShown = false;
    const atMenu = async () => {
      consentShown = consentShown || (await game.shown('ConsentDialog'));
      return (await game.inspect('scene')).name === 'MainMenu';
    };
    await game.until('the main menu', atMenu, 30000)
      .then(() => check(true, "the children's build goes from the splash to the menu by itself"),
            (e) => check(false, "the children's build goes from the splash to the menu by itself", e.message));
    const end = Date.now() + 4000;
    while (Date.now() < end) await atMenu();
    check(!consentShown, "the children's build shows no consent dialog");
    check(!game.logged('Displayed app open ad') && !(await game.shown('AdClose')), "the children's build shows no app-open ad");
    await game.shot('children-menu');
    await game.page.context().close();

    const questions = [];
    for (let i = 0; i < 3 && new Set(questions).size < 2; i++) questions.push(await firstGateQuestion(browser, server));
    check(new Set(questions).size >= 2, 'the gate asks different first questions on different loads', questions.join(' | '));
  } finally {
    server.close();
  }
}

// scripts/serve-web.sh itself, on a free port: brotli for a client that takes it, plain for one that
// does not; WebAssembly as such; hashed files kept for long, the page and its worker checked each time.
async function serveWeb() {
  const child = spawn('bash', [path.join(root, 'scripts/serve-web.sh'), '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  try {
    const port = await new Promise((resolve, reject) => {
      let out = '';
      child.stdout.on('data', (d) => { out += d; const m = out.match(/:(\d+)\//); if (m) resolve(Number(m[1])); });
      child.on('exit', (code) => reject(new Error('serve-web.sh ended with ' + code)));
    });
    const get = (p, encoding) => new Promise((resolve, reject) => {
      http.get({ host: '127.0.0.1', port, path: p, headers: encoding ? { 'Accept-Encoding': encoding } : {} }, (res) => {
        const body = [];
        res.on('data', (d) => body.push(d));
        res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(body) }));
      }).on('error', reject);
    });
    const wasm = fs.readdirSync(path.join(root, 'build/web')).find((f) => f.endsWith('.wasm'));
    const page = await get('/', 'gzip, deflate, br');
    const code = await get('/' + wasm, 'br;q=1.0, gzip;q=0.5');
    const plain = await get('/' + wasm);
    const worker = await get('/sw.js', 'br');
    const html = fs.readFileSync(path.join(root, 'build/web/index.html'));
    check(page.headers['content-encoding'] === 'br' && zlib.brotliDecompressSync(page.body).equals(html),
          'serve-web.sh answers a client that takes brotli with Content-Encoding: br', JSON.stringify(page.headers));
    check(code.headers['content-encoding'] === 'br' && code.headers['content-type'] === 'application/wasm' &&
          /max-age=31536000/.test(code.headers['cache-control']),
          'serve-web.sh sends the code as application/wasm, compressed, to be kept for long', JSON.stringify(code.headers));
    check(!plain.headers['content-encoding'] && plain.body.length === fs.statSync(path.join(root, 'build/web', wasm)).size,
          'serve-web.sh sends a client that takes no compression the plain file');
    check(/no-cache/.test(page.headers['cache-control']) && /no-cache/.test(worker.headers['cache-control']),
          'serve-web.sh lets the page and its service worker be checked on every load');
    check((await get('/favicon.ico')).status === 404, 'serve-web.sh answers a file that is not there with 404');
  } finally {
    child.kill();
  }
}

// The page's server hands out the folder's files and nothing beside it.
async function serverKeepsToItsFolder(server) {
  const status = (p) => new Promise((resolve) => {
    http.get(server.url + p, (res) => { res.resume(); resolve(res.statusCode); }).on('error', () => resolve(0));
  });
  for (const p of ['/..%2Fweb-cmake%2Fdoctor-game.js', '/%2e%2e/web-cmake/doctor-game.js', '/%zz', '/a%00b'])
    check((await status(p)) >= 400, 'the server refuses ' + p, String(await status(p)));
  check((await status('/privacy.html')) === 200, 'the server hands out the privacy notice');
}

// A bad address says so on the page instead of leaving it black.
async function badScene(browser, server) {
  const game = await newGame(browser, server.url, { viewport: { width: 844, height: 390 } });
  await game.page.goto(game.base + '/?scene=Nowhere');
  await game.until('the page to say why the game does not start', () => game.page.evaluate(() => {
    const l = document.getElementById('loading');
    return l && l.style.display !== 'none' && l.textContent.includes("no scene named 'Nowhere'");
  }), 15000).then(() => check(true, 'a bad ?scene= is explained on the page'),
                  (e) => check(false, 'a bad ?scene= is explained on the page', e.message));
  await game.page.context().close();
}

// A round by touch in the general build: the page's own code puts no warning or error on the console
// (Chromium's own messages about the graphics driver and deprecated interfaces it uses are not the
// page's), and the server is asked for no file it lacks (a favicon among them).
async function quietRound(browser) {
  const server = await serve(generalDir);
  const game = await newGame(browser, server.url, { viewport: { width: 844, height: 390 } });
  await game.page.addInitScript(() => {
    window.dgLoud = [];
    for (const level of ['warn', 'error']) {
      const write = console[level];
      console[level] = function (...args) { window.dgLoud.push(level + ': ' + args.join(' ')); write.apply(console, args); };
    }
  });
  try {
    await game.open();
    const steps = await playRound(game);
    check(steps.includes('stitch4') && steps.includes('clip'), 'a round of the game plays by touch', steps.join(' '));
    await game.shot('round-done');
  } catch (e) {
    check(false, 'a round of the game plays by touch', e.message + '\n  last lines: ' + game.lines.slice(-5).join('\n    '));
  }
  const loud = (await game.page.evaluate(() => window.dgLoud)).concat(game.lines.filter((l) => l.startsWith('pageerror')));
  check(loud.length === 0, 'no warning or error on the console in a round', loud.slice(0, 10).join('\n  '));
  const debug = game.lines.length;
  check(debug > 0, 'the game\'s log is on the console as debug messages (' + debug + ' lines)');
  const missing = server.answers.filter((a) => a.status === 404).map((a) => a.path);
  check(missing.length === 0, 'the page asks for no file that is not there (no favicon.ico)', missing.join(' '));
  await game.page.context().close();
  server.close();
}

async function main() {
  for (const dir of [generalDir, childrenDir])
    if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error('no page in ' + dir + ' (bash scripts/web.sh)');
  const server = await serve(generalDir);
  const browser = await chromium.launch(chromiumOptions());
  const errors = [];
  try {
    const parts = { serverKeepsToItsFolder: () => serverKeepsToItsFolder(server),
                    consentAndReload: () => consentAndReload(browser, server), woundScreen: () => woundScreen(browser, server),
                    installable: () => installable(server), offline: () => offline(browser),
                    newBuildReplacesCache: () => newBuildReplacesCache(browser), childrensBuild: () => childrensBuild(browser),
                    serveWeb: () => serveWeb(), quietRound: () => quietRound(browser), badScene: () => badScene(browser, server) };
    // DG_WEB_TEST_PARTS=offline,quietRound runs only those parts (while working on one).
    const only = (process.env.DG_WEB_TEST_PARTS || '').split(',').filter(Boolean);
    for (const [name, part] of Object.entries(parts)) {
      if (only.length && !only.includes(name)) continue;
      try {
        await part();
      } catch (e) {
        check(false, name, e.stack || e.message);
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(2); });
