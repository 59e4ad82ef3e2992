// The browser build for a player without a mouse or without sight: a whole
// game played with the keyboard alone, its words read back from Chromium's
// accessibility tree (the hidden mirror of the room and the polite live
// region), and the device's reduced motion reaching the game.
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, shared, BACKSTOP_MS } from './browser.mjs';
import { serve } from './serve.mjs';

// This run's share of the tests below (tests/web/run.sh runs several side by side).
const { test, before, after } = shared();

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.KENO_WEB_DIR || path.join(here, '../../build/web');
let server, browser, base;

before(async () => {
  server = await serve(site);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch(['--force-renderer-accessibility']);
});

after(async () => {
  await browser?.close();
  server?.close();
});

const SAVE = '[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=20\n';

async function open(options = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(e.message));
  await page.goto(base + 'manifest.webmanifest');
  await page.evaluate((s) => { localStorage.clear(); localStorage.setItem('savedata.ini', s); }, SAVE);
  await page.goto(base);
  await page.waitForFunction(() => document.getElementById('keno-said') && Module._keno_steps() > 2);
  return { context, page, cdp: await context.newCDPSession(page) };
}

// The accessibility tree as Chromium gives it to a screen reader: the text
// under the node of each role, by role ("status" the live region).
async function heard(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const textUnder = (n) => (n.role?.value === 'StaticText' ? [n.name?.value || '']
    : (n.childIds || []).flatMap((id) => (byId.has(id) ? textUnder(byId.get(id)) : [])));
  const out = { status: '', paragraphs: [], live: '', regions: [], described: null };
  for (const n of nodes) {
    if (n.ignored) continue;
    if (n.role?.value === 'region') out.regions.push(n.name?.value || '');
    // The canvas: described by the line of what has the focus.
    if (n.role?.value === 'application') out.described = n.description?.value ?? '';
    if (n.role?.value === 'status') {
      out.status = textUnder(n).join('');
      out.live = (n.properties || []).find((p) => p.name === 'live')?.value?.value || '';
    }
    if (n.role?.value === 'paragraph') out.paragraphs.push(textUnder(n).join(''));
  }
  return out;
}

// A key, then two steps of the game.
async function key(page, name, times = 1) {
  for (let i = 0; i < times; ++i) {
    await page.keyboard.press(name);
    await page.evaluate(() => new Promise((resolve) => {
      const start = Module._keno_steps();
      const next = () => (Module._keno_steps() >= start + 2 ? resolve() : requestAnimationFrame(next));
      requestAnimationFrame(next);
    }));
  }
}

async function until(cdp, what, ok, ms = BACKSTOP_MS) {
  const end = Date.now() + ms;
  for (;;) {
    const h = await heard(cdp);
    if (ok(h)) return h;
    if (Date.now() > end) assert.fail(`never heard ${what}: ${JSON.stringify(h)}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

test('a whole game with the keyboard alone, heard through the accessibility tree', async () => {
  const { context, page, cdp } = await open();
  try {
    let h = await until(cdp, 'the title screen', (x) => x.paragraphs.includes('Title screen'));
    assert.ok(h.paragraphs.includes('Credit $20'), JSON.stringify(h.paragraphs));
    assert.ok(h.regions.includes('Keno'), JSON.stringify(h.regions));
    await key(page, 'Tab');
    h = await until(cdp, 'PLAY', (x) => x.paragraphs.includes('PLAY'));
    assert.equal(h.described, 'PLAY');
    await key(page, 'Enter');
    await until(cdp, 'the statistics', (x) => x.paragraphs.includes('Statistics'));
    await key(page, 'Tab', 2);
    await until(cdp, 'GO', (x) => x.paragraphs.includes('GO'));
    await key(page, 'Enter');
    await until(cdp, 'the table', (x) => x.paragraphs.includes('Keno table') && x.paragraphs.includes('Bet 0 coins'));
    await key(page, 'Tab', 2);
    await key(page, 'Enter');  // BET ONE
    await key(page, 'Tab', 5);
    await key(page, 'Enter');  // spot 1
    await key(page, 'ArrowRight');
    await key(page, ' ');  // spot 2, with Space
    h = await until(cdp, 'spot 2 marked', (x) => x.paragraphs.includes('spot 2, marked'));
    assert.ok(h.paragraphs.includes('Bet 1 coin'), JSON.stringify(h.paragraphs));
    await page.$eval('#keno-say-draws', (box) => { box.checked = true; });  // the player asks for the numbers
    await key(page, 'Shift+Tab', 7);
    await until(cdp, 'START', (x) => x.paragraphs.includes('START'));
    await key(page, 'Enter');
    // Numbers drawn between two looks at the game are said together, each
    // apart: the game's clock run on a second at once, in the task of the look.
    const together = await page.evaluate(() => {
      for (let i = 0; i < 20; ++i) Module._keno_frame(0.05);
      KenoA11y.tick();
      return document.getElementById('keno-said').textContent;
    });
    assert.match(together, /^\d+(, hit)?(\. \d+(, hit)?)+$/);
    const said = new Set();
    h = await until(cdp, 'the result', (x) => {
      if (x.status) said.add(x.status);
      return /\d+ of 2 hit, (eggs ×[48], )?(won \d+ coins?|no win)$/.test(x.status);
    });
    assert.equal(h.live, 'polite');
    // Said once, it stays said: a look at the game that finds nothing new
    // leaves the live region as it was.
    await page.evaluate(() => KenoA11y.tick());
    assert.equal((await heard(cdp)).status, h.status);
    const numbers = [...said].filter((s) => /^\d+(, hit)?(\. \d+(, hit)?)*$/.test(s));
    assert.ok(numbers.length >= 3, `drawn numbers heard: ${[...said].join(' | ')}`);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('the device\'s reduced motion calms the game, and its change is followed', async () => {
  const { context, page } = await open({ reducedMotion: 'reduce' });
  try {
    await page.waitForFunction(() => Module._keno_motion_reduced() === 1);
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    await page.waitForFunction(() => Module._keno_motion_reduced() === 0);
  } finally {
    await context.close();
  }
});
