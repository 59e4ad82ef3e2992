// The browser build's budgets, measured and printed (make bench-web): a
// phone's first visit on the phone profile (844 x 390 at pixel ratio 3,
// touch) in headless chromium, served as `make serve` serves it, over a
// Fast 3G link (Network.emulateNetworkConditions) with the CPU at full speed
// and slowed 4x (Emulation.setCPUThrottlingRate):
//   - the bytes on the wire before the table is first shown (budget 1.5 MB);
//   - the first touch on PLAY that takes effect, after navigation (3 s);
//   - the table with all its pictures, after navigation (8 s);
//   - everything the first visit downloads, the service worker's included,
//     with the files fetched and those fetched twice (4 MB);
//   - a game at speed 3: frames a second and the frames more than 20 ms and
//     more than 33 ms after the one before (at most 10 % over 33 ms).
// Also the code's size. node bench/web_budget.mjs [SITE] (or KENO_WEB_DIR).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = process.argv[2] || process.env.KENO_WEB_DIR || path.join(repo, 'build/web');
const { chromium } = await import(path.join(repo, 'tests/web/node_modules/playwright-core/index.mjs'));
const { serve } = await import(path.join(repo, 'tests/web/serve.mjs'));

const kb = (n) => (n / 1024).toFixed(1) + ' KB';
const mb = (n) => (n / 1024 / 1024).toFixed(2) + ' MB';
const sec = (ms) => (ms / 1000).toFixed(2) + ' s';

let code = 0;
for (const f of ['keno.wasm', 'keno.js', 'index.html']) {
  const raw = fs.readFileSync(path.join(site, f));
  const gz = zlib.gzipSync(raw, { level: 9 }).length;
  code += gz;
  console.log(`size ${f}: ${kb(raw.length)}, gzipped ${kb(gz)}`);
}
console.log(`size code gzipped: ${kb(code)} (budget 300 KB)`);

// Every response the server sends is counted: its body as it went out.
const server = await serve(site);
const sent = { bytes: 0, files: new Map() };
server.on('request', (req, res) => {
  let length = 0;
  const writeHead = res.writeHead;
  res.writeHead = function (status, headers) {
    length = Number((headers && headers['Content-Length']) || 0);
    return writeHead.apply(this, arguments);
  };
  res.on('finish', () => {
    const n = res.statusCode === 200 ? length : 0;
    sent.bytes += n;
    if (res.statusCode === 200) {
      const p = new URL(req.url, 'http://x').pathname;
      sent.files.set(p, (sent.files.get(p) || 0) + 1);
    }
  });
});
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });

// Where the buttons stand, from the test hook.
const probe = await browser.newContext();
const pp = await probe.newPage();
await pp.goto(base + '?script&seed=1');
await pp.waitForFunction(() => window.keno && window.keno.script);
const out = await pp.evaluate(() => keno.script(
  'where Play\npress Play\nwhere Go\npress Go\nwhere SpeedPick\nwhere BetOne\nwhere StartRoll\n' +
  'where Normal1\nwhere Normal12\nwhere Normal23\nwhere Normal34\nwhere Normal45\n'));
await probe.close();
const at = {};
for (const l of out.trim().split('\n')) {
  const [, name, x, y] = l.split(' ');
  at[name] = { x: Number(x), y: Number(y) };
}

// DevTools' Fast 3G.
const FAST_3G = { offline: false, latency: 562.5, downloadThroughput: (1.6 * 1024 * 1024 / 8) * 0.9,
  uploadThroughput: (750 * 1024 / 8) * 0.9 };
const STATS = 1, TABLE = 3;  // the rooms' numbers

async function visit(rate) {
  const vp = { width: 844, height: 390 };
  const context = await browser.newContext({ viewport: vp, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  // The page's own record of its rooms and of its animation frames.
  await context.addInitScript(() => {
    window.__bench = { rooms: [], frames: [] };
    let room = -2;
    setInterval(() => {
      const r = window.Module && Module._keno_room ? Module._keno_room() : -2;
      if (r !== room) window.__bench.rooms.push({ room: (room = r), t: performance.now() });
    }, 5);
    const tick = (t) => {
      if (window.__bench.recording) window.__bench.frames.push(t);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', FAST_3G);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  const scale = Math.min(vp.width / 960, vp.height / 640);
  const ox = (vp.width - 960 * scale) / 2, oy = (vp.height - 640 * scale) / 2;
  const tap = (name) => page.touchscreen.tap(ox + (at[name].x + 15) * scale, oy + (at[name].y + 15) * scale);
  const room = () => page.evaluate(() => (window.Module && Module._keno_room ? Module._keno_room() : -2)).catch(() => -2);
  // Taps `name` until the room is `want`; the page's time of the tap that did it.
  const tapUntil = async (name, want) => {
    for (;;) {
      const t = await page.evaluate(() => performance.now()).catch(() => null);
      if (t !== null) await tap(name).catch(() => {});
      await page.waitForTimeout(100);
      if ((await room()) === want) return t;
    }
  };

  sent.bytes = 0;
  sent.files.clear();
  await page.goto(base, { waitUntil: 'commit' });
  const play = await tapUntil('Play', STATS);
  await page.waitForTimeout(300);
  await tapUntil('Go', TABLE);
  const entered = (await page.evaluate(() => window.__bench.rooms)).find((r) => r.room === TABLE).t;
  const bytesAtTable = sent.bytes;
  await page.waitForFunction((t) => KenoWeb.stats.wholeAt > t, entered, { timeout: 120000, polling: 50 });
  const whole = await page.evaluate(() => KenoWeb.stats.wholeAt);
  const bytesAtWhole = sent.bytes;
  // KENO_BENCH_FILES=1 lists when each file was asked for and when it was in.
  if (process.env.KENO_BENCH_FILES) {
    const files = await page.evaluate(() => performance.getEntriesByType('resource')
      .map((e) => [e.name.replace(location.origin + '/', ''), e.startTime, e.requestStart, e.responseStart,
        e.responseEnd]));
    console.log(`${rate}x CPU: PLAY at ${sec(play)}, table at ${sec(entered)}, whole at ${sec(whole)}; ` +
      'each file: asked for, sent, first byte, in');
    for (const [name, ...t] of files) console.log(`  ${t.map(sec).join(' ')}  ${name}`);
  }

  // A game at speed 3, while the rest of the first visit comes in.
  await tap('SpeedPick');
  await page.waitForTimeout(200);
  await tap('SpeedPick');
  await page.waitForTimeout(200);
  await tap('BetOne');
  for (const n of ['Normal1', 'Normal12', 'Normal23', 'Normal34', 'Normal45']) {
    await page.waitForTimeout(150);
    await tap(n);
  }
  await page.waitForTimeout(300);
  await page.evaluate(() => { window.__bench.recording = true; });
  const g0 = Date.now();
  await tap('StartRoll');
  await page.waitForFunction(() => /\b(wins|losses)=[1-9]/.test(localStorage.getItem('savedata.ini') || ''), null,
    { timeout: 120000, polling: 50 });
  const took = (Date.now() - g0) / 1000;
  const frames = await page.evaluate(() => { window.__bench.recording = false; return window.__bench.frames; });
  const gaps = frames.slice(1).map((t, i) => t - frames[i]);

  // Everything the first visit fetches: until the worker keeps the game and
  // the link has been quiet for three seconds.
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null, null,
    { timeout: 180000, polling: 200 }).catch(() => {});
  for (let last = -1; last !== sent.bytes;) {
    last = sent.bytes;
    await page.waitForTimeout(3000);
  }
  const twice = [...sent.files.values()].filter((n) => n > 1).length;
  const cpu = `${rate}x CPU`;
  console.log(`${cpu}: bytes before the table is first shown: ${mb(bytesAtTable)} ` +
    `(${mb(bytesAtWhole)} once all its pictures are in; budget 1.5 MB)`);
  console.log(`${cpu}: first touch on PLAY that takes effect: ${sec(play)} (budget 3 s)`);
  console.log(`${cpu}: the table's pictures all loaded: ${sec(whole)} (budget 8 s)`);
  console.log(`${cpu}: the first visit downloads ${mb(sent.bytes)} in ${sent.files.size} files, ` +
    `${twice} of them twice (budget 4 MB)`);
  console.log(`${cpu}: a game at speed 3: ${(gaps.length / took).toFixed(1)} frames a second; ` +
    `${gaps.filter((g) => g > 20).length} of ${gaps.length} frames more than 20 ms apart, ` +
    `${gaps.filter((g) => g > 1000 / 30).length} more than 33 ms ` +
    `(${(100 * gaps.filter((g) => g > 1000 / 30).length / Math.max(1, gaps.length)).toFixed(0)} %, budget 10 %)`);
  await context.close();
}

try {
  // KENO_BENCH_CPU=4 (say) measures at that rate only.
  for (const rate of process.env.KENO_BENCH_CPU ? [Number(process.env.KENO_BENCH_CPU)] : [1, 4]) await visit(rate);
} finally {
  await browser.close();
  server.close();
}
