// The browser page's load, measured in headless Chromium (Chromium on PATH; playwright-core from
// tests/web, installed by scripts/web-test.sh):
// - size: every file the page loads, as served compressed (brotli, best), against the 1.5 MB budget;
// - first frame: from the start of navigation to the first frame drawn, with the CPU slowed 4x,
//   against 1 s (the median of five loads, each in a fresh profile).
//   node bench/web_page.js [PAGE_DIR]
'use strict';
const path = require('path');
const zlib = require('zlib');
const root = path.resolve(__dirname, '..');
const { chromium } = require(path.join(root, 'tests/web/node_modules/playwright-core'));
const { serve, chromiumOptions } = require(path.join(root, 'tests/web/serve'));

const pageDir = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const SIZE_BUDGET = 1.5e6, FIRST_FRAME_BUDGET_MS = 1000, SLOWDOWN = 4, LOADS = 5;

// One load in a fresh profile. Only the size pass keeps the files' bodies: fetching them while the page
// starts would be counted in its first frame.
async function load(browser, url, slowdown, keepFiles) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const files = [];
  if (keepFiles) page.on('response', async (r) => {
    try { files.push({ url: r.url(), body: await r.body() }); } catch (e) { /* a redirect has no body */ }
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await page.goto(url);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.dgFirstFrameMs, null,
                             { timeout: 60000, polling: 20 });
  const ms = await page.evaluate(() => ({ first: Module.dgFirstFrameMs, main: Module.dgMainMs, started: Module.dgStartedMs }));
  await context.close();
  return { ms, files };
}

async function main() {
  const server = await serve(pageDir);
  const browser = await chromium.launch(chromiumOptions());
  const url = 'http://127.0.0.1:' + server.address().port + '/';
  let ok = true;
  try {
    const { files } = await load(browser, url, 1, true);
    let total = 0;
    console.log('what the page loads (bytes as served / brotli):');
    const seen = new Set();
    for (const f of files) {
      const name = new URL(f.url).pathname;
      if (seen.has(name)) continue;
      seen.add(name);
      const packed = zlib.brotliCompressSync(f.body, {
        params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: f.body.length },
      }).length;
      total += packed;
      console.log(`  ${name.padEnd(14)} ${String(f.body.length).padStart(9)} ${String(packed).padStart(9)}`);
    }
    const sizeOk = total <= SIZE_BUDGET;
    ok = ok && sizeOk;
    console.log(`page size: ${(total / 1e6).toFixed(3)} MB compressed (budget ${SIZE_BUDGET / 1e6} MB) ${sizeOk ? 'ok' : 'OVER'}`);

    const loads = [];
    for (let i = 0; i < LOADS; i++) loads.push((await load(browser, url, SLOWDOWN, false)).ms);
    loads.sort((a, b) => a.first - b.first);
    const times = loads.map((l) => l.first);
    const mid = loads[Math.floor(loads.length / 2)];
    const median = mid.first;
    const timeOk = median <= FIRST_FRAME_BUDGET_MS;
    ok = ok && timeOk;
    console.log(`first frame, CPU slowed ${SLOWDOWN}x: median ${median.toFixed(0)} ms of ${times.map((t) => t.toFixed(0)).join(', ')}` +
                ` (budget ${FIRST_FRAME_BUDGET_MS} ms) ${timeOk ? 'ok' : 'OVER'}`);
    // Where the median load's time went: the code compiled and the saved data read, the game started,
    // its first frame drawn.
    if (mid.main && mid.started) console.log(`  of which: code ready ${mid.main.toFixed(0)} ms, game started ${(mid.started - mid.main).toFixed(0)} ms,` +
                ` first frame drawn ${(mid.first - mid.started).toFixed(0)} ms`);
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(ok ? 0 : 1);
}

main().catch((e) => { console.error(e); process.exit(2); });
