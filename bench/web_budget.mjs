// The browser build's budgets, measured and printed (make bench-web):
//   - the code (.wasm + script + html), gzipped, against 300 KB;
//   - the first frame drawn after navigation on a local server, and the first
//     with every picture loaded, against 1 s;
//   - a whole game at speed 3 in real time on the phone profile: how long it
//     took, and the late frames (more than two steps' time between two
//     animation frames), against none.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = process.env.KENO_WEB_DIR || path.join(repo, 'build/web');
const { chromium } = await import(path.join(repo, 'tests/web/node_modules/playwright-core/index.mjs'));
const { serve } = await import(path.join(repo, 'tests/web/serve.mjs'));

const kb = (n) => (n / 1024).toFixed(1) + ' KB';
let code = 0;
for (const f of ['keno.wasm', 'keno.js', 'index.html']) {
  const raw = fs.readFileSync(path.join(site, f));
  const gz = zlib.gzipSync(raw, { level: 9 }).length;
  code += gz;
  console.log(`size ${f}: ${kb(raw.length)}, gzipped ${kb(gz)}`);
}
console.log(`size code gzipped: ${kb(code)} (budget 300 KB)`);

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox'],
});
try {
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(base);
    await page.waitForFunction(() => window.KenoWeb && KenoWeb.stats.firstWhole >= 0);
    firsts.push(await page.evaluate(() => [KenoWeb.stats.firstFrame, KenoWeb.stats.firstWhole]));
    await context.close();
  }
  for (const [k, what] of [[0, 'first frame'], [1, 'first frame with all its pictures']]) {
    const t = firsts.map((f) => f[k]).sort((a, b) => a - b);
    console.log(`${what} after navigation: median ${t[2].toFixed(0)} ms, worst ${t[4].toFixed(0)} ms (budget 1000 ms)`);
  }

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

  const vp = { width: 844, height: 390 };
  const context = await browser.newContext({ viewport: vp, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(base);
  await page.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);
  const scale = Math.min(vp.width / 960, vp.height / 640);
  const ox = (vp.width - 960 * scale) / 2, oy = (vp.height - 640 * scale) / 2;
  const tap = async (name, times = 1) => {
    for (let i = 0; i < times; ++i) {
      await page.touchscreen.tap(ox + (at[name].x + 15) * scale, oy + (at[name].y + 15) * scale);
      await page.waitForTimeout(150);
    }
  };
  await tap('Play');
  await tap('Go');
  await tap('SpeedPick', 2);
  await tap('BetOne');
  for (const n of ['Normal1', 'Normal12', 'Normal23', 'Normal34', 'Normal45']) await tap(n);
  await page.evaluate(() => { KenoWeb.stats.frames = 0; KenoWeb.stats.late = 0; KenoWeb.stats.maxGap = 0; });
  const t0 = Date.now();
  await tap('StartRoll');
  await page.waitForFunction(() => /\b(wins|losses)=[1-9]/.test(localStorage.getItem('savedata.ini') || ''), null,
    { timeout: 60000, polling: 20 });
  const took = Date.now() - t0;
  const s = await page.evaluate(() => KenoWeb.stats);
  console.log(`a game at speed 3 on the phone profile: ${(took / 1000).toFixed(2)} s, ${s.frames} frames, ` +
    `${s.late} late (budget 0), longest gap ${s.maxGap.toFixed(1)} ms`);
  await context.close();
} finally {
  await browser.close();
  server.close();
}
