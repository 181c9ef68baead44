// The browser page's load, measured in headless Chromium (Chromium on PATH; playwright-core from
// tests/web, installed by scripts/web-test.sh), the page served by the game's own server
// (scripts/web/serve.py, what scripts/serve-web.sh runs). Each figure is printed with its budget:
// - first visit: every byte the server sends for a first visit, as sent (compressed), up to the service
//   worker having cached the whole build; budget 1.0 MB;
// - first frame with the CPU slowed 4x: from the start of navigation to the game's first frame, the
//   median of seven loads each in a fresh profile; budget 1 s, and 6 times a blank WebGL page loaded the
//   same way in the same run (a load of each in turn);
// - the same over a phone's network (1.6 Mbit/s down, 150 ms latency), the median of three; budget 5 s.
// Where a first frame's time goes is printed beside it, as the timeline of its steps.
//   node bench/web_page.js [PAGE_DIR]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const root = path.resolve(__dirname, '..');
const { chromium } = require(path.join(root, 'tests/web/node_modules/playwright-core'));
const { serve, chromiumOptions } = require(path.join(root, 'tests/web/serve'));

const pageDir = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const SIZE_BUDGET = 1.0e6, FIRST_FRAME_BUDGET_MS = 1000, BLANK_RATIO_BUDGET = 6, NETWORK_BUDGET_MS = 5000;
const SLOWDOWN = 4, LOADS = 7, NETWORK_LOADS = 3;
const PHONE_LINK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

// A page that does nothing but make a WebGL canvas as large as the game's and draw one frame.
const BLANK = `<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>blank</title></head>
<body style="margin:0;background:#000"><canvas id="c" style="display:block;width:100vw;height:100vh"></canvas>
<script>
var c = document.getElementById('c');
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
var gl = c.getContext('webgl');
requestAnimationFrame(function () {
  gl.clearColor(0.25, 0.6, 0.95, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  window.Module = { dgFirstFrameMs: performance.now() };
});
</script></body></html>
`;

async function fresh(browser) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp };
}

// One load in a fresh profile: the first frame's time and its parts.
async function firstFrame(browser, url, link) {
  const { context, page, cdp } = await fresh(browser);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: SLOWDOWN });
  if (link) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', link);
  }
  await page.goto(url, { waitUntil: 'commit', timeout: 120000 });
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.dgFirstFrameMs, null,
                             { timeout: 120000, polling: 20 });
  const ms = await page.evaluate(() => ({ first: Module.dgFirstFrameMs, main: Module.dgMainMs, started: Module.dgStartedMs,
                                          steps: Module.dgTimes || {} }));
  await context.close();
  return ms;
}

// The medians of `loads` loads of each address, taken in turn so that every page meets the same moments of
// a busy machine.
async function medians(browser, urls, loads, link) {
  const all = urls.map(() => []);
  for (let i = 0; i < loads; i++)
    for (let k = 0; k < urls.length; k++) all[k].push(await firstFrame(browser, urls[k], link));
  return all.map((runs) => {
    runs.sort((a, b) => a.first - b.first);
    return { mid: runs[Math.floor(runs.length / 2)], all: runs.map((l) => l.first.toFixed(0)).join(', ') };
  });
}

function verdict(ok) { return ok ? 'ok' : 'OVER'; }
// The first frame's timeline: when the page's script ran, its code was compiled, its data was in, the
// game's main began, the game had started, and its first frame was drawn.
function split(l) {
  if (!l.main || !l.started) return '';
  const t = l.steps, at = (v) => (v === undefined ? '?' : v.toFixed(0));
  return `\n  timeline (ms): script running ${at(t.script)}, code compiled ${at(t['code compiled'])}, ` +
    `first data in ${at(t['first data in'])}, saved data read ${at(t['saved data read'])}, main ${at(l.main)}, ` +
    `game started ${at(l.started)}, first frame ${at(l.first)}`;
}

// A first visit at full speed until the service worker has the whole build: what the server sent.
async function firstVisit(browser, server) {
  const { context, page } = await fresh(browser);
  server.answers.length = 0;
  await page.goto(server.url + '/');
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.dgFirstFrameMs, null, { timeout: 60000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The worker is active once it has cached every file; then the answers stop.
  for (let n = -1; n !== server.answers.length;) {
    n = server.answers.length;
    await page.waitForTimeout(1000);
  }
  await context.close();
  return server.answers.slice();
}

async function main() {
  const server = await serve(pageDir);
  const blankDir = fs.mkdtempSync(path.join(os.tmpdir(), 'dg-blank-'));
  fs.writeFileSync(path.join(blankDir, 'index.html'), BLANK);
  const blankServer = await serve(blankDir);
  const browser = await chromium.launch(chromiumOptions());
  let ok = true;
  try {
    const answers = await firstVisit(browser, server);
    console.log('a first visit (bytes as sent, encoding):');
    let total = 0;
    for (const a of answers) {
      total += a.bytes;
      console.log(`  ${a.path.padEnd(34)} ${String(a.status).padStart(3)} ${a.coding.padEnd(8)} ${String(a.bytes).padStart(9)}`);
    }
    ok = total <= SIZE_BUDGET && ok;
    console.log(`first visit: ${(total / 1e6).toFixed(3)} MB as sent (budget ${SIZE_BUDGET / 1e6} MB) ${verdict(total <= SIZE_BUDGET)}`);

    const [blank, game] = await medians(browser, [blankServer.url + '/', server.url + '/'], LOADS);
    const ratio = game.mid.first / blank.mid.first;
    const timeOk = game.mid.first <= FIRST_FRAME_BUDGET_MS, ratioOk = ratio <= BLANK_RATIO_BUDGET;
    ok = ok && timeOk && ratioOk;
    console.log(`first frame, CPU slowed ${SLOWDOWN}x: median ${game.mid.first.toFixed(0)} ms of ${game.all} ` +
                `(budget ${FIRST_FRAME_BUDGET_MS} ms) ${verdict(timeOk)}${split(game.mid)}`);
    console.log(`  a blank WebGL page: median ${blank.mid.first.toFixed(0)} ms of ${blank.all}; the game takes ` +
                `${ratio.toFixed(1)} times as long (budget ${BLANK_RATIO_BUDGET}) ${verdict(ratioOk)}`);

    const [net] = await medians(browser, [server.url + '/'], NETWORK_LOADS, PHONE_LINK);
    const netOk = net.mid.first <= NETWORK_BUDGET_MS;
    ok = ok && netOk;
    console.log(`first frame, CPU slowed ${SLOWDOWN}x, ${PHONE_LINK.downloadThroughput * 8 / 1e6} Mbit/s and ` +
                `${PHONE_LINK.latency} ms: median ${net.mid.first.toFixed(0)} ms of ${net.all} ` +
                `(budget ${NETWORK_BUDGET_MS} ms) ${verdict(netOk)}${split(net.mid)}`);
  } finally {
    await browser.close();
    server.close();
    blankServer.close();
    fs.rmSync(blankDir, { recursive: true, force: true });
  }
  process.exit(ok ? 0 : 1);
}

main().catch((e) => { console.error(e); process.exit(2); });
