// The browser build's drawing in part, what a first visit fetches, and what
// the service worker keeps, in Debian's chromium, headless.
//   node --test tests/web/      (after make web; KENO_WEB_DIR, CHROMIUM override)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, shared, BACKSTOP_MS } from './browser.mjs';
import { builtName, HASHED, serve } from './serve.mjs';

// This run's share of the tests below (tests/web/run.sh runs several side by side).
const { test, before, after } = shared();

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const site = process.env.KENO_WEB_DIR || path.join(repo, 'build/web');
// The build's rasters, each picture in a file of its own (make web: build/web-cmake).
const artDir = process.env.KENO_ART_DIR || path.join(path.dirname(site), 'web-cmake/assets/art');
// A file of the site by the name the build gave it (its hash in the name).
const built = (name) => '/' + builtName(site, name);
const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function served(dir, body) {
  const server = await serve(dir);
  try {
    await body(`http://127.0.0.1:${server.address().port}/`);
  } finally {
    server.close();
  }
}

// A hash of the canvas's pixels, once every picture and font has loaded.
const canvasHash = (page) => page.evaluate(async () => {
  while (KenoWeb.stats.pending > 0 || document.fonts.status !== 'loaded') await new Promise((r) => setTimeout(r, 20));
  const c = document.getElementById('screen');
  const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  return Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', data))).join(',');
});

test('drawn in part, the canvas holds the pixels of the whole frame drawn anew', async () => {
  await served(site, async (base) => {
    const context = await browser.newContext(PHONE);
    try {
      const page = await context.newPage();
      await page.goto(base + 'manifest.webmanifest');
      await page.evaluate(() => localStorage.setItem('savedata.ini', '[prefs]\ntheme=2\nfirstlaunch=20\nspeedpick=3\n'));
      await page.goto(base + '?script&seed=5');
      await page.waitForFunction(() => window.keno && window.keno.script);
      const area = await page.evaluate(() => document.getElementById('screen').width * document.getElementById('screen').height);
      let drawn = 0, checks = 0;
      const check = async (lines, what) => {
        const before = await page.evaluate(() => KenoWeb.stats.pixels);
        await page.evaluate((t) => keno.script(t), lines);
        const part = await canvasHash(page);
        drawn = Math.max(drawn, (await page.evaluate(() => KenoWeb.stats.pixels)) - before);
        await page.evaluate(() => Module._keno_redraw());
        assert.equal(part, await canvasHash(page), `${what}: the canvas drawn in part is not the whole frame`);
        checks += 1;
      };
      await check('step 2', 'the title');
      await page.evaluate(() => Module._keno_redraw());
      for (let i = 0; i < 3; ++i) await check('step 7', 'the title');
      await check('press Play\nstep 5', 'the statistics');
      await check('press Go\nstep 5', 'the table');
      drawn = 0;
      for (let i = 0; i < 4; ++i) await check('step 1', 'the table at rest');
      // The pay board's frames differ only around its edge: far less than
      // the canvas is drawn again for a step of the table at rest.
      assert.ok(drawn * 8 < area, `${drawn} of ${area} pixels drawn for a step at rest`);
      await check('press BetOne\npress Normal7\npress Normal12\npress Normal23\npress Normal45', 'marking');
      await check('press StartRoll\nstep 30', 'the draw');
      for (let i = 0; i < 6; ++i) await check('step 23', 'the draw');
      await check('until ispicking=0 3000\nstep 10', 'the result');
      assert.ok(checks > 10);
      // The tiles in which two frames differ, for a strip made here (frames
      // of 16 x 16 pixels, tiles of 8: 2 x 2 of them, then a byte that is not
      // theirs): a changed pixel marks its own tile alone, and nothing else
      // is written.
      const tiles = [
        { name: 'the last column of the first row', at: [15, 0], marked: [0, 1, 0, 0, 0] },
        { name: 'the first column, inside the last row of tiles', at: [0, 12], marked: [0, 0, 1, 0, 0] },
        { name: 'the last pixel', at: [15, 15], marked: [0, 0, 0, 1, 0] },
      ];
      for (const c of tiles) {
        const marked = await page.evaluate(([x, y]) => {
          const strip = document.createElement('canvas');
          strip.width = 32;
          strip.height = 16;
          const g = strip.getContext('2d');
          g.fillStyle = '#000';
          g.fillRect(0, 0, 32, 16);
          g.fillStyle = '#fff';
          g.fillRect(16 + x, y, 1, 1);
          strip.complete = true;
          strip.naturalWidth = 32;
          const id = KenoWeb.images.push(strip) - 1;
          const out = Module._malloc(5);
          HEAPU8.fill(0, out, out + 5);
          KenoWeb.part(id, 16, 16, 0, 1, 16, 16, 8, out);
          const bytes = Array.from(HEAPU8.subarray(out, out + 5));
          Module._free(out);
          return bytes;
        }, c.at);
        assert.deepEqual(marked, c.marked, c.name);
      }
    } finally {
      await context.close();
    }
  });
});

test('a first visit fetches one raster scale and subset fonts; the worker keeps only what the page used', async () => {
  await served(site, async (base) => {
    const context = await browser.newContext(PHONE);
    try {
      const page = await context.newPage();
      const asked = [];
      context.on('request', (r) => asked.push(new URL(r.url()).pathname));
      await page.goto(base);
      await page.waitForFunction(() => KenoWeb.stats.firstWhole >= 0);
      assert.ok(!asked.includes('/sw.js'), 'the service worker is registered before the first screen is up');
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: BACKSTOP_MS });
      // 1688 x 780 pixels hold the room at 1.22: the 2x pictures, and no others.
      const art = asked.filter((p) => p.startsWith('/assets/art/'));
      assert.ok(art.length > 0 && art.every((p) => p.startsWith('/assets/art/2x/') && p.endsWith('.webp')), art.join(' '));
      const fonts = asked.filter((p) => p.startsWith('/assets/fonts/'));
      assert.ok(fonts.length > 0 && fonts.every((p) => p.endsWith('.woff2')), fonts.join(' '));
      // The fonts first: they are small, and every screen draws with them.
      const firstArt = asked.findIndex((p) => p.startsWith('/assets/art/'));
      assert.ok(fonts.every((f) => asked.indexOf(f) < firstArt), asked.join(' '));
      assert.ok(!asked.some((p) => p.endsWith('.mp3')), 'music fetched before any touch');
      // What never changes for a build is asked for by a name with its hash
      // in it, which a server lets browsers keep for good (the worker keeps
      // every language's manifest, which keep their names).
      const changing = ['/', '/index.html', '/sw.js', '/claim.js', '/manifest.webmanifest', '/assets/sounds/sounds.json'];
      const unhashed = asked.filter((p) => !HASHED.test(p) && !changing.includes(p) && !/^\/icon-\d+\.png$/.test(p) &&
        !/^\/manifest\.[A-Za-z-]+\.webmanifest$/.test(p));
      assert.deepEqual(unhashed, [], 'asked for by a name without its hash');
      // The digits go before the last dot of a name, a name with two dots
      // too; a name the build did not rename stays as it is.
      const names = await page.evaluate(() => {
        KenoFiles['assets/a.b.webp'] = '0123456789';
        return ['assets/a.b.webp', 'assets/a.webp', 'toString'].map(KenoWeb.file);
      });
      assert.deepEqual(names, ['assets/a.b.0123456789.webp', 'assets/a.webp', 'toString']);
      const kept = await page.evaluate(async () => {
        const names = (await caches.keys()).filter((k) => k !== 'keno-device');
        const c = await caches.open(names[0]);
        return { names, files: (await c.keys()).map((r) => new URL(r.url).pathname) };
      });
      assert.equal(kept.names.length, 1);
      assert.ok(kept.files.includes(built('keno.wasm')) && kept.files.includes(built('keno.js')) &&
        kept.files.includes('/index.html'));
      assert.ok(kept.files.every((p) => !/\/art\/[13]x\/|LICENSE|\.mp3$/.test(p)), kept.files.join(' '));
      assert.ok(kept.files.filter((p) => p.startsWith('/assets/art/2x/')).length >= new Set(art).size);
      // Everything is in: the arrivals of one frame make one whole redraw, at
      // the next frame, and the frames after it draw only what changed.
      const redraws = await page.evaluate(async () => {
        let n = 0;
        const whole = Module._keno_redraw;
        Module._keno_redraw = () => { n += 1; whole(); };
        KenoWeb.redraw();
        KenoWeb.redraw();
        await new Promise((resolve) => {
          let frames = 5;
          const next = () => (--frames <= 0 ? resolve() : requestAnimationFrame(next));
          requestAnimationFrame(next);
        });
        Module._keno_redraw = whole;
        return n;
      });
      assert.equal(redraws, 1);
    } finally {
      await context.close();
    }
  });
});

test('where the service worker cannot be registered, the page says there is no offline play', async () => {
  await served(site, async (base) => {
    const context = await browser.newContext();
    try {
      await context.addInitScript(() => {
        navigator.serviceWorker.register = () => Promise.reject(new Error('refused'));
      });
      const page = await context.newPage();
      const said = page.waitForEvent('console', { predicate: (m) => /refused/.test(m.text()), timeout: BACKSTOP_MS });
      await page.goto(base);
      const m = await said;
      assert.equal(`${m.type()}: ${m.text()}`, 'warning: keno: no offline play: refused');
    } finally {
      await context.close();
    }
  });
});

test('the fonts are asked for while the WebAssembly is still on its way', async () => {
  await served(site, async (base) => {
    const context = await browser.newContext(PHONE);
    try {
      const held = [], asked = [];
      await context.route('**/keno.*.wasm', (route) => held.push(route));
      context.on('request', (r) => asked.push(new URL(r.url()).pathname));
      const fonts = fs.readdirSync(path.join(site, 'assets/fonts')).filter((f) => f.endsWith('.woff2'))
        .map((f) => '/assets/fonts/' + f).sort();
      const page = await context.newPage();
      await page.goto(base);
      for (const end = Date.now() + BACKSTOP_MS; ;) {
        const got = [...new Set(asked.filter((p) => p.startsWith('/assets/fonts/')))].sort();
        if (got.length === fonts.length) {
          assert.deepEqual(got, fonts);
          break;
        }
        assert.ok(Date.now() < end, 'fonts asked for with the code held back: ' + got.join(' '));
        await new Promise((r) => setTimeout(r, 50));
      }
      assert.equal(await page.evaluate(() => KenoWeb.running), false);
      await Promise.all(held.map((r) => r.continue()));
      // Each font fetched once: the game's own ask takes the early answer.
      await page.waitForFunction(() => KenoWeb.stats.firstWhole >= 0);
      const twice = fonts.filter((f) => asked.filter((p) => p === f).length !== 1);
      assert.deepEqual(twice, []);
    } finally {
      await context.close();
    }
  });
});

// A page cut off from its pictures by going away is not a page that could
// not load them: it says nothing of them, reloaded or closed.
test('a page that goes while its pictures are on their way says nothing of them', async () => {
  await served(site, async (base) => {
    for (const leave of ['reload', 'close']) {
      const context = await browser.newContext(PHONE);
      try {
        const held = [], problems = [];
        await context.route('**/assets/art/**', (route) => held.push(route));
        const page = await context.newPage();
        page.on('console', (m) => {
          if (m.type() === 'warning' || m.type() === 'error') problems.push(m.text());
        });
        await page.goto(base);
        await page.waitForFunction(() => KenoWeb.running && KenoWeb.stats.pending > 0);
        if (leave === 'reload') {
          await page.reload({ waitUntil: 'commit' });
          // The new page is up and asking for its own pictures, held too.
          await page.waitForFunction(() => window.KenoWeb && KenoWeb.running && KenoWeb.stats.pending > 0);
        } else {
          await page.close();
        }
        assert.deepEqual(problems, [], leave);
      } finally {
        await context.close();
      }
    }
  });
});

// The kind of a WebP file: its first chunk after the header ('VP8 ' lossy,
// 'VP8L' lossless, 'VP8X' extended, whose flags say whether it has alpha).
const webpKind = (file) => fs.readFileSync(file).subarray(12, 16).toString('latin1');

test('the backgrounds of the rooms go out as lossy WebP, smaller than their rasters; every other picture as its raster', async () => {
  for (const scale of ['1x', '2x', '3x']) {
    const dir = path.join(site, 'assets/art', scale);
    const files = fs.readdirSync(dir).filter((f) => f.endsWith('.webp'));
    const own = (f) => path.join(artDir, scale, f.replace(/\.[0-9a-f]{10}\.webp$/, '.webp'));
    const lossy = files.filter((f) => webpKind(path.join(dir, f)) === 'VP8 ');
    // The title's background, noisy felt, is always worth it.
    assert.ok(lossy.some((f) => f.startsWith('bgTitle.')), scale + ': ' + lossy.join(' '));
    for (const f of lossy) {
      assert.ok(f.startsWith('bg'), `${scale}/${f} is lossy`);
      assert.ok(fs.statSync(path.join(dir, f)).size * 5 <= fs.statSync(own(f)).size * 4, `${scale}/${f} saves little`);
    }
    // Every other picture is its raster, byte for byte.
    for (const f of files.filter((x) => !lossy.includes(x) && !x.startsWith('pack-')))
      assert.ok(fs.readFileSync(path.join(dir, f)).equals(fs.readFileSync(own(f))), `${scale}/${f} differs from its raster`);
  }
});

test('a new version of the site replaces the kept files whole', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'keno-site-'));
  try {
    fs.cpSync(site, dir, { recursive: true });
    await served(dir, async (base) => {
      const context = await browser.newContext(PHONE);
      try {
        const page = await context.newPage();
        await page.goto(base);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: BACKSTOP_MS });
        const before = await page.evaluate(async () => (await caches.keys()).filter((k) => k !== 'keno-device'));
        // A new version: another page, and the worker written again for it.
        const index = path.join(dir, 'index.html');
        fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</title>', '</title>\n<!-- v2 -->'));
        for (const ext of ['.gz', '.br']) fs.rmSync(index + ext, { force: true });
        execFileSync('cmake', [`-DOUT=${dir}`, `-DTEMPLATE=${path.join(repo, 'app/web/sw.js.in')}`, '-P',
          path.join(repo, 'runtime/web/service_worker.cmake')]);
        for (const ext of ['.gz', '.br']) fs.rmSync(path.join(dir, 'sw.js' + ext), { force: true });
        await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
        for (let tries = 0; ; ++tries) {
          const k = await page.evaluate(async () => (await caches.keys()).filter((n) => n !== 'keno-device'));
          if (k.length === 1 && k[0] !== before[0]) break;
          assert.ok(tries < 300, 'the new version never took over: ' + k.join(' '));
          await new Promise((r) => setTimeout(r, 200));
        }
        const after = await page.evaluate(async () => {
          const c = await caches.open((await caches.keys()).filter((k) => k !== 'keno-device')[0]);
          const files = (await c.keys()).map((r) => new URL(r.url).pathname);
          return { files, index: await (await c.match('index.html')).text() };
        });
        assert.ok(after.index.includes('<!-- v2 -->'), 'the new cache holds the old page: ' + after.index.slice(0, 400));
        assert.ok(after.files.some((p) => p.startsWith('/assets/art/2x/')), 'the new cache lost the pictures');
        assert.ok(after.files.every((p) => !/\/art\/[13]x\//.test(p)), after.files.join(' '));
      } finally {
        await context.close();
      }
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the title and the table come in packs: each fetched once, and each picture cut out of one is its own raster', async () => {
  await served(site, async (base) => {
    const context = await browser.newContext(PHONE);
    try {
      const page = await context.newPage();
      const asked = [];
      context.on('request', (r) => asked.push(new URL(r.url()).pathname));
      await page.goto(base + '?script&seed=1');
      await page.waitForFunction(() => window.keno && window.keno.script);
      await page.evaluate(() => keno.script('press Play\npress Go\n'));
      await page.waitForFunction(() => KenoWeb.stats.pending === 0);
      const art = asked.filter((p) => p.startsWith('/assets/art/'));
      const packs = art.filter((p) => /\/pack-[^/]+\.webp$/.test(p));
      assert.deepEqual([...new Set(packs)].sort(),
        [built('assets/art/2x/pack-table.webp'), built('assets/art/2x/pack-title.webp')].sort());
      assert.equal(packs.length, 2, 'a pack fetched twice: ' + packs.join(' '));
      // Each picture cut out of a pack, against its raster as the build made it.
      const cut = await page.evaluate(() => KenoWeb.pictures().filter((i) => i.kenoFile).map((i) => i.kenoFile));
      assert.ok(cut.includes('assets/art/2x/sPlay.webp') && cut.includes('assets/art/2x/sBetOne.webp'), cut.join(' '));
      const unhashed = (p) => p.slice(1).replace(/\.[0-9a-f]{10}(\.webp)$/, '$1');
      assert.ok(!art.some((p) => cut.includes(unhashed(p))), 'a packed picture was fetched alone: ' + art.join(' '));
      const own = Object.fromEntries(cut.map((f) =>
        [f, fs.readFileSync(path.join(artDir, f.replace(/^assets\/art\//, ''))).toString('base64')]));
      const differ = await page.evaluate(async (own) => {
        const pixels = (source, w, h) => {
          const c = document.createElement('canvas');
          c.width = w;
          c.height = h;
          const g = c.getContext('2d');
          g.drawImage(source, 0, 0);
          return g.getImageData(0, 0, w, h).data;
        };
        const out = [];
        for (const p of KenoWeb.pictures().filter((i) => i.kenoFile)) {
          // Decoded from its bytes, which the page's policy allows (it
          // takes pictures from the site alone).
          const bytes = Uint8Array.from(atob(own[p.kenoFile]), (c) => c.charCodeAt(0));
          const img = await createImageBitmap(new Blob([bytes], { type: 'image/webp' }));
          const a = pixels(p, p.width, p.height), b = pixels(img, img.width, img.height);
          if (img.width !== p.width || img.height !== p.height || a.some((v, k) => v !== b[k]))
            out.push(p.kenoFile);
        }
        return out;
      }, own);
      assert.deepEqual(differ, []);
      // A picture of a pack first asked for once the pack is in is cut out of
      // it at once, with nothing fetched.
      const late = await page.evaluate(() => {
        const id = KenoWeb.packed('assets/art/2x/pack-title.webp', 'assets/art/2x/sPlay.webp', 0, 4, 4);
        const p = KenoWeb.pictures()[id];
        return [KenoWeb.loaded(p), p.kenoFile, p.width, KenoWeb.stats.pending];
      });
      assert.deepEqual(late, [true, 'assets/art/2x/sPlay.webp', 4, 0]);
    } finally {
      await context.close();
    }
  });
});

test('the first screen counts as whole only with its fonts and the art around it, and a font that cannot be fetched holds nothing back', async () => {
  await served(site, async (base) => {
    const font = '**' + built('assets/fonts/BebasNeue-Bold.woff2');
    // The felt carried on into the bars beside the room (the phone is wider than the room).
    const around = '**' + built('assets/art/2x/bgFillClassic.webp');
    const cases = [
      { name: 'font held back', file: font, answer: null },
      { name: 'font missing', file: font, answer: (route) => route.fulfill({ status: 404, body: '' }) },
      { name: 'the art around held back', file: around, answer: null },
    ];
    for (const c of cases) {
      const context = await browser.newContext(PHONE);
      try {
        const held = [];
        await context.route(c.file, (route) => (c.answer ? c.answer(route) : held.push(route)));
        const page = await context.newPage();
        await page.goto(base);
        if (!c.answer) {
          // All of the title in but the held file: not whole yet.
          await page.waitForFunction(() => KenoWeb.stats.firstFrame >= 0 && KenoWeb.stats.pending === 1, null,
            { timeout: BACKSTOP_MS });
          // Frames go on being drawn, and none of them counts as whole.
          const frames = await page.evaluate(() => KenoWeb.stats.frames);
          await page.waitForFunction((n) => KenoWeb.stats.frames >= n + 20, frames, { timeout: BACKSTOP_MS });
          assert.equal(await page.evaluate(() => KenoWeb.stats.firstWhole), -1, c.name);
          assert.equal(held.length, 1, c.name);
          await held[0].continue();
        }
        // The first screen shows whole, and the page goes on to fetch the rest.
        await page.waitForFunction(() => KenoWeb.stats.firstWhole >= 0 && KenoWeb.stats.phase >= 2, null,
          { timeout: BACKSTOP_MS });
      } finally {
        await context.close();
      }
    }
  });
});

test('with sound allowed, the sound effects are fetched side by side once the way to the table is in, and the music only once they are in', async () => {
  await served(site, async (base) => {
    const context = await browser.newContext();
    try {
      const held = [], pack = [];
      await context.route('**/assets/sounds/*.mp3', (route) => held.push(route));
      // The table's pictures (fetched once the title is whole) held back.
      await context.route('**/assets/art/*/pack-table.*', (route) => pack.push(route));
      const page = await context.newPage();
      await page.goto(base);
      await page.waitForFunction(() => KenoWeb.stats.firstFrame >= 0);
      const list = await page.evaluate(() => fetch('assets/sounds/sounds.json').then((r) => r.json()));
      // Each by the name the build gave it (its hash in the name).
      const effects = list.sounds.filter((s) => !s.loop).map((s) => builtName(site, 'assets/sounds/' + s.file)).sort();
      // Chromium may hand a held request to the route a second time (the page
      // fetched it once): the files asked for, each once.
      const names = () => [...new Set(held.map((r) => decodeURIComponent(new URL(r.request().url()).pathname).slice(1)))]
        .sort();
      const listed = page.waitForResponse((r) => r.url().endsWith('/assets/sounds/sounds.json'));
      await page.mouse.click(5, 5);  // sound is allowed; the title's music is asked for
      // While a picture of the way to the table is on its way, no sound is
      // asked for, though the list of them is in.
      await listed;
      await page.waitForFunction(() => KenoWeb.stats.phase === 1);
      await page.evaluate(() => new Promise((resolve) => {
        let n = 30;
        const next = () => (--n <= 0 ? resolve() : requestAnimationFrame(next));
        requestAnimationFrame(next);
      }));
      assert.deepEqual(names(), []);
      assert.equal(await page.evaluate(() => KenoWeb.stats.phase), 1);
      await Promise.all(pack.splice(0).map((r) => r.continue()));
      // Then every effect is asked for while none has been answered.
      for (const end = Date.now() + BACKSTOP_MS; names().length < effects.length;) {
        assert.ok(Date.now() < end, 'effects asked for: ' + names().join(' '));
        await new Promise((r) => setTimeout(r, 50));
      }
      // The pictures of the way to the table are in, and still no music.
      await page.waitForFunction(() => KenoWeb.stats.phase >= 2);
      await page.evaluate(() => new Promise((resolve) => {
        let n = 30;
        const next = () => (--n <= 0 ? resolve() : requestAnimationFrame(next));
        requestAnimationFrame(next);
      }));
      assert.deepEqual(names(), effects);
      const effectRoutes = held.splice(0);
      await Promise.all(effectRoutes.map((r) => r.continue()));
      for (const end = Date.now() + BACKSTOP_MS; held.length < 1;) {
        assert.ok(Date.now() < end, 'the music was never asked for');
        await new Promise((r) => setTimeout(r, 50));
      }
      const music = list.sounds.filter((s) => s.loop).map((s) => builtName(site, 'assets/sounds/' + s.file));
      assert.ok(music.includes(names()[0]), names().join(' '));
      await Promise.all(held.map((r) => r.continue()));
    } finally {
      await context.close();
    }
  });
});

test('before the code has arrived the page shows the title in plain HTML, and the canvas takes over once it draws', async () => {
  await served(site, async (base) => {
    const context = await browser.newContext(PHONE);
    try {
      const held = [];
      await context.route('**' + built('keno.js'), (route) => held.push(route));
      const page = await context.newPage();
      await page.goto(base, { waitUntil: 'commit' });  // the page waits for its code, which is held back
      await page.waitForSelector('#splash', { state: 'visible' });
      assert.equal((await page.textContent('#splash h1')).trim(), 'UGMAROK KENO');
      // A contentful paint: the browser painted the page's text.
      await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0);
      for (const end = Date.now() + BACKSTOP_MS; held.length < 1;) {
        assert.ok(Date.now() < end, 'keno.js was never asked for');
        await new Promise((r) => setTimeout(r, 50));
      }
      await held[0].continue();
      await page.waitForFunction(() => window.KenoWeb && KenoWeb.stats.firstFrame >= 0);
      // It goes once a frame has shown it over the canvas; by then it was the
      // page's largest contentful paint (a canvas is none).
      await page.waitForSelector('#splash', { state: 'hidden' });
      const largest = await page.evaluate((backstop) => new Promise((resolve) => {
        setTimeout(() => resolve([]), backstop);  // none at all
        new PerformanceObserver((list) => resolve(list.getEntries().map((e) => e.element && e.element.closest('#splash') !== null)))
          .observe({ type: 'largest-contentful-paint', buffered: true });
      }), BACKSTOP_MS);
      assert.ok(largest.length > 0 && largest.every(Boolean), 'the largest contentful paint is the page\'s own title');
    } finally {
      await context.close();
    }
  });
});
