// Plays the browser build (build/web/, made by scripts/web.sh) in headless Chromium at a phone's size:
// the game starts, the consent dialog answers to a tap, the page follows a rotation, the answer survives
// a reload, the back key works from Escape and from the browser's back button, and on the wound screen
// the first tool follows a finger (touch events) and does its step. Pictures of the screens go to
// build/web-test/. Chromium is the one on PATH; nothing is downloaded.
//   node tests/web/browser_test.js [PAGE_DIR]
'use strict';
const { chromium } = require('playwright-core');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, chromiumOptions } = require('./serve');

const root = path.resolve(__dirname, '../..');
const pageDir = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const shots = path.join(root, 'build/web-test');
const CANVAS_W = 1280, CANVAS_H = 720;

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
  constructor(page) {
    this.page = page;
    this.lines = [];
    page.on('console', (m) => this.lines.push(m.text()));
    page.on('pageerror', (e) => this.lines.push('pageerror: ' + e.message));
  }
  logged(text) { return this.lines.some((l) => l.includes(text)); }
  async until(what, test, ms = 15000) {
    const end = Date.now() + ms;
    for (;;) {
      const v = await test();
      if (v) return v;
      if (Date.now() > end) throw new Error('timed out waiting for ' + what);
      await this.page.waitForTimeout(50);
    }
  }
  async open(query = '') {
    this.lines = [];
    await this.page.goto(this.base + '/' + query);
    await this.until('the game to start', () => this.logged('doctor-game: started in scene'));
  }
  // replay's `print NAME` of an object (or "state"), as key -> value.
  async inspect(what) {
    const line = await this.page.evaluate((w) => Module.dgInspect(w), what);
    const props = {};
    for (const m of line.matchAll(/(\S+)=(\S+)/g)) props[m[1]] = m[2];
    props.missing = / missing$/.test(line);
    return props;
  }
  // A canvas point (units, origin at the centre, y up) to page coordinates, through the letterbox.
  async toPage([x, y]) {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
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
}

// Pictures drawn from the art have smooth edges and shading: hundreds of colours. Flat placeholder
// rectangles and text have a handful.
async function artShown(game, shot, what) {
  const colours = await game.shot(shot);
  check(colours >= 256, what + ' shows its art', colours + ' colours on the screenshot ' + shot + '.png');
}

// The first app-open ad of a start comes up over the screen a few seconds in; a child closes it.
async function closeAppOpenAd(game) {
  await game.until('the app-open ad', () => game.logged('Displayed app open ad'));
  await game.until('the ad close button', () => game.shown('AdClose'));
  await game.tap('AdClose');
  await game.until('the ad to close', async () => !(await game.shown('AdClose')));
}

async function consentAndReload(game) {
  await game.open();
  const firstSeed = await game.page.evaluate(() => Module.dgInspect('seed'));
  // Held upright, the game waits behind the picture of a turning phone.
  await game.until('the turn picture', () => game.shown('TurnDevice'));
  check(!(await game.shown('ConsentYes')), 'held upright, the game waits behind the turn picture');

  // Rotated: the canvas follows the page and the dialog answers where it is now drawn.
  await game.page.setViewportSize({ width: 844, height: 390 });
  await game.until('the canvas to follow the rotation', () => game.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return c.width > c.height && Math.abs(c.width / c.height - 844 / 390) < 0.02;
  }));
  check(true, 'the canvas fills the rotated page');
  await game.until('the consent dialog', () => game.shown('ConsentYes'));
  check(game.logged('Initailizing start called...'), 'the consent script started (console)');
  await artShown(game, 'consent-landscape', 'the splash and the consent dialog');
  await game.page.waitForTimeout(200);
  const savesBefore = await game.page.evaluate(() => Module.dgSaves || 0);
  await closeAppOpenAd(game);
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
    }, (e) => check(false, 'the privacy policy opens in a new tab', e.message));
  await game.tap('ConsentYes');
  await game.until('the consent answer', () => game.logged('Consent: Yes pressed Consent Given 1'));
  check(true, 'a tap answers the consent dialog (console: Consent: Yes pressed)');
  await game.until('the dialog to close', async () => !(await game.shown('ConsentYes')));
  await game.until('the settings to be saved', () => game.page.evaluate((n) => (Module.dgSaves || 0) > n, savesBefore));
  await game.shot('after-consent-landscape');

  await game.page.reload();
  game.lines = [];
  await game.until('the game to start again', () => game.logged('doctor-game: started in scene'));
  const secondSeed = await game.page.evaluate(() => Module.dgInspect('seed'));
  check(firstSeed !== secondSeed && /^seed \d+$/.test(secondSeed),
        'every load draws from a fresh seed (the grown-ups\' questions differ)', firstSeed + ' then ' + secondSeed);
  await game.until('the consent script', () => game.logged('Initailizing start called...'));
  check(game.logged('Consent Given as True'), 'the answer survived the reload (console: Consent Given as True)');
  check(!(await game.shown('ConsentDialog')), 'no consent dialog after the reload');
}

async function woundScreen(game) {
  await game.open('?scene=GamePlay2&patient=2&ailment=1');
  check(game.logged('doctor-game: started in scene GamePlay2'), 'the address chooses the wound screen');
  await game.until('the cotton to be usable', async () => (await game.inspect('trayCotton')).tag === 'Untagged');
  await artShown(game, 'wound-screen', 'the wound screen');
  await closeAppOpenAd(game);

  // The first tool: the finger lays the cotton on the wound and rubs the ointment in.
  const start = await game.centre('trayCotton');
  const spot = await game.centre('oitment');
  await game.touch('touchStart', ...start);
  await game.glide(start, spot, 10);
  await game.page.waitForTimeout(100);
  const moved = await game.centre('trayCotton');
  const dist = Math.hypot(moved[0] - start[0], moved[1] - start[1]);
  check(dist > 20, 'the cotton follows the finger', 'moved ' + dist.toFixed(1) + ' px');
  const above = [spot[0], spot[1] - 40];
  for (let i = 0; i < 40 && (await game.inspect('state')).oitmentBool !== '1'; i++) {
    await game.glide(spot, above, 3);
    await game.glide(above, spot, 3);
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
  const returns = game.lines.filter((l) => l.includes('Displayed app open ad')).length;
  for (const hidden of [true, false]) {
    await game.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await game.page.waitForTimeout(300);
  }
  await game.until('the app-open ad on the return',
                   () => game.lines.filter((l) => l.includes('Displayed app open ad')).length > returns, 8000)
    .then(() => check(true, 'hiding and showing the tab is a trip to the background and back (an app-open ad)'),
          (e) => check(false, 'hiding and showing the tab is a trip to the background and back (an app-open ad)', e.message));
}

// The page's server hands out the folder's files and nothing beside it.
async function serverKeepsToItsFolder(game) {
  const http = require('http');
  const status = (p) => new Promise((resolve) => {
    http.get(game.base + p, (res) => { res.resume(); resolve(res.statusCode); }).on('error', () => resolve(0));
  });
  for (const p of ['/..%2Fweb-cmake%2Fdoctor-game.js', '/%2e%2e/web-cmake/doctor-game.js', '/%zz', '/a%00b'])
    check((await status(p)) >= 400, 'the server refuses ' + p, String(await status(p)));
  check((await status('/privacy.html')) === 200, 'the server hands out the privacy notice');
}

// A bad address says so on the page instead of leaving it black.
async function badScene(game) {
  await game.page.goto(game.base + '/?scene=Nowhere');
  await game.until('the page to say why the game does not start', () => game.page.evaluate(() => {
    const l = document.getElementById('loading');
    return l && l.style.display !== 'none' && l.textContent.includes("no scene named 'Nowhere'");
  }), 15000).then(() => check(true, 'a bad ?scene= is explained on the page'),
                  (e) => check(false, 'a bad ?scene= is explained on the page', e.message));
}

async function main() {
  if (!fs.existsSync(path.join(pageDir, 'index.html'))) throw new Error('no page in ' + pageDir + ' (bash scripts/web.sh)');
  const server = await serve(pageDir);
  const browser = await chromium.launch(chromiumOptions());
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                               isMobile: true, hasTouch: true });
    // Web pages the game opens are recorded, never loaded.
    await context.addInitScript(() => {
      window.dgOpened = [];
      window.open = (url, target) => { window.dgOpened.push([String(url), String(target)]); return null; };
    });
    const game = new Game(await context.newPage());
    game.base = 'http://127.0.0.1:' + server.address().port;
    for (const part of [serverKeepsToItsFolder, consentAndReload, woundScreen, badScene]) {
      try {
        await part(game);
      } catch (e) {
        check(false, part.name, e.message + '\n  last lines of the page: ' + game.lines.slice(-6).join('\n    '));
      }
    }
    const errors = game.lines.filter((l) => l.startsWith('pageerror') || /Aborted|exception/i.test(l));
    check(errors.length === 0, 'no script errors on the page', errors.join('\n  '));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(2); });
