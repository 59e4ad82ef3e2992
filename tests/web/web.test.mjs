// The browser build in a real browser: Debian's chromium, headless, driven by
// playwright-core against build/web on a local server.
//   node --test tests/web/      (after make web; KENO_WEB_DIR, CHROMIUM override)
import { describe, test as nodeTest, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, shareOf, BACKSTOP_MS } from './browser.mjs';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const site = process.env.KENO_WEB_DIR || path.join(repo, 'build/web');
const ROOM = { w: 960, h: 640 };

let server, browser, base, insecure;

// The tests run a few at a time, each in a browser context of its own: they
// are gathered as the file is read and handed to one suite once it has been.
// KENO_WEB_SHARD=I/N runs this run's share of them (browser.mjs), longest
// first, so that N runs of this file, each with a browser of its own, share
// them out.
const gathered = [];
const test = (...args) => gathered.push(args);
// The tests on the plain http address (the tab claim without Web Locks)
// load the site from this file's own server whichever server the run is
// for, so the run against the real server leaves them to the one under
// make serve instead of doing the same thing twice.
const REAL_SERVER = !!process.env.KENO_WEB_BASE;
const plainTest = REAL_SERVER ? () => {} : test;
const [shard, shards] = (process.env.KENO_WEB_SHARD || '1/1').split('/').map(Number);
setImmediate(() => describe(`in the browser (${shard} of ${shards})`, { concurrency: 2 }, () => {
  for (const i of shareOf(gathered.map((args) => args[0]))) nodeTest(...gathered[i]);
}));

before(async () => {
  server = await serve(site);
  // The real server when tests/web/run.sh started one (KENO_WEB_SERVER=tls),
  // else this one.
  base = process.env.KENO_WEB_BASE || `http://127.0.0.1:${server.address().port}/`;
  // The same site on a name that is not this machine's own, as a network
  // address is: a plain http origin, not a secure one.
  insecure = `http://keno.test:${server.address().port}/`;
  const trust = process.env.KENO_WEB_SPKI ? [`--ignore-certificate-errors-spki-list=${process.env.KENO_WEB_SPKI}`] : [];
  browser = await launch(['--autoplay-policy=user-gesture-required', '--host-resolver-rules=MAP keno.test 127.0.0.1', ...trust]);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page whose console is watched: every error and warning is kept.
async function watched(context) {
  const page = await context.newPage();
  page.problems = [];
  page.on('console', (m) => {
    // (Not chromium's own ask for /favicon.ico, which it makes for a page
    // that is not HTML, such as the manifest seedStorage opens; the game's
    // page names its icon.)
    if (/^[a-z]+:\/\/[^/]*\/favicon\.ico(?:[?#]|$)/.test(m.location().url || '')) return;
    if (m.type() === 'error' || m.type() === 'warning') page.problems.push(`${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  return page;
}

// Resolves after the browser has given the page n animation frames (for a
// check that nothing happened in them).
const animationFrames = (n) => new Promise((resolve) => {
  const next = () => (--n <= 0 ? resolve() : requestAnimationFrame(next));
  requestAnimationFrame(next);
});

async function seedStorage(page, files) {
  await page.goto(base + 'manifest.webmanifest');
  await page.evaluate((f) => {
    localStorage.clear();
    for (const [k, v] of Object.entries(f)) localStorage.setItem(k, v);
  }, files);
}

async function scriptPage(context, query = '') {
  const page = await watched(context);
  await page.goto(base + '?script' + query);
  await page.waitForFunction(() => window.keno && typeof window.keno.script === 'function');
  return page;
}

// Waits until the game has run two more steps, so that a touch or key given
// before is delivered (at the next step) before anything else happens. With
// ?script the clock stands still: then it waits for the page to take the event.
const steps = (page) => page.evaluate(() => new Promise((resolve) => {
  const script = new URLSearchParams(location.search).has('script');
  const start = Module._keno_steps();
  let frames = 0;
  const next = () => {
    if (script ? ++frames >= 3 : Module._keno_steps() >= start + 2) resolve();
    else requestAnimationFrame(next);
  };
  requestAnimationFrame(next);
}));

const saveText = (page) => page.evaluate(() => localStorage.getItem('savedata.ini'));

function iniSection(text, name) {
  const out = {};
  let cur = '';
  for (const raw of (text || '').split('\n')) {
    const line = raw.trim();
    if (line.startsWith('[') && line.endsWith(']')) cur = line.slice(1, -1).toLowerCase();
    else if (cur === name && line.includes('=')) {
      const [k, ...v] = line.split('=');
      out[k.trim()] = v.join('=').trim();
    }
  }
  return out;
}

// ---- the script cases, through window.keno.script ----

function parseCase(file) {
  const text = fs.readFileSync(file, 'utf8');
  const lines = text.split('\n');
  const meta = (key) => lines.filter((l) => l.startsWith(`# ${key}: `)).map((l) => l.slice(key.length + 4).trim());
  const files = {};
  let current = null;
  for (const l of lines) {
    if (l.startsWith('# file: ')) { current = l.slice(8).trim(); files[current] = ''; continue; }
    if (l.startsWith('# end')) { current = null; continue; }
    if (current !== null) files[current] += l.replace(/^# /, '') + '\n';
  }
  const args = (meta('args')[0] || '').split(/\s+/).filter(Boolean);
  const opt = (name) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : null; };
  return {
    text, files,
    seed: opt('--seed'), platform: opt('--platform') || '0',
    status: Number(meta('status')[0] || 0), showFiles: meta('show-file'),
    needsFiles: text.includes('$SAVE') || /^shot /m.test(text),
  };
}

const caseDir = path.join(repo, 'tests/scripts');
const cases = fs.readdirSync(caseDir).filter((f) => f.endsWith('.ks')).sort();

for (const name of cases) {
  const c = parseCase(path.join(caseDir, name));
  test(`script case ${name} gives the native driver's output`, { skip: c.needsFiles && 'needs a file path' },
    async () => {
      const context = await browser.newContext();
      try {
        const setup = await watched(context);
        await seedStorage(setup, c.files);
        await setup.close();
        const query = (c.seed ? `&seed=${c.seed}` : '') + `&platform=${c.platform}`;
        const page = await scriptPage(context, query);
        let out = await page.evaluate((t) => window.keno.script(t), c.text);
        let status = 0;
        const m = out.match(/(^|\n)(keno-script: line \d+: [^\n]*)\n$/);
        if (m) {
          status = 2;
          out = out.slice(0, out.length - m[2].length - 1);
        }
        for (const f of c.showFiles) out += `== ${f} ==\n` + ((await page.evaluate((k) => localStorage.getItem(k), f)) || '');
        const expected = fs.readFileSync(path.join(caseDir, name.replace(/\.ks$/, '.out')), 'utf8');
        const errFile = path.join(caseDir, name.replace(/\.ks$/, '.err'));
        const expectedErr = fs.existsSync(errFile) ? fs.readFileSync(errFile, 'utf8') : '';
        assert.equal(status, c.status, `exit status (${m ? m[2] : 'no error'})`);
        assert.equal(out, expected);
        assert.equal(m ? m[2] + '\n' : '', expectedErr);
        assert.deepEqual(page.problems, []);
      } finally {
        await context.close();
      }
    });
}

test('an error returns the error line and the game plays on', async () => {
  const context = await browser.newContext();
  try {
    const page = await scriptPage(context, '&seed=1');
    assert.equal(await page.evaluate(() => keno.script('room\nfrobnicate\nroom\n')),
      'room GameStart\nkeno-script: line 2: unknown command: frobnicate\n');
    assert.equal(await page.evaluate(() => keno.script('press Play\nroom\n')), 'room StatsRoom\n');
  } finally {
    await context.close();
  }
});

test('with ?script a real touch waits for the next step', async () => {
  const context = await browser.newContext({ viewport: { width: 960, height: 640 }, hasTouch: true });
  try {
    const page = await scriptPage(context, '&seed=1');
    const [, x, y] = (await page.evaluate(() => keno.script('where Play'))).trim().split(' ').slice(1).map(Number);
    await page.touchscreen.tap(x + 20, y + 20);
    await steps(page);
    assert.equal(await page.evaluate(() => keno.script('room')), 'room GameStart\n');
    assert.equal(await page.evaluate(() => keno.script('step\nroom')), 'room StatsRoom\n');
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

// Any key stops an autoplay, as on the desktop: a letter, Shift, Ctrl, Alt
// and the keys the game has no use for (F2) reach it too.
test('any key stops an autoplay, letters and Shift among them', async () => {
  const context = await browser.newContext();
  try {
    const page = await scriptPage(context, '&seed=7');
    await page.evaluate(() => keno.script('press Play\npress Go\npress BetOne\npress Normal10\npress Normal20\n'));
    const games = async () => {
      const [w, l] = (await page.evaluate(() => keno.script('get wins losses'))).match(/\d+/g).map(Number);
      return w + l;
    };
    for (const key of ['x', 'Shift', 'Control', 'Alt', 'F2']) {
      const before = await games();
      const running = await page.evaluate(() => keno.script('press AutoPlay\npress AutoGo\nstep 40\nframe AutoPlay\nget ispicking'));
      assert.doesNotMatch(running, /frame AutoPlay 0/, key);
      assert.match(running, /ispicking=1/, key);
      await page.keyboard.press(key);
      await steps(page);
      // The game under way plays out, and no other starts.
      assert.equal(await page.evaluate(() => keno.script('step\nuntil ispicking=0\nstep 300\nframe AutoPlay\nget ispicking')),
        'frame AutoPlay 0\nispicking=0\n', key);
      assert.equal(await games(), before + 1, key);
    }
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

// Space with Ctrl, Alt or Meta held is the browser's (a shortcut), not START.
const SPACE_KEYS = [['Control+Space', 0], ['Alt+Space', 0], ['Meta+Space', 0], ['Space', 1]];

test('Space on the table presses START, as on the desktop; with Ctrl, Alt or Meta held it does not', async () => {
  const context = await browser.newContext();
  try {
    const page = await scriptPage(context, '&seed=4');
    await page.evaluate(() => keno.script('press Play\npress Go\npress BetOne\npress Normal1\npress Normal2\n'));
    for (const [key, picking] of SPACE_KEYS) {
      await page.keyboard.press(key);
      await steps(page);
      assert.equal(await page.evaluate(() => keno.script('get ispicking\nstep\nget ispicking')),
        `ispicking=0\nispicking=${picking}\n`, key);
    }
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('a held key presses once: its repeats press nothing', async () => {
  const context = await browser.newContext();
  try {
    const page = await scriptPage(context, '&seed=1');
    assert.equal(await page.evaluate(() => keno.script('press Info\npress OddsButton\nroom')), 'room OddsRoom\n');
    // Held down: the browser sends the key again and again, marked as repeats.
    // Each press or repeat is given a step of its own.
    await page.keyboard.down('Escape');
    await steps(page);
    assert.equal(await page.evaluate(() => keno.script('step\nroom')), 'room HelpRoom\n');
    await page.keyboard.down('Escape');
    await steps(page);
    await page.keyboard.up('Escape');
    assert.equal(await page.evaluate(() => keno.script('step\nroom')), 'room HelpRoom\n');
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

// What the canvas shows, as a PNG.
const picture = (page) => page.evaluate(() => document.getElementById('screen').toDataURL());

test('a frame that differs from the last only in a text is drawn', async () => {
  const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
  try {
    const page = await scriptPage(context, '&seed=1');
    await page.evaluate(() => keno.script('press Play\npress Go\nstep 2'));
    await page.waitForFunction(() => KenoWeb.stats.firstWhole >= 0);
    await page.evaluate(() => keno.script('step'));
    // The balance's figure switches between coins and dollars, and nothing
    // else changes on most steps of the table: each switch shows.
    for (let i = 0; i < 6; ++i) {
      const before = await picture(page);
      await page.evaluate(() => keno.script('press OpenButtonLong'));
      assert.notEqual(await picture(page), before, `switch ${i + 1}`);
    }
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('a game cut short by closing the tab keeps its stake taken and settles nothing', async () => {
  const context = await browser.newContext();
  try {
    const page = await scriptPage(context, '&seed=2');
    const started = await page.evaluate(() => keno.script(
      'press Play\npress Go\npress BetOne\npress Normal1\npress Normal2\npress Normal3\n' +
      'press StartRoll\nstep 40\nget credit ispicking'));
    assert.match(started, /^credit=99\.99\nispicking=1\n$/);
    const book = iniSection(await saveText(page), 'stats');
    await page.close();
    const again = await scriptPage(context, '&seed=2');
    assert.equal(await again.evaluate(() => keno.script('get credit ispicking')), 'credit=99.99\nispicking=0\n');
    assert.deepEqual(iniSection(await saveText(again), 'stats'), book);
    assert.equal(iniSection(await saveText(again), 'fakemoney').credit, '99.99');
  } finally {
    await context.close();
  }
});

test('without ?script there is no test hook', async () => {
  const context = await browser.newContext();
  try {
    const page = await watched(context);
    await page.goto(base);
    await page.waitForFunction(() => window.KenoWeb && KenoWeb.stats.firstFrame >= 0);
    assert.equal(await page.evaluate(() => typeof window.keno), 'undefined');
  } finally {
    await context.close();
  }
});

// ---- a whole game by touch, in real time, on a phone and a tablet ----

// Where the objects stand, in room coordinates, learnt once in a page of its own.
let places = null;
async function objectPlaces() {
  if (places) return places;
  const context = await browser.newContext();
  try {
    const page = await scriptPage(context, '&seed=1');
    const out = await page.evaluate(() => keno.script(
      'where Play\npress Play\nwhere Go\npress Go\nwhere SpeedPick\nwhere BetOne\nwhere StartRoll\n' +
      'where Normal1\nwhere Normal12\nwhere Normal23\nwhere Normal34\nwhere Normal45\n'));
    places = {};
    for (const l of out.trim().split('\n')) {
      const [, name, x, y] = l.split(' ');
      places[name] = { x: Number(x), y: Number(y) };
    }
    return places;
  } finally {
    await context.close();
  }
}

// The canvas's pixels: the page's CSS pixels at the device's ratio, at most 2.
const devices = [
  { name: 'phone in landscape', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, canvas: [1688, 780] },
  { name: 'tablet', viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, canvas: [2048, 1536] },
];

for (const d of devices) {
  test(`a whole game by touch on a ${d.name}; a reload keeps the balance and the book`, async () => {
    const at = await objectPlaces();
    const context = await browser.newContext({
      viewport: d.viewport, deviceScaleFactor: d.deviceScaleFactor, hasTouch: true, isMobile: true,
    });
    try {
      // The page's timers and frames on a clock of the test's: it runs as
      // the real one does, and through the draw (whose pace is not what
      // this test is about) in leaps, each frame a sixtieth of a second.
      await context.clock.install();
      const page = await watched(context);
      await page.goto(base);
      await page.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);

      const size = await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
      assert.deepEqual(size, d.canvas);

      // A room point to the page's CSS pixels, through the same letterbox.
      const scale = Math.min(d.viewport.width / ROOM.w, d.viewport.height / ROOM.h);
      const ox = (d.viewport.width - ROOM.w * scale) / 2, oy = (d.viewport.height - ROOM.h * scale) / 2;
      const tap = async (name, times = 1) => {
        for (let i = 0; i < times; ++i) {
          await page.touchscreen.tap(ox + (at[name].x + 15) * scale, oy + (at[name].y + 15) * scale);
          await steps(page);
        }
      };

      // No sound before the first touch; the touch starts it.
      assert.equal(await page.evaluate(() => KenoWeb.audioReady()), false);
      // The back key on the title screen leaves the game where it is.
      await page.keyboard.press('Escape');
      await tap('Play');
      assert.equal(await page.evaluate(() => KenoWeb.audioReady()), true);
      await page.waitForFunction(() => /credit=100/.test(localStorage.getItem('savedata.ini') || ''));
      await tap('Go');
      await tap('SpeedPick', 2);
      await page.waitForFunction(() => /speedpick=3/.test(localStorage.getItem('savedata.ini') || ''));
      await tap('BetOne');
      for (const n of ['Normal1', 'Normal12', 'Normal23', 'Normal34', 'Normal45']) await tap(n);
      await tap('StartRoll');
      // The book moves at the settlement (a win can pay the balance back to where it was).
      const settled = () => page.evaluate(() => {
        const t = localStorage.getItem('savedata.ini') || '';
        return Number((t.match(/\bwins=(\d+)/) || [0, 0])[1]) + Number((t.match(/\blosses=(\d+)/) || [0, 0])[1]) >= 1;
      });
      for (let leaps = 0; !(await settled()); ++leaps) {
        assert.ok(leaps < BACKSTOP_MS / 1000, 'the game never settled');
        await page.clock.runFor(1000);
      }
      const played = await saveText(page);
      assert.deepEqual(page.problems, []);

      await page.reload();
      await page.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);
      const reloaded = await saveText(page);
      assert.deepEqual(iniSection(reloaded, 'fakemoney'), iniSection(played, 'fakemoney'));
      assert.deepEqual(iniSection(reloaded, 'stats'), iniSection(played, 'stats'));
      await page.close();

      // The game that reads it back has the same balance.
      const check = await scriptPage(context);
      const credit = iniSection(played, 'fakemoney').credit;
      assert.equal(await check.evaluate(() => keno.script('get credit')), `credit=${credit}\n`);
      assert.deepEqual(page.problems, []);
      assert.deepEqual(check.problems, []);
    } finally {
      await context.close();
    }
  });
}

// ---- sound ----

// Every voice the page starts: whether it loops, how often it was stopped,
// and (done()) its end, or a failure once the backstop has passed.
function watchVoices(backstop) {
  window.voices = [];
  const proto = AudioBufferSourceNode.prototype, start = proto.start, stop = proto.stop;
  proto.start = function (...args) {
    const v = { node: this, loop: this.loop, stops: 0 };
    const ended = new Promise((resolve) => this.addEventListener('ended', resolve));
    v.done = () => Promise.race([ended,
      new Promise((resolve, fail) => setTimeout(() => fail(new Error('a voice never ended')), backstop))]);
    window.voices.push(v);
    return start.apply(this, args);
  };
  proto.stop = function (...args) {
    const v = window.voices.find((x) => x.node === this);
    if (v) v.stops += 1;
    return stop.apply(this, args);
  };
}

test('at the first touch the effects and the title music decode and the music loops between its points; a voice is let go once it ends', async () => {
  const context = await browser.newContext();
  try {
    await context.addInitScript(watchVoices, BACKSTOP_MS);
    const page = await watched(context);
    await page.goto(base);
    await page.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);
    const list = await page.evaluate(() => fetch('assets/sounds/sounds.json').then((r) => r.json()));
    const effect = list.sounds.findIndex((s) => s.name === 'MenuSelect');
    // An effect the game plays before sound is allowed is not played, not
    // even once its sound is in.
    await page.evaluate((id) => KenoWeb.audioPlay(id, false), effect);
    await page.mouse.click(5, 5);  // sound is allowed from here on; the title's music was asked for
    // Every effect, and of the two tracks only the one that plays.
    const wanted = list.sounds.filter((s) => !s.loop).length + 1;
    await page.waitForFunction((n) => KenoWeb.stats.sounds === n, wanted, { timeout: BACKSTOP_MS });
    const music = list.sounds.findIndex((s) => s.name === 'BackgroundMusic1');
    await page.waitForFunction(() => KenoWeb.stats.loop !== null);
    const [id, start, end] = await page.evaluate(() => KenoWeb.stats.loop);
    assert.equal(id, music);
    assert.ok(Math.abs(start - list.sounds[music].loopStart) < 1e-6);
    assert.ok(Math.abs(end - start - list.sounds[music].seconds) < 1e-3);
    assert.equal(await page.evaluate(() => voices.filter((v) => v.loop).length), 1, 'the music alone loops');
    // A stop reaches the voices of a sound still playing, and only those:
    // each voice is let go once it has ended. The stops each voice had.
    const cases = [
      {
        name: 'stopped, started again, stopped once the first has ended',
        run: async (id) => {
          const from = voices.length;
          KenoWeb.audioPlay(id, false);
          KenoWeb.audioStop(id);
          KenoWeb.audioPlay(id, false);
          await voices[from].done();
          KenoWeb.audioStop(id);
          return voices.slice(from).map((v) => v.stops);
        },
        stops: [1, 1],
      },
      {
        name: 'ended by itself, then stopped',
        run: async (id) => {
          const from = voices.length;
          KenoWeb.audioPlay(id, false);
          await voices[from].done();
          KenoWeb.audioStop(id);
          return voices.slice(from).map((v) => v.stops);
        },
        stops: [0],
      },
    ];
    for (const c of cases) assert.deepEqual(await page.evaluate(c.run, effect), c.stops, c.name);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

// ---- offline, and a second tab ----

test('after the first visit the game loads with the network off', async () => {
  const context = await browser.newContext();
  try {
    const page = await watched(context);
    await page.goto(base);
    await page.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.KenoWeb && KenoWeb.stats.firstFrame >= 0);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('a second tab waits, saying so, until the first one closes', async () => {
  const context = await browser.newContext();
  try {
    const first = await watched(context);
    await first.goto(base);
    await first.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);
    const second = await watched(context);
    await second.goto(base);
    await second.waitForSelector('#elsewhere', { state: 'visible' });
    assert.equal(await second.evaluate(() => KenoWeb.stats.firstFrame), -1);
    await first.close();
    await second.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);
    assert.equal(await second.isVisible('#elsewhere'), false);
    assert.deepEqual(second.problems, []);
  } finally {
    await context.close();
  }
});

// Plain http on a network address has no Web Locks: the tabs keep to one
// at a time over a BroadcastChannel, or storage events where there is none.
for (const [name, hide] of [
  ['without Web Locks', () => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined })],
  ['without Web Locks or BroadcastChannel', () => {
    Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
    delete window.BroadcastChannel;
  }],
]) {
  test(`${name} a second tab waits too, until the first one closes`, async () => {
    const context = await browser.newContext();
    try {
      await context.addInitScript(hide);
      const first = await watched(context);
      await first.goto(base);
      await first.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);
      const second = await watched(context);
      await second.goto(base);
      await second.waitForSelector('#elsewhere', { state: 'visible' });
      // It keeps waiting as it looks at the claim again, and again.
      const tries = await second.evaluate(() => KenoWeb.stats.claim.tries);
      await second.waitForFunction((n) => KenoWeb.stats.claim.tries >= n + 2, tries);
      assert.equal(await second.evaluate(() => KenoWeb.stats.firstFrame), -1);
      await first.close();
      await second.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);
      assert.equal(await second.isVisible('#elsewhere'), false);
      assert.deepEqual(second.problems, []);
    } finally {
      await context.close();
    }
  });
}

// On a plain http address (no Web Locks, no service worker) two tabs opened
// at about the same time on a slow device: one plays and the other waits,
// saying so, however close together they open; once the first closes, the
// second plays on from its files, and the book, the draw history and MY
// GAMES hold every game of both.
const GAMES_TWO = 'press Play\npress Go\npress BetOne\npress Normal1\npress Normal2\n'
  + 'press StartRoll\nuntil ispicking=0 3000\npress StartRoll\nuntil ispicking=0 3000\n';
for (const apart of [0, 50, 100, 250, 500]) {
  plainTest(`two tabs opened ${apart} ms apart on a plain http address never both play`, async () => {
    const context = await browser.newContext();
    try {
      await context.addInitScript(() => { delete window.BroadcastChannel; });
      const tabs = [await watched(context), await watched(context)];
      for (const tab of tabs) {
        const cdp = await context.newCDPSession(tab);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
      }
      const opened = [tabs[0].goto(insecure + '?script&seed=1')];
      await new Promise((r) => setTimeout(r, apart));
      opened.push(tabs[1].goto(insecure + '?script&seed=2'));
      await Promise.all(opened);
      const look = () => Promise.all(tabs.map((t) => t.evaluate(() => ({
        secure: window.isSecureContext, locks: !!navigator.locks, playing: !!window.keno,
        waiting: !document.getElementById('elsewhere').hidden, tries: KenoWeb.stats.claim.tries,
        beats: KenoWeb.stats.claim.beats, took: KenoWeb.stats.claim.took,
      }))));
      let seen = await look();
      for (const end = Date.now() + BACKSTOP_MS; !seen.some((t) => t.playing) || !seen.some((t) => t.waiting);) {
        assert.ok(!seen.every((t) => t.playing), 'both tabs play');
        assert.ok(Date.now() < end, 'neither tab plays while the other waits: ' + JSON.stringify(seen));
        await new Promise((r) => setTimeout(r, 50));
        seen = await look();
      }
      assert.deepEqual(seen.map((t) => [t.secure, t.locks]), [[false, false], [false, false]]);
      const holder = seen[0].playing ? 0 : 1, waiter = 1 - holder;
      // The waiting tab looks at the claim twice more and still waits.
      await tabs[waiter].waitForFunction((n) => KenoWeb.stats.claim.tries >= n + 2, seen[waiter].tries);
      seen = await look();
      assert.deepEqual(seen.map((t) => t.playing), [holder === 0, holder === 1]);
      await tabs[holder].evaluate((t) => keno.script(t), GAMES_TWO);
      // The other tab waited all through the holder's games.
      const during = await look();
      assert.deepEqual(during.map((t) => [t.playing, t.waiting]), [[holder === 0, holder === 1], [holder === 1, holder === 0]],
        JSON.stringify(during));
      await tabs[holder].close();
      await tabs[waiter].waitForFunction(() => window.keno && typeof window.keno.script === 'function');
      assert.equal(await tabs[waiter].isVisible('#elsewhere'), false);
      await tabs[waiter].evaluate((t) => keno.script(t), GAMES_TWO);
      const files = await tabs[waiter].evaluate(() => ['savedata.ini', 'history.ini', 'games.ini']
        .map((k) => localStorage.getItem(k) || ''));
      const figure = (key) => Number((new RegExp(`^${key}=(.*)$`, 'm').exec(files[0]) || [0, 0])[1]);
      const lines = (text) => text.split('\n').filter((l) => /^game\d+=/.test(l)).length;
      // (What the page said of saving and of its claim, should a game be lost.)
      const said = async () => `during: ${JSON.stringify(during)}, ` + await tabs[waiter].evaluate(() =>
        `saving: "${document.getElementById('saving').textContent}", claim: ${JSON.stringify(KenoWeb.stats.claim)}`);
      assert.deepEqual([figure('wins') + figure('losses'), lines(files[1]), lines(files[2])], [4, 4, 4], await said());
      assert.equal(await tabs[waiter].isVisible('#saving'), false, await said());
      assert.deepEqual(tabs[waiter].problems, []);
    } finally {
      await context.close();
    }
  });
}

// The holder's page busy for longer than a claim takes to go stale (a slow
// device starting the game, a long script): its claim beats on from its
// worker, and the other tab goes on waiting. (The long task is the fault
// shown, not a wait: the outcome is the tabs' own state.)
plainTest('on a plain http address a holder busy for longer than a claim goes stale keeps it', async () => {
  const context = await browser.newContext();
  try {
    await context.addInitScript(() => { delete window.BroadcastChannel; });
    const holder = await watched(context), waiter = await watched(context);
    await holder.goto(insecure + '?script&seed=1');
    await holder.waitForFunction(() => window.keno && typeof window.keno.script === 'function');
    await waiter.goto(insecure + '?script&seed=2');
    await waiter.waitForFunction(() => KenoWeb.stats.claim.tries >= 1);
    // One task of twelve seconds, half as long again as a claim takes to go
    // stale without beats.
    await holder.evaluate(() => { for (const end = Date.now() + 12000; Date.now() < end;) { /* busy */ } });
    await waiter.waitForFunction((n) => KenoWeb.stats.claim.tries >= n, await waiter.evaluate(() => KenoWeb.stats.claim.tries + 2));
    const seen = await Promise.all([holder, waiter].map((t) => t.evaluate(() => ({
      playing: !!window.keno, waiting: !document.getElementById('elsewhere').hidden,
      lost: KenoWeb.stats.claim.lost, tries: KenoWeb.stats.claim.tries,
    }))));
    assert.deepEqual(seen.map((t) => [t.playing, t.waiting, t.lost]), [[true, false, false], [false, true, false]]);
    assert.deepEqual([holder.problems, waiter.problems], [[], []]);
  } finally {
    await context.close();
  }
});

// A claim left by a tab that went without a word (killed, crashed), and
// whose beat is then far older by the clock, is taken once this tab has
// seen it stand still; a claim whose beat says it is from the future (a
// clock set back) likewise.
// Each age a test of its own: each waits the claim's standing still out.
for (const [says, age] of [['a minute old', 60000], ['an hour ahead', -3600000]]) {
  plainTest(`on a plain http address a claim that stands still is taken, whatever its age says: ${says}`, async () => {
    const context = await browser.newContext();
    try {
      await context.addInitScript(() => { delete window.BroadcastChannel; });
      const seeder = await context.newPage();
      await seeder.goto(insecure + 'manifest.webmanifest');
      await seeder.evaluate((age) => new Promise((resolve, reject) => {
        const req = indexedDB.open('keno-tabs', 1);
        req.onupgradeneeded = () => req.result.createObjectStore('claims');
        req.onsuccess = () => {
          const tx = req.result.transaction('claims', 'readwrite');
          tx.objectStore('claims').put({ id: 'gone', beat: Date.now() - age }, 'savedata');
          tx.oncomplete = () => { req.result.close(); resolve(); };
          tx.onerror = () => reject(tx.error);
        };
        req.onerror = () => reject(req.error);
      }), age);
      await seeder.close();
      const page = await watched(context);
      await page.goto(insecure + '?script&seed=1');
      await page.waitForFunction(() => KenoWeb.stats.claim.tries >= 1);
      await page.waitForFunction(() => window.keno && typeof window.keno.script === 'function');
      const { tries, took } = await page.evaluate(() => KenoWeb.stats.claim);
      assert.ok(tries >= 2 && took.still >= 8000, JSON.stringify({ age, tries, took }));
      assert.equal(await page.isVisible('#elsewhere'), false);
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });
}

// Where the worker cannot be had (its file missing), the holder's claim
// beats from the page's own thread, and the other tab still waits.
plainTest('on a plain http address a holder without its worker beats from the page', async () => {
  const context = await browser.newContext();
  try {
    await context.addInitScript(() => { delete window.BroadcastChannel; });
    let refused = 0;
    await context.route('**/claim.js', (route) => { refused += 1; return route.fulfill({ status: 404, body: '' }); });
    const holder = await watched(context), waiter = await watched(context);
    await holder.goto(insecure + '?script&seed=1');
    await holder.waitForFunction(() => window.keno && typeof window.keno.script === 'function');
    await waiter.goto(insecure + '?script&seed=2');
    await holder.waitForFunction(() => KenoWeb.stats.claim.beats >= 3);
    await waiter.waitForFunction(() => KenoWeb.stats.claim.tries >= 3);
    assert.equal(await waiter.isVisible('#elsewhere'), true);
    assert.equal(await waiter.evaluate(() => !!window.keno), false);
    assert.ok(refused > 0, "the worker's file was asked for");
    assert.deepEqual([holder.problems, waiter.problems], [[], []]);
  } finally {
    await context.close();
  }
});

// A tab whose claim another tab took (it had gone stale: a device asleep, a
// tab frozen in the background) writes none of its files any more, and says so.
plainTest('on a plain http address a tab that lost its claim writes nothing more', async () => {
  const context = await browser.newContext();
  try {
    const page = await watched(context);
    await page.goto(insecure + '?script&seed=1');
    await page.waitForFunction(() => window.keno && typeof window.keno.script === 'function');
    const before = await page.evaluate(() => ['savedata.ini', 'history.ini', 'games.ini'].map((k) => localStorage.getItem(k)));
    await page.evaluate(() => localStorage.setItem('keno-holder', JSON.stringify({ id: 'another', beat: Date.now() })));
    assert.equal(await page.evaluate(() => keno.script('press De1\npress Play\npress Go\npress BetOne\npress Normal1\n'
      + 'press Normal2\npress StartRoll\nuntil ispicking=0 3000\nget wins losses\n')), 'wins=0\nlosses=1\n');
    const after = await page.evaluate(() => ['savedata.ini', 'history.ini', 'games.ini'].map((k) => localStorage.getItem(k)));
    assert.deepEqual(after, before);
    assert.equal(await page.isVisible('#saving'), true);
    assert.match(await page.textContent('#saving'), /saved in another tab/);
  } finally {
    await context.close();
  }
});

// Whatever another tab wrote since this one read the save stays: this tab's
// write is refused and the page says so.
test('a write never replaces a save that another tab wrote since this one read it', async () => {
  const context = await browser.newContext();
  try {
    const page = await scriptPage(context, '&seed=1');
    const other = '[prefs]\nfirstlaunch=7\n[fakemoney]\ncredit=4321\n';
    await page.evaluate((t) => localStorage.setItem('savedata.ini', t), other);
    await page.evaluate(() => keno.script('press De1\n'));
    assert.equal(await saveText(page), other);
    assert.equal(await page.isVisible('#saving'), true);
    assert.match(await page.textContent('#saving'), /saved in another tab/);
  } finally {
    await context.close();
  }
});

// While the storage refuses writes one line at the foot of the page says
// so; when a write goes through again it says that, and then goes.
test('a line on the page says when saving fails and when it works again', async () => {
  const context = await browser.newContext();
  try {
    await context.addInitScript(() => {
      const set = Storage.prototype.setItem;
      Storage.prototype.setItem = function (k, v) {
        if (window.storageFull) throw new DOMException('full', 'QuotaExceededError');
        return set.call(this, k, v);
      };
    });
    const page = await scriptPage(context, '&seed=1');
    assert.equal(await page.isVisible('#saving'), false);
    await page.evaluate(() => { window.storageFull = true; keno.script('press De1\n'); });
    assert.equal(await page.isVisible('#saving'), true);
    assert.match(await page.textContent('#saving'), /cannot save/);
    const box = await page.locator('#saving').boundingBox();
    assert.ok(box.height < 40 && box.y > 500, `the line stands at ${JSON.stringify(box)}`);
    await page.evaluate(() => { window.storageFull = false; keno.script('press De1\n'); });
    assert.equal(await page.textContent('#saving'), 'The game saves again.');
    assert.match(await saveText(page), /denom=10/);
    await page.waitForSelector('#saving', { state: 'hidden' });
  } finally {
    await context.close();
  }
});

// The stored text is the file's bytes: UTF-8 stays the same text, any other
// byte comes back as it was, and an item of one character per byte, as
// older builds wrote them, reads as its bytes.
test('the save keeps its text and its bytes through a write', async () => {
  const context = await browser.newContext();
  try {
    const rest = 'music=1\ntheme=1\nspeedpick=1\nshowcredits=1\n';
    const cases = [
      ['UTF-8', '; café ☕ 中文 🎲\n[prefs]\ndenom=5\n', '; café ☕ 中文 🎲\n[prefs]\ndenom=10\n'],
      ['other bytes', '; \uDCFF\uDCE9 \n[prefs]\ndenom=5\n', '; \uDCFF\uDCE9 \n[prefs]\ndenom=10\n'],
      ['one character per byte', '; caf\u00C3\u00A9\n[prefs]\ndenom=5\n', '; café\n[prefs]\ndenom=10\n'],
    ].map(([what, stored, expected]) => [what, stored + rest, expected + rest]);
    for (const [what, stored, expected] of cases) {
      const probe = await watched(context);
      await seedStorage(probe, { 'savedata.ini': stored });
      await probe.close();
      const page = await scriptPage(context, '&seed=1');
      await page.evaluate(() => keno.script('press De1\n'));
      assert.equal(await saveText(page), expected, what);
      await page.close();
    }
  } finally {
    await context.close();
  }
});

// ---- the page around the game ----

test('the page speaks the browser\'s language, or the one asked for, and English otherwise', async () => {
  const cases = [
    { locale: 'de-DE', query: '', lang: 'de', turn: /Gerät/ },
    { locale: 'pt-PT', query: '', lang: 'pt-BR', turn: /aparelho/ },
    { locale: 'es-MX', query: '', lang: 'es', turn: /dispositivo/ },
    { locale: 'ja-JP', query: '', lang: 'en', turn: /^Turn your device sideways to play\.$/ },
    { locale: 'en-US', query: '?lang=fr', lang: 'fr', turn: /appareil/ },
  ];
  for (const c of cases) {
    const context = await browser.newContext({ locale: c.locale });
    try {
      const page = await watched(context);
      await page.goto(base + c.query);
      await page.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);
      assert.equal(await page.getAttribute('html', 'lang'), c.lang, c.locale + c.query);
      assert.match(await page.textContent('#turn-text'), c.turn, c.locale + c.query);
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  }
  // The game's own texts follow too.
  const context = await browser.newContext();
  try {
    const page = await scriptPage(context, '&seed=1&lang=de');
    assert.match(await page.evaluate(() => keno.script('press Play\npress Go\ntexts')), /EINSATZ/);
  } finally {
    await context.close();
  }
});

// The manifest the page links, and the canvas's words for a screen reader,
// are in the page's language; English's manifest is the page's own file.
test('the page links the manifest of its language and labels its canvas in it', async () => {
  const english = fs.readFileSync(path.join(repo, 'app/web/manifest.webmanifest'), 'utf8');
  const cases = [
    { query: '?lang=en', lang: 'en', label: 'Keno: Tab moves over the controls, Enter or Space presses' },
    { query: '?lang=es', lang: 'es', label: /Intro o Espacio/ },
    { query: '?lang=pt-BR', lang: 'pt-BR', label: /Enter ou Espaço/ },
    { query: '?lang=de', lang: 'de', label: /Leertaste/ },
    { query: '?lang=fr', lang: 'fr', label: /Entrée ou Espace/ },
    { query: '?lang=it', lang: 'it', label: /Invio o Spazio/ },
  ];
  for (const c of cases) {
    const context = await browser.newContext();
    try {
      await context.addInitScript(() => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation', (e) => window.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
      });
      const page = await watched(context);
      await page.goto(base + c.query);
      await page.waitForFunction(() => KenoWeb.stats.firstFrame >= 0 && document.getElementById('screen').hasAttribute('aria-label'));
      const got = await page.evaluate(async () => {
        const href = document.querySelector('link[rel="manifest"]').href;
        const res = await fetch(href);
        return { href, type: res.headers.get('content-type'), text: await res.text(), words: KenoWeb.words.texts[KenoWeb.lang],
          label: document.getElementById('screen').getAttribute('aria-label') };
      });
      assert.match(got.type, /^application\/manifest\+json\b/, c.query);
      if (c.lang === 'en') {
        assert.equal(new URL(got.href).pathname, '/manifest.webmanifest');
        assert.equal(got.text, english);
        assert.equal(got.label, c.label);
      } else {
        assert.equal(new URL(got.href).pathname, `/manifest.${c.lang}.webmanifest`);
        const m = JSON.parse(got.text);
        assert.deepEqual([m.name, m.description, m.lang], [got.words.page_name, got.words.page_description, c.lang], c.query);
        assert.notEqual(m.description, JSON.parse(english).description, c.query);
        // The rest is the English manifest's.
        const { name, description, lang, ...rest } = m;
        const { name: n0, description: d0, ...rest0 } = JSON.parse(english);
        assert.deepEqual(rest, rest0, c.query);
        assert.match(got.label, c.label, c.query);
        assert.equal(got.label, got.words.page_canvas_label, c.query);
      }
      // The worker keeps every language's manifest for offline play.
      if (c.lang === 'fr') {
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: BACKSTOP_MS });
        const kept = await page.evaluate(async () => {
          const c = await caches.open((await caches.keys()).filter((k) => k !== 'keno-device')[0]);
          return (await c.keys()).map((r) => new URL(r.url).pathname).filter((p) => p.endsWith('.webmanifest')).sort();
        });
        assert.deepEqual(kept, ['/manifest.de.webmanifest', '/manifest.es.webmanifest', '/manifest.fr.webmanifest',
          '/manifest.it.webmanifest', '/manifest.pt-BR.webmanifest', '/manifest.webmanifest']);
      }
      assert.deepEqual(await page.evaluate(() => window.violations), [], c.query);
      assert.deepEqual(page.problems, [], c.query);
    } finally {
      await context.close();
    }
  }
});

test('the site sends its security headers and the page keeps within its policy', async () => {
  const context = await browser.newContext();
  try {
    await context.addInitScript(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', (e) => window.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
    });
    const page = await watched(context);
    const res = await page.goto(base);
    const h = res.headers();
    assert.match(h['content-security-policy'], /(^|; )default-src 'none'(;|$)/);
    assert.match(h['content-security-policy'], /(^|; )frame-ancestors 'none'(;|$)/);
    assert.doesNotMatch(h['content-security-policy'], /'unsafe-inline'|'unsafe-eval'|'unsafe-hashes'/);
    assert.deepEqual([h['x-content-type-options'], h['x-frame-options'], h['referrer-policy']], ['nosniff', 'DENY', 'no-referrer']);
    // The page carries the same policy where a header cannot reach.
    const meta = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
    assert.ok(h['content-security-policy'].startsWith(meta), meta);
    await page.waitForFunction(() => KenoWeb.stats.firstWhole >= 0);
    // A game, with its sounds, and the pages beyond: nothing refused.
    await page.mouse.click(5, 5);
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepEqual(await page.evaluate(() => window.violations), []);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('the page lets a player zoom with two fingers', async () => {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  try {
    const page = await watched(context);
    await page.goto(base);
    await page.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);
    const viewport = await page.getAttribute('meta[name="viewport"]', 'content');
    assert.doesNotMatch(viewport, /maximum-scale|user-scalable\s*=\s*(no|0)/);
    const actions = await page.evaluate(() => ['html', 'body', '#screen']
      .map((q) => getComputedStyle(document.querySelector(q)).touchAction));
    assert.deepEqual(actions, ['pinch-zoom', 'pinch-zoom', 'pinch-zoom']);
  } finally {
    await context.close();
  }
});

test('in portrait on a phone a card in the theme\'s look asks to turn the device, and the game waits behind it', async () => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  try {
    const page = await watched(context);
    await seedStorage(page, { 'savedata.ini': '[prefs]\ntheme=2\n' });
    await page.goto(base);
    await page.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);
    assert.equal(await page.isVisible('#turn'), true);
    // The card covers the whole page, in the Nightmoor look of the save.
    const card = await page.evaluate(() => {
      const e = document.getElementById('turn');
      const r = e.getBoundingClientRect();
      return { w: r.width, h: r.height, night: e.classList.contains('night') };
    });
    assert.deepEqual(card, { w: 390, h: 844, night: true });
    // No step runs behind it, and no key or touch reaches the game, then or later.
    const frames = await page.evaluate(() => KenoWeb.stats.frames);
    const before = await page.evaluate(() => [Module._keno_room(), localStorage.getItem('savedata.ini')]);
    for (const key of ['Tab', 'Enter', 'Space', 'Tab', 'Enter']) await page.keyboard.press(key);
    await page.touchscreen.tap(195, 600);
    await page.evaluate(animationFrames, 20);
    assert.equal(await page.evaluate(() => KenoWeb.stats.frames), frames);
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => document.getElementById('turn').hidden);
    await page.waitForFunction((n) => KenoWeb.stats.frames > n + 20, frames);
    assert.deepEqual(await page.evaluate(() => [Module._keno_room(), localStorage.getItem('savedata.ini')]), before);
    assert.deepEqual(await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]), [1688, 780]);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('a refused storage keeps the game playing with its values in memory', async () => {
  const context = await browser.newContext();
  try {
    await context.addInitScript(() => {
      Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
    });
    const page = await scriptPage(context, '&seed=1');
    assert.equal(await page.evaluate(() => keno.script('press Play\nget credit\nroom\n')), 'credit=100\nroom StatsRoom\n');
    assert.equal(await page.evaluate(() => localStorage.getItem('savedata.ini')), null);
    assert.ok(page.problems.some((p) => p.includes('cannot write the save file')), page.problems.join('\n'));
  } finally {
    await context.close();
  }
});

test('a storage that cannot be read is never written over', async () => {
  const context = await browser.newContext();
  try {
    await context.addInitScript(() => {
      window.written = [];
      const set = Storage.prototype.setItem;
      Storage.prototype.getItem = function () { throw new DOMException('denied', 'SecurityError'); };
      Storage.prototype.setItem = function (k, v) { window.written.push(k); return set.call(this, k, v); };
    });
    const page = await scriptPage(context, '&seed=1');
    assert.equal(await page.evaluate(() => keno.script('press Play\nget credit\nroom\n')), 'credit=100\nroom StatsRoom\n');
    // A whole game, so that the book and the history would be written too.
    await page.evaluate(() => keno.script(
      'press Go\npress BetOne\npress Normal1\npress Normal2\npress StartRoll\nuntil ispicking=0 3000'));
    const written = await page.evaluate(() => window.written);
    assert.ok(!written.includes('savedata.ini') && !written.includes('history.ini'), written.join(', '));
    assert.ok(page.problems.some((p) => p.includes('cannot read the save file')), page.problems.join('\n'));
  } finally {
    await context.close();
  }
});

test("the maker's web address opens in a new tab", async () => {
  const context = await browser.newContext({ viewport: { width: 960, height: 640 }, hasTouch: true });
  try {
    // Nothing leaves this machine: every other address is answered here.
    await context.route((url) => url.origin !== new URL(base).origin, (route) => route.fulfill({ body: 'elsewhere' }));
    const probe = await scriptPage(context, '&seed=1');
    const out = await probe.evaluate(() => keno.script('where Website\npress Website\nopened'));
    const [where, opened] = out.trim().split('\n');
    const [x, y] = where.split(' ').slice(2).map(Number);
    const address = opened.replace(/^opened /, '');
    await probe.close();

    const page = await watched(context);
    await page.goto(base);
    await page.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);
    const [tab] = await Promise.all([context.waitForEvent('page'), page.touchscreen.tap(x + 20, y + 20)]);
    // The new tab's own address (the driver may not have heard yet of a tab
    // opened without an opener).
    const href = await tab.waitForFunction(() => location.protocol !== 'about:' && location.href);
    assert.equal(await href.jsonValue(), address);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('the platform code comes from the browser', async () => {
  const agents = [
    ['Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126 Mobile Safari/537.36', 4],
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148', 3],
    ['Mozilla/5.0 (iPad; CPU OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148', 3],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126 Safari/537.36', 0],
  ];
  for (const [userAgent, code] of agents) {
    const context = await browser.newContext({ userAgent });
    try {
      const page = await watched(context);
      await page.goto(base);
      await page.waitForFunction(() => window.KenoWeb && KenoWeb.stats.firstFrame >= 0);
      assert.equal(await page.evaluate(() => KenoWeb.platformCode()), code, userAgent);
    } finally {
      await context.close();
    }
  }
});
