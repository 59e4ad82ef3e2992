// The browser build's budgets, measured and printed (make bench-web): a
// phone's first visit on the phone profile (844 x 390 at pixel ratio 3,
// touch) in headless chromium over a Fast 3G link
// (Network.emulateNetworkConditions) with the CPU slowed 4x
// (Emulation.setCPUThrottlingRate), served by the real server (nginx over
// HTTP/2 and TLS, scripts/serve-tls) and by `make serve`'s, each visit
// repeated to show the spread:
//   - the bytes on the wire before the table is first shown (budget 1.5 MB);
//   - the first touch on PLAY that takes effect, after navigation (2 s over
//     the real server, 3 s under make serve);
//   - the table with all its pictures, after navigation (5 s);
//   - every request of the first visit done, the service worker's included,
//     after navigation (10 s), and the bytes and files it took (4 MB);
//   - a game at speed 3: frames a second and the frames more than 20 ms and
//     more than 33 ms after the one before (at most 5 % over 33 ms);
// then Lighthouse's mobile performance (landscape 844 x 390) over the real
// server (score 90 or more, contentful paint within 1.5 s), and the code's
// size. node bench/web_budget.mjs [SITE] (or KENO_WEB_DIR); KENO_BENCH_RUNS
// visits per server (3), KENO_BENCH_CPU another rate, KENO_BENCH_SERVER=tls
// or plain for one server only, KENO_BENCH_LIGHTHOUSE runs of Lighthouse
// (3; 0 for none; it is installed from bench/lighthouse/package-lock.json).
import fs from 'node:fs';
import path from 'node:path';
import https from 'node:https';
import net from 'node:net';
import zlib from 'node:zlib';
import { spawn, execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = process.argv[2] || process.env.KENO_WEB_DIR || path.join(repo, 'build/web');
const { chromium } = await import(path.join(repo, 'tests/web/node_modules/playwright-core/index.mjs'));
const { serve, builtName } = await import(path.join(repo, 'tests/web/serve.mjs'));

const kb = (n) => (n / 1024).toFixed(1) + ' KB';
const mb = (n) => (n / 1024 / 1024).toFixed(2) + ' MB';
const sec = (ms) => (ms / 1000).toFixed(2) + ' s';

// The code's size, as the server sends it (brotli) and gzipped.
const brotli = (raw) => zlib.brotliCompressSync(raw, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
let code = 0;
for (const f of ['keno.wasm', 'keno.js', 'index.html']) {
  const raw = fs.readFileSync(path.join(site, builtName(site, f)));
  const gz = zlib.gzipSync(raw, { level: 9 }).length;
  code += gz;
  console.log(`size ${f}: ${kb(raw.length)}, brotli ${kb(brotli(raw))}` +
    `${f === 'keno.wasm' ? ' (budget 150 KB)' : ''}, gzipped ${kb(gz)}`);
}
console.log(`size code gzipped: ${kb(code)} (budget 300 KB)`);

// Every response a server sends is counted: its body as it went out, and
// when it was done (ms since the epoch).
const sent = { bytes: 0, files: new Map(), last: 0 };
const count = (p, status, length, at) => {
  if (status !== 200) return;
  sent.bytes += length;
  sent.files.set(p, (sent.files.get(p) || 0) + 1);
  sent.last = Math.max(sent.last, at);
};

// make serve's server, counted as it answers.
async function plainServer() {
  const server = await serve(site);
  server.on('request', (req, res) => {
    let length = 0;
    const writeHead = res.writeHead;
    res.writeHead = function (status, headers) {
      length = Number((headers && headers['Content-Length']) || 0);
      return writeHead.apply(this, arguments);
    };
    res.on('finish', () => count(new URL(req.url, 'http://x').pathname, res.statusCode, length, Date.now()));
  });
  return { base: `http://127.0.0.1:${server.address().port}/`, args: [], poll: () => {},
    close: () => server.close() };
}

// The real server (scripts/serve-tls) on a free port, counted from its
// access log, whose last field is when each answer was done.
async function tlsServer() {
  const port = await new Promise((ok) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => ok(p)); });
  });
  const state = path.join(repo, 'build/bench-serve-tls');
  fs.rmSync(path.join(state, 'access.log'), { force: true });
  const child = spawn('bash', [path.join(repo, 'scripts/serve-tls'), site, String(port), '127.0.0.1', state],
    { stdio: ['ignore', 'ignore', 'inherit'] });
  const ended = new Promise((ok) => child.on('exit', ok));
  const base = `https://localhost:${port}/`;
  for (const end = Date.now() + 60000; ;) {
    if (child.exitCode !== null || Date.now() > end) throw new Error('bench: the real server did not start');
    const up = fs.existsSync(path.join(state, 'cert.pem')) && await new Promise((ok) => https.get(base,
      { ca: fs.readFileSync(path.join(state, 'cert.pem')) }, (r) => { r.resume(); ok(r.statusCode === 200); })
      .on('error', () => ok(false)));
    if (up) break;
    await new Promise((r) => setTimeout(r, 100));
  }
  const spki = fs.readFileSync(path.join(state, 'spki.txt'), 'utf8').trim();
  const log = path.join(state, 'access.log');
  let read = 0;
  const poll = () => {
    const text = fs.existsSync(log) ? fs.readFileSync(log, 'utf8') : '';
    const lines = text.slice(read, text.lastIndexOf('\n') + 1);
    read += lines.length;
    for (const l of lines.split('\n')) {
      const m = /"[A-Z]+ (\S+) [^"]*" (\d+) (\d+) .* ([\d.]+)$/.exec(l);
      if (m) count(new URL(m[1], 'http://x').pathname, Number(m[2]), Number(m[3]), Number(m[4]) * 1000);
    }
  };
  poll();
  return { base, spki, args: [`--ignore-certificate-errors-spki-list=${spki}`], poll,
    close: async () => { child.kill('SIGTERM'); await ended; } };
}

// Where the buttons stand, from the test hook.
async function places(browser, base) {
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
  return at;
}

// DevTools' Fast 3G.
const FAST_3G = { offline: false, latency: 562.5, downloadThroughput: (1.6 * 1024 * 1024 / 8) * 0.9,
  uploadThroughput: (750 * 1024 / 8) * 0.9 };
const STATS = 1, TABLE = 3;  // the rooms' numbers

// One first visit, at `rate` times the CPU's time, in a fresh context of
// `browser`; what it measured.
async function visit(browser, base, at, rate) {
  const vp = { width: 844, height: 390 };
  const context = await browser.newContext({ viewport: vp, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  // The page's own record of its rooms and of its animation frames.
  await context.addInitScript(() => {
    window.__bench = { rooms: [], frames: [], touches: [] };
    // When each touch came, for the one that took effect.
    addEventListener('touchstart', () => window.__bench.touches.push(performance.now()), { capture: true, passive: true });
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
  // Taps `name` until the room is `want`; the page's time of the touch that
  // did it (the last one before the room changed).
  const tapUntil = async (name, want) => {
    for (;;) {
      await tap(name).catch(() => {});
      await page.waitForTimeout(40);
      if ((await room()) === want) break;
    }
    return page.evaluate((want) => {
      const b = window.__bench;
      const at = b.rooms.find((r) => r.room === want).t;
      return Math.max(...b.touches.filter((t) => t <= at));
    }, want);
  };

  sent.bytes = 0;
  sent.last = 0;
  sent.files.clear();
  await page.goto(base, { waitUntil: 'commit' });
  const origin = await page.evaluate(() => performance.timeOrigin);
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
    const first = await page.evaluate(() => [KenoWeb.stats.firstFrame, KenoWeb.stats.firstWhole,
      window.__bench.touches.filter((t) => t < 4000)]);
    console.log(`${rate}x CPU: first frame at ${sec(first[0])}, whole at ${sec(first[1])}; touches at ` +
      first[2].map(sec).join(' '));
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
  const over = gaps.filter((g) => g > 1000 / 30).length;
  const result = {
    bytesAtTable, bytesAtWhole, play, whole, done: sent.last - origin, bytes: sent.bytes, files: sent.files.size,
    twice: [...sent.files.values()].filter((n) => n > 1).length, fps: gaps.length / took,
    over20: gaps.filter((g) => g > 20).length, over33: over, frames: gaps.length,
    late: (100 * over) / Math.max(1, gaps.length),
  };
  await context.close();
  return result;
}

// Lighthouse's mobile performance over `base`, the phone held sideways.
function lighthouse(base, args) {
  const bin = path.join(repo, 'bench/lighthouse/node_modules/lighthouse/cli/index.js');
  const out = path.join(repo, 'build/bench-lighthouse.json');
  execFileSync(process.execPath, [bin, base, '--quiet', '--only-categories=performance', '--form-factor=mobile',
    '--screenEmulation.mobile', '--screenEmulation.width=844', '--screenEmulation.height=390',
    '--screenEmulation.deviceScaleFactor=3', '--output=json', `--output-path=${out}`,
    `--chrome-flags=--headless=new --no-sandbox ${args.join(' ')}`],
  { env: { ...process.env, CHROME_PATH: process.env.CHROMIUM || '/usr/bin/chromium' }, stdio: ['ignore', 'ignore', 'inherit'] });
  // A figure Lighthouse could not work out (no contentful paint, say) is NaN.
  const r = JSON.parse(fs.readFileSync(out, 'utf8'));
  const value = (id) => r.audits[id].numericValue ?? NaN;
  return { score: Math.round((r.categories.performance.score ?? NaN) * 100), fcp: value('first-contentful-paint'),
    lcp: value('largest-contentful-paint'), tbt: value('total-blocking-time') };
}

// The figures of several runs: the middle one and the spread.
const spread = (xs, f) => {
  const v = [...xs].sort((a, b) => a - b);
  return `${f(v[Math.floor((v.length - 1) / 2)])} (${v.map(f).join(' / ')})`;
};
const rows = [];
const row = (what, budget, runs, f, ok) => rows.push([what, budget, spread(runs, f), runs.every(ok) ? 'ok' : 'OVER']);

const runs = Number(process.env.KENO_BENCH_RUNS || 3);
const rate = Number(process.env.KENO_BENCH_CPU || 4);
const which = process.env.KENO_BENCH_SERVER ? [process.env.KENO_BENCH_SERVER] : ['tls', 'plain'];
for (const kind of which) {
  const srv = kind === 'tls' ? await tlsServer() : await plainServer();
  const ticker = setInterval(srv.poll, 50);
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', ...srv.args] });
  const name = kind === 'tls' ? 'real server (nginx, HTTP/2)' : 'make serve (HTTP/1.1)';
  try {
    const at = await places(browser, srv.base);
    const got = [];
    for (let i = 0; i < runs; ++i) got.push(await visit(browser, srv.base, at, rate));
    const of = (k) => got.map((g) => g[k]);
    const cpu = `${rate}x CPU, ${name}`;
    row(`${cpu}: bytes before the table`, '1.5 MB', of('bytesAtTable'), mb, (v) => v <= 1.5 * 1024 * 1024);
    row(`${cpu}: first touch on PLAY that takes effect`, kind === 'tls' ? '2 s' : '3 s', of('play'), sec,
      (v) => v <= (kind === 'tls' ? 2000 : 3000));
    row(`${cpu}: the table whole`, '5 s', of('whole'), sec, (v) => v <= 5000);
    row(`${cpu}: every request of the first visit done`, '10 s', of('done'), sec, (v) => v <= 10000);
    row(`${cpu}: the first visit's bytes`, '4 MB', of('bytes'), mb, (v) => v <= 4 * 1024 * 1024);
    row(`${cpu}: its files (fetched twice)`, '-', got.map((g) => g.files), (v) => String(v), () => true);
    rows[rows.length - 1][2] += `, twice: ${of('twice').join(' / ')}`;
    row(`${cpu}: frames more than 33 ms apart, speed 3`, '5 %', of('late'), (v) => v.toFixed(1) + ' %', (v) => v <= 5);
    row(`${cpu}: frames a second, speed 3`, '-', of('fps'), (v) => v.toFixed(1), () => true);
    const lh = kind === 'tls' ? Number(process.env.KENO_BENCH_LIGHTHOUSE ?? 3) : 0;
    const scores = [];
    for (let i = 0; i < lh; ++i) scores.push(lighthouse(srv.base, srv.args));
    if (scores.length) {
      row('Lighthouse mobile 844x390, real server: performance', '90', scores.map((x) => x.score), String,
        (v) => v >= 90);
      row('Lighthouse: first contentful paint', '1.5 s', scores.map((x) => x.fcp), sec, (v) => v <= 1500);
      row('Lighthouse: largest contentful paint', '-', scores.map((x) => x.lcp), sec, () => true);
      row('Lighthouse: total blocking time', '-', scores.map((x) => x.tbt), (v) => v.toFixed(0) + ' ms', () => true);
    }
  } finally {
    clearInterval(ticker);
    await browser.close();
    await srv.close();
  }
}
console.log(`\n${runs} runs each; the middle figure (every run's in brackets), and the budget`);
const w0 = Math.max(...rows.map((r) => r[0].length)), w2 = Math.max(...rows.map((r) => r[2].length));
for (const [what, budget, got, ok] of rows) console.log(`${what.padEnd(w0)}  ${got.padEnd(w2)}  budget ${budget.padEnd(6)} ${ok}`);
