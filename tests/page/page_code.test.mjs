// The page's own code that needs no browser (runtime/web/storage.js,
// tabs.js and claim.js, the claim's worker), in Node alone: each file runs
// in a context of its own with a local storage, a heap, a clock and timers
// made here, so a case runs in
// microseconds and decides by the page's state, never by the time it took.
//   node --test tests/page/   (KENO_PAGE_SRC: another folder of the page's code)
//
// storage.js, one item per file:
// | behaviour                              | edges                                            |
// |----------------------------------------|--------------------------------------------------|
// | a file's bytes come back as they went  | none; ASCII; UTF-8 of 2, 3 and 4 bytes at each   |
// |                                        | end of their ranges (U+0080, U+07FF, U+0800,     |
// |                                        | U+FFFF, U+10000, U+10FFFF); an emoji             |
// | bytes that are not UTF-8 come back too | a lone continuation byte, C0/C1, F5..FF, a cut   |
// |                                        | sequence at the end and before ASCII, overlong   |
// |                                        | forms, a surrogate's bytes, past U+10FFFF        |
// | the item holds the file's text         | a character a code point (an emoji is one pair); |
// |                                        | a byte that is not UTF-8 is U+DC80 + the byte    |
// | an item of an older build (a character | UTF-8 bytes written one a character read as      |
// | a byte) reads as its bytes             | those bytes; characters that are not such bytes  |
// |                                        | read as their UTF-8                              |
// | no item                                | -1                                               |
// | the storage cannot be read             | -2, the line at the foot says so                 |
// | an item larger than the game reads     | -3 past 1 MiB of characters or of bytes; 1 MiB   |
// |                                        | itself is read                                   |
// | the browser refuses a write            | 0 and the line says so; the next write that      |
// |                                        | works says it again, the line goes 4 s later     |
// | another tab wrote the item since       | 2, the line says so, and nothing more is written |
// |                                        | by this tab, not even other items; the line      |
// |                                        | stays, whatever fails after                      |
// | the line at the foot                   | "again" only after a failed write, gone 4 s      |
// |                                        | after the first write that works; a line about   |
// |                                        | reading stays; a page without it saves the same  |
//
// tabs.js, one tab at a time on the save (without Web Locks):
// | behaviour                               | edges                                           |
// |-----------------------------------------|-------------------------------------------------|
// | no claim, or this tab's own             | held a beat later (read back), started once     |
// | a claim of another tab                  | the card shows, a try a beat                    |
// | a claim that stands still               | taken once this tab has seen the same beat for  |
// |                                         | STALE ms of its own looks, whatever its age     |
// |                                         | (old, new, from a clock set back)               |
// | a claim that beats on                   | never taken                                     |
// | its holder said it left                 | taken at once, on the storage event             |
// | a storage event of another item, or     | nothing                                         |
// | of a holder still there                 |                                                 |
// | two tabs at once                        | the one whose word is read back holds; the      |
// |                                         | other waits                                     |
// | while holding                           | a beat a second renews the word; another tab's  |
// |                                         | word: lost, "elsewhere", no more writes         |
// | the page goes                           | the word says it left; a tab that lost leaves   |
// |                                         | the word to the new holder; a beat under way    |
// |                                         | then, which reads the claim marked left, loses  |
// |                                         | nothing: back, the tab holds and beats          |
// | in IndexedDB                            | the same: none, stale, left (by the record or   |
// |                                         | the holder's word); a holder whose record       |
// |                                         | another took loses; database keno-tabs, store   |
// |                                         | claims, key savedata                            |
// | IndexedDB fails                         | cannot open: local storage instead; a           |
// |                                         | transaction that throws or aborts: a try a beat |
// | a holder's word gone, or another's that | lost at the next beat                           |
// | says it left                            |                                                 |
// | storage events at any moment            | the game starts once                            |
// | the look that takes a still claim       | the one STALE ms after the first that saw the   |
// |                                         | beat, not before; a clock set back, or a new    |
// |                                         | holder with the same beat, counts anew          |
// | what the tab notes of the claim it took | none: {}; left: still 0, left; still: STALE ms  |
// |                                         | or more; a renew after does not change it       |
// | the holder's beats                      | from its worker; from the page where the worker |
// |                                         | fails at once, later, twice (once a beat all    |
// |                                         | the same), while the tab waits (it loses        |
// |                                         | nothing, holds later), or cannot open the       |
// |                                         | storage; from the worker whose storage opens    |
// |                                         | after the tab holds; the worker's errors kept   |
// |                                         | off the page's console                          |
// | the storage fails while holding         | kept, no beat counted, word and record stand    |
// |                                         | still, beats again once it works (worker or     |
// |                                         | page, aborts or throws)                         |
// | a tab claiming in local storage took    | lost, the worker stopped, the record renewed    |
// | the word, the record still the holder's | no more (gone and back from the page cache too) |
// | back from the page cache                | beats again; not when not persisted; lost when  |
// |                                         | another took it; the storage failing: asked     |
// |                                         | again a beat later, then once a beat            |
//
// claim.js alone (its messages in, its answers out):
// | behaviour                               | edges                                           |
// |-----------------------------------------|-------------------------------------------------|
// | a beat every BEAT ms, answered true     | the id before the storage opens, or after       |
// | another's claim                         | false, and no more beats                        |
// | this tab's, marked left as its page went | 'left' (not another's), and no more beats       |
// | pause                                   | no more beats, even with one asked: its answer  |
// |                                         | comes, no other; resume then: once a beat still |
// | the storage fails                       | null, and again a beat later (throws, aborts)   |
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';

const src = process.env.KENO_PAGE_SRC || path.join(path.dirname(fileURLToPath(import.meta.url)), '../../runtime/web');
const code = Object.fromEntries(['storage.js', 'tabs.js', 'claim.js'].map((f) => [f, fs.readFileSync(path.join(src, f), 'utf8')]));
const BEAT = 1000, STALE = 8000, MIB = 1 << 20;
// The cases of items near the 1 MiB limit take some ten seconds in a
// mutation run's code (each step of the loops over a MiB is switched): there
// they run only for a mutant of the reading of an item, where the limit is.
const mutant = process.env.__STRYKER_ACTIVE_MUTANT__;
const nearLimit = !mutant || (() => {
  const c = code['storage.js'];
  return c.slice(c.indexOf('var MAX_ITEM_BYTES'), c.indexOf('function storageWrite')).includes(`("${mutant}")`);
})();

// What tabs share: the browser's local storage, its IndexedDB, the clock
// and the timers (b.now; Date.now() says b.now + b.skew, a clock set back or
// on, which the timers do not follow).
function browser() {
  const b = {
    items: new Map(), records: new Map(), dbs: new Map(), now: 1.7e12, skew: 0, timers: [], nextTimer: 1, broken: false, full: false,
  };
  // A claim found in IndexedDB, where an earlier tab left it.
  b.seed = (rec) => { b.dbs.set('keno-tabs', new Map([['claims', b.records]])); b.records.set('savedata', rec); };
  b.advance = (ms) => {
    const end = b.now + ms;
    for (;;) {
      b.timers.sort((x, y) => x.at - y.at || x.id - y.id);
      const t = b.timers[0];
      if (!t || t.at > end) break;
      b.now = t.at;
      if (t.every) t.at += t.every;
      else b.timers.shift();
      t.fn();
    }
    b.now = end;
  };
  return b;
}

// One tab: the page's code in a context of its own on the browser b.
function tab(b, { idb = false, line: hasLine = true, worker = null } = {}) {
  const listeners = {};
  const line = { hidden: true, textContent: '' };
  const later = (fn, ms, every) => {
    const id = b.nextTimer++;
    b.timers.push({ id, at: b.now + Math.max(0, ms || 0), fn, every: every ? ms : 0 });
    return id;
  };
  const cancel = (id) => { b.timers = b.timers.filter((t) => t.id !== id); };
  const localStorage = {
    getItem(k) { if (b.broken) throw new Error('SecurityError'); return b.items.has(k) ? b.items.get(k) : null; },
    setItem(k, v) { if (b.broken || b.full) throw new Error('QuotaExceededError'); b.items.set(k, String(v)); },
  };
  const heap = new Uint8Array(8 * MIB), sizes = new Map();
  let top = 16;
  const K = { stats: {}, note: { hidden: true }, word: (w) => `<${w}>` };
  const window = {
    localStorage,
    indexedDB: idb ? fakeIndexedDB(b, later) : undefined,
    addEventListener(type, fn) { (listeners[type] ||= []).push(fn); },
  };
  // The claim's worker (claim.js) in a context of its own on the same
  // storage and timers, its messages a timer of 1 ms later each way, all of
  // it stopped once terminated; 'missing' fails to start at once, 'late' two
  // beats later, 'twice' two beats later and again a ms after that (an
  // error the browser had queued before the page stopped it), 'unopened'
  // starts but cannot open the storage, 'slow' opens it three beats late.
  // w.prevented: the errors the page kept from the console.
  const workers = [];
  if (worker) {
    window.Worker = function Worker(file) {
      assert.equal(file, 'claim.js');
      const w = this;
      workers.push(w);
      w.terminated = false;
      w.prevented = 0;
      w.terminate = () => { w.terminated = true; };
      const fail = () => { if (w.onerror) w.onerror({ preventDefault() { w.prevented += 1; } }); };
      if (worker === 'missing' || worker === 'late' || worker === 'twice') {
        later(() => { if (!w.terminated) fail(); }, worker === 'missing' ? 0 : 2 * BEAT);
        if (worker === 'twice') later(fail, 2 * BEAT + 1);
        w.postMessage = () => {};
        return;
      }
      const alive = (fn, ms) => later(() => { if (!w.terminated) fn(); }, ms);
      const ctx = workerContext(b, alive, worker, (m) => alive(() => { if (w.onmessage) w.onmessage({ data: m }); }, 1));
      w.postMessage = (m) => alive(() => ctx.onmessage({ data: m }), 1);
    };
  }
  const context = vm.createContext({
    KenoWeb: K, window, document: { getElementById: (id) => (id === 'saving' && hasLine ? line : null) },
    HEAPU8: heap, HEAP32: new Int32Array(heap.buffer),
    _malloc(n) { const p = top; top += n + 8; sizes.set(p, n); return p; },
    setTimeout: later, clearTimeout: cancel, setInterval: (fn, ms) => later(fn, ms, true), clearInterval: cancel,
    Date: { now: () => b.now + b.skew },
  });
  // A mutant of a mutation run (StrykerJS, whose command runner names it).
  if (mutant) context.__stryker__ = { activeMutant: mutant };
  for (const f of ['storage.js', 'tabs.js']) vm.runInContext(code[f], context, { filename: f });
  return {
    K, line, heap, workers,
    fire(type, e) { for (const fn of listeners[type] || []) fn(e); },
    write(name, bytes) {
      const p = context._malloc(bytes.length);
      heap.set(bytes, p);
      return K.storageWrite(name, p, bytes.length);
    },
    read(name) {
      const out = context._malloc(4);
      const n = K.storageRead(name, out);
      if (n < 0) return n;
      const p = context.HEAP32[out >> 2];
      assert.ok(sizes.get(p) >= n, `${n} bytes read into ${sizes.get(p)}`);
      return Array.from(heap.subarray(p, p + n));
    },
  };
}

// claim.js in a context of its own on the browser b, its timers later(fn,
// ms), its messages to the page post(m); kind 'unopened' or 'slow' as in tab.
function workerContext(b, later, kind, post) {
  const ctx = vm.createContext({
    indexedDB: kind === 'unopened' ? { open: () => { const r = {}; later(() => r.onerror(), 1); return r; } }
      : fakeIndexedDB(b, later, kind === 'slow' ? 3 * BEAT : 1),
    setTimeout: later, clearTimeout: (id) => { b.timers = b.timers.filter((t) => t.id !== id); },
    Date: { now: () => b.now + b.skew }, postMessage: post,
  });
  if (mutant) ctx.__stryker__ = { activeMutant: mutant };
  vm.runInContext(code['claim.js'], ctx, { filename: 'claim.js' });
  return ctx;
}

// IndexedDB as tabs.js uses it: databases by name, their stores by name
// (keno-tabs' claims store is b.records), transactions one at a time, each
// reply a timer of 1 ms later (the opening: opening ms). b.openFails,
// b.txThrows, b.txAborts: the ways it fails.
function fakeIndexedDB(b, later, opening = 1) {
  return {
    open(name) {
      const req = {};
      later(() => {
        if (b.openFails) { req.onerror(); return; }
        const fresh = !b.dbs.has(name);
        if (fresh) b.dbs.set(name, new Map());
        const stores = b.dbs.get(name);
        req.result = {
          createObjectStore(s) { stores.set(s, name === 'keno-tabs' && s === 'claims' ? b.records : new Map()); return {}; },
          transaction(s, mode) {
            if (b.txThrows || !stores.has(s) || mode !== 'readwrite') throw new Error('NotFoundError');
            const tx = {}, puts = [];
            const store = {
              get(key) {
                const r = {};
                later(() => {
                  r.result = stores.get(s).get(key);
                  r.onsuccess();
                  later(() => {
                    if (b.txAborts) { tx.onabort(); return; }
                    for (const [k, v] of puts) stores.get(s).set(k, v);
                    tx.oncomplete();
                  }, 1);
                }, 1);
                return r;
              },
              put(value, key) { puts.push([key, value]); if (!b.txAborts) stores.get(s).set(key, value); },
            };
            tx.objectStore = (n) => { if (n !== s) throw new Error('NotFoundError'); return store; };
            return tx;
          },
        };
        if (fresh && req.onupgradeneeded) req.onupgradeneeded();
        req.onsuccess();
      }, opening);
      return req;
    },
  };
}

const utf8 = (s) => Array.from(Buffer.from(s, 'utf8'));

test('a file of any bytes comes back from its item as it went', () => {
  const cases = [
    [], utf8('credit=100\n'), utf8('caf\u00e9 \u2615 \u4e2d\u6587'),
    utf8('\u0080\u07ff\u0800\uffff'), utf8('\u{10000}\u{10ffff}'), utf8('name=\u{1F600}\u{1F3B2}\n'),
    [0x80], [0xbf, 0x41], [0xc0, 0x80], [0xc1, 0xbf], [0xf5, 0x80, 0x80, 0x80], [0xff, 0xfe],
    [0x41, 0xc3], [0xe2, 0x98], [0xf0, 0x9f, 0x98], [0xc3, 0x41], [0xe2, 0x41, 0x95],
    [0xe0, 0x80, 0x80], [0xe0, 0x9f, 0xbf], [0xf0, 0x80, 0x80, 0x80], [0xf0, 0x8f, 0xbf, 0xbf],
    [0xed, 0xa0, 0x80], [0xed, 0xbf, 0xbf], [0xf4, 0x90, 0x80, 0x80], [0xc2], [0xdf, 0xc0],
    [0x00, 0x7f, 0xc2, 0x80, 0xdf, 0xbf, 0xe0, 0xa0, 0x80, 0xef, 0xbf, 0xbf, 0xf0, 0x90, 0x80, 0x80, 0xf4, 0x8f, 0xbf, 0xbf],
    Array.from({ length: 256 }, (_, i) => i),
    utf8('\u0080'), utf8('x\u0080\u00ff'), [0xfc, 0x80, 0x80, 0x80], [0xf8, 0x88, 0x80, 0x80],
  ];
  const b = browser(), t = tab(b);
  for (const bytes of cases) {
    assert.equal(t.write('savedata.ini', bytes), 1, `write ${bytes}`);
    assert.deepEqual(t.read('savedata.ini'), bytes);
    const again = tab(b);  // another launch reads it as well
    assert.deepEqual(again.read('savedata.ini'), bytes);
  }
});

test('an item holds the file as text: a character a code point, a byte that is not UTF-8 as U+DC80 and up', () => {
  const cases = [
    [utf8('a\u00e9\u2615\u{1F600}\u{10ffff}'), 'a\u00e9\u2615\u{1F600}\u{10ffff}'],
    [utf8('\u0080\u07ff\u0800\uffff\u{10000}\u{10ffff}'), '\u0080\u07ff\u0800\uffff\u{10000}\u{10ffff}'],
    [[0xed, 0xbf, 0xbf], '\udced\udcbf\udcbf'],
    [[0xfc, 0x80, 0x80, 0x80], '\udcfc\udc80\udc80\udc80'],
    [[0x41, 0xff, 0x80, 0xc3], 'A\udcff\udc80\udcc3'],
    [[0xed, 0xa0, 0x80], '\udced\udca0\udc80'],
    [[0xf4, 0x90, 0x80, 0x80], '\udcf4\udc90\udc80\udc80'],
    [[0xe0, 0x9f, 0xbf], '\udce0\udc9f\udcbf'],
    [[0xf0, 0x8f, 0xbf, 0xbf], '\udcf0\udc8f\udcbf\udcbf'],
    [[0xc1, 0xbf], '\udcc1\udcbf'],
  ];
  const b = browser(), t = tab(b);
  for (const [bytes, text] of cases) {
    t.write('f', bytes);
    assert.equal(b.items.get('f'), text, `${bytes}`);
  }
});

test('an item of an older build, a character a byte, reads as its bytes', () => {
  const cases = [
    ['credit=5\n', utf8('credit=5\n')],
    ['caf\u00c3\u00a9', utf8('caf\u00e9')],  // UTF-8 bytes written one a character
    ['\u00f0\u009f\u0098\u0080', utf8('\u{1F600}')],
    ['caf\u00e9', utf8('caf\u00e9')],  // not such bytes: a character of its own
    ['\u00e9\u00c3\u00a9', utf8('\u00e9\u00c3\u00a9')],
    ['\u00ff', utf8('\u00ff')],
    ['\u00c3\u00a9\u2615', utf8('\u00c3\u00a9\u2615')],
  ];
  const b = browser(), t = tab(b);
  for (const [item, bytes] of cases) {
    b.items.set('old', item);
    assert.deepEqual(t.read('old'), bytes, JSON.stringify(item));
  }
});

test('a missing, unreadable or too large item is not read, and the line at the foot says why', () => {
  const cases = [
    // [what the storage holds, broken, what the read gives, the line]
    [null, false, -1, null],
    ['x', true, -2, '<page_saving_unreadable>'],
  ].concat(nearLimit ? [
    ['a'.repeat(MIB + 1), false, -3, '<page_saving_unreadable>'],
    ['\u{1F600}'.repeat(MIB / 4) + 'a', false, -3, '<page_saving_unreadable>'],  // more bytes than characters
    ['\u{1F600}'.repeat(MIB / 4), false, MIB, null],
    ['a'.repeat(MIB), false, MIB, null],
  ] : []);
  for (const [item, broken, want, line] of cases) {
    const b = browser(), t = tab(b);
    if (item !== null) b.items.set('f', item);
    b.broken = broken;
    const got = t.read('f');
    assert.equal(typeof got === 'number' ? got : got.length, want, `${String(item).slice(0, 8)} ${broken}`);
    assert.equal(t.line.hidden, line === null);
    if (line) assert.equal(t.line.textContent, line);
  }
});

test('a refused write says so, and the next that works says saving works again for a while', () => {
  const b = browser(), t = tab(b);
  assert.equal(t.write('f', utf8('a')), 1);
  assert.equal(t.line.hidden, true);  // saving as ever says nothing
  b.full = true;
  assert.equal(t.write('f', utf8('b')), 0);
  assert.equal(t.line.hidden, false);
  assert.equal(t.line.textContent, '<page_saving_failed>');
  assert.equal(b.items.get('f'), 'a');
  b.full = false;
  assert.equal(t.write('f', utf8('c')), 1);
  assert.equal(t.line.textContent, '<page_saving_again>');
  b.advance(1000);
  assert.equal(t.write('f', utf8('c2')), 1);  // the line goes 4 s after the first
  b.advance(2999);
  assert.equal(t.line.hidden, false);
  b.advance(1);
  assert.equal(t.line.hidden, true);
  assert.equal(t.write('f', utf8('d')), 1);
  assert.equal(t.line.hidden, true);
  b.broken = true;
  assert.equal(t.write('f', utf8('e')), 0);
  assert.equal(t.line.textContent, '<page_saving_failed>');
});

test('a tab writes no item another tab wrote since it read it, and then no item at all', () => {
  const cases = [
    // [what this tab did with the item first, what the other tab did]
    ['read', 'write'], ['write', 'write'], ['read nothing', 'write'],
  ];
  for (const [first, other] of cases) {
    const b = browser(), t = tab(b), u = tab(b);
    if (first === 'write') t.write('f', utf8('mine'));
    else t.read('f');
    if (other === 'write') u.write('f', utf8('theirs'));
    assert.equal(t.write('f', utf8('again')), 2, first);
    assert.equal(b.items.get('f'), 'theirs');
    assert.equal(t.line.textContent, '<page_saving_elsewhere>');
    assert.equal(t.write('g', utf8('x')), 2, 'another item after');
    assert.equal(b.items.has('g'), false);
    b.broken = true;
    t.write('f', utf8('y'));
    assert.equal(t.read('f'), -2);
    assert.equal(t.line.textContent, '<page_saving_elsewhere>', 'the line stays');
  }
  // An item this tab read and nobody changed is written; one it never read too.
  const b = browser(), t = tab(b);
  b.items.set('f', 'old');
  t.read('f');
  assert.equal(t.write('f', utf8('new')), 1);
  assert.equal(t.write('f', utf8('newer')), 1);
  assert.equal(t.write('h', utf8('first')), 1);
});

// tabs.js: a tab that asks for the save, and whether and when it started.
function lockTab(b, opts) {
  const t = tab(b, opts);
  t.started = 0;
  t.K.tabLock(() => { t.started += 1; });
  return t;
}
const word = (b) => JSON.parse(b.items.get('keno-holder') || 'null');

test('a tab takes the save when no other holds it, or its holder left, at its first try', () => {
  const cases = [
    // [the claim found, taken at once]
    [null, true],
    [{ id: '', beat: 0 }, true],
    [{ id: 'other', beat: 0, left: true }, true],
    [{ id: 'other', beat: 0 }, false],
  ];
  for (const idb of [false, true]) {
    for (const [rec, taken] of cases) {
      const b = browser();
      const stored = rec && { ...rec, beat: b.now - rec.beat };
      if (stored) (idb ? b.seed(stored) : b.items.set('keno-holder', JSON.stringify(stored)));
      const t = lockTab(b, { idb });
      const what = `${JSON.stringify(rec)} ${idb ? 'IndexedDB' : 'local storage'}`;
      // The first try only: the next is a beat later. In IndexedDB it is
      // decided at once; in local storage a claim is read back a beat later.
      b.advance(BEAT - 1);
      assert.equal(t.K.note.hidden, taken, what);
      assert.equal(t.K.stats.claim.tries, 1, what);
      if (!idb) b.advance(1);
      assert.equal(t.started, taken ? 1 : 0, what);
      assert.equal(t.K.stats.claim.held, taken, what);
      if (taken) {
        assert.equal(word(b).id, t.K.stats.claim.id, what);
        if (idb) assert.equal(b.records.get('savedata').id, t.K.stats.claim.id, what);
      }
    }
  }
});

test('a claim that stands still is taken once this tab has seen it so for STALE ms, whatever its age; one that beats on never', () => {
  const cases = [
    // [the claim's beat (ms before now), it beats on, taken]
    [0, false, true], [1000, false, true], [86400000, false, true],
    [-86400000, false, true],  // a clock set back: its age says nothing
    [0, true, false],
  ];
  for (const idb of [false, true]) {
    for (const [age, beating, taken] of cases) {
      const b = browser();
      const what = `${age} ${beating ? 'beating' : 'still'} ${idb ? 'IndexedDB' : 'local storage'}`;
      const rec = () => ({ id: 'other', beat: b.now - age });
      const put = (r) => (idb ? b.records.set('savedata', r) : b.items.set('keno-holder', JSON.stringify(r)));
      if (idb) b.seed(rec());
      else put(rec());
      if (beating) {
        let beat = b.now - age;
        const renew = () => { beat += BEAT; put({ id: 'other', beat }); b.timers.push({ id: b.nextTimer++, at: b.now + BEAT, fn: renew, every: 0 }); };
        b.timers.push({ id: b.nextTimer++, at: b.now + BEAT, fn: renew, every: 0 });
      }
      const t = lockTab(b, { idb });
      b.advance(STALE - BEAT);
      assert.equal(t.started, 0, `${what}: before STALE`);
      assert.equal(t.K.note.hidden, false, what);
      b.advance(STALE);
      assert.equal(t.started, taken ? 1 : 0, what);
      b.advance(2 * STALE);
      assert.equal(t.started, taken ? 1 : 0, what);
      assert.ok(t.K.stats.claim.tries >= (taken ? 8 : 20), `${what}: tries ${t.K.stats.claim.tries}`);
    }
  }
});

test('in IndexedDB, a claim whose holder said it left in its word is taken', () => {
  const cases = [
    // [the holder's word, taken]
    [{ id: 'other', left: true }, true],
    [{ id: 'other', left: false }, false],
    [{ id: 'someone else', left: true }, false],
  ];
  for (const [w, taken] of cases) {
    const b = browser();
    b.seed({ id: 'other', beat: b.now });
    b.items.set('keno-holder', JSON.stringify({ ...w, beat: b.now }));
    const t = lockTab(b, { idb: true });
    b.advance(BEAT);
    assert.equal(t.started, taken ? 1 : 0, JSON.stringify(w));
  }
});

test('a waiting tab takes the save at once when its holder says it left, and only then', () => {
  for (const idb of [false, true]) {
    const b = browser();
    const first = lockTab(b, { idb });
    b.advance(BEAT);
    assert.equal(first.started, 1);
    const second = lockTab(b, { idb });
    b.advance(BEAT / 2);
    assert.equal(second.K.note.hidden, false);
    const tries = second.K.stats.claim.tries;
    second.fire('storage', { key: 'keno-holder' });  // the holder's beat: still there
    second.fire('storage', { key: 'savedata.ini' });
    b.advance(0);
    assert.equal(second.K.stats.claim.tries, tries, idb ? 'IndexedDB' : 'local storage');
    first.fire('pagehide');
    assert.equal(word(b).left, true);
    second.fire('storage', { key: 'keno-holder' });
    assert.equal(second.K.stats.claim.tries, tries + 1);
    b.advance(idb ? 5 : BEAT);
    assert.equal(second.started, 1, idb ? 'IndexedDB' : 'local storage');
    assert.equal(second.K.note.hidden, false);  // the page hides it as the game starts
  }
});

test('of two tabs that claim at once, the one whose word is read back holds, the other waits', () => {
  const b = browser();
  const a = lockTab(b);
  // A second tab that read no claim either writes its word over a's before
  // a reads its own back.
  b.advance(BEAT / 2);
  const c = tab(b);
  b.items.set('keno-holder', JSON.stringify({ id: 'c', beat: b.now }));
  b.advance(BEAT / 2);
  assert.equal(a.started, 0);
  assert.equal(a.K.note.hidden, false);
  assert.equal(word(b).id, 'c');
  // A tab that finds a claim not yet read back waits as well.
  const d = lockTab(b);
  b.advance(BEAT);
  assert.deepEqual([a.started, d.started], [0, 0]);
  assert.equal(c.K.holdsSave(), true);
});

test('a holder renews its claim every beat, and stops writing once another tab took the save', () => {
  for (const idb of [false, true]) {
    const what = idb ? 'IndexedDB' : 'local storage';
    const b = browser();
    const t = lockTab(b, { idb });
    b.advance(BEAT);
    assert.equal(t.started, 1, what);
    assert.equal(t.write('f', utf8('a')), 1, what);
    b.advance(STALE * 3);
    assert.ok(b.now - word(b).beat <= BEAT, what);
    assert.equal(word(b).left, false, `${what}: the word says the holder is there`);
    if (idb) assert.ok(b.now - b.records.get('savedata').beat <= BEAT, what);
    // Another tab that took it (the holder seemed gone).
    const other = lockTab(b, { idb });
    assert.equal(other.started, 0);
    b.items.set('keno-holder', JSON.stringify({ id: 'thief', beat: b.now }));
    if (idb) b.records.set('savedata', { id: 'thief', beat: b.now });
    assert.equal(t.write('f', utf8('b')), 2, what);
    assert.equal(t.line.textContent, '<page_saving_elsewhere>', what);
    assert.equal(t.K.stats.claim.lost, true, what);
    b.advance(3 * BEAT);
    assert.equal(word(b).id, 'thief', `${what}: the word is left to the new holder`);
    t.fire('pagehide');
    assert.equal(word(b).id, 'thief', `${what}: a tab that lost leaves nothing as it goes`);
    assert.equal(word(b).left, undefined);
  }
});

test('a holder whose IndexedDB record another took loses at its next beat', () => {
  const b = browser();
  const t = lockTab(b, { idb: true });
  b.advance(BEAT);
  b.records.set('savedata', { id: 'thief', beat: b.now });
  b.advance(BEAT);
  assert.equal(t.K.stats.claim.lost, true);
  assert.equal(t.line.textContent, '<page_saving_elsewhere>');
  assert.equal(t.write('f', utf8('x')), 2);
});

test('a holder that goes says so in its word and its record', () => {
  for (const idb of [false, true]) {
    const b = browser();
    const t = lockTab(b, { idb });
    b.advance(BEAT);
    t.fire('pagehide');
    assert.equal(word(b).left, true);
    assert.equal(word(b).id, t.K.stats.claim.id);
    if (idb) assert.equal(b.records.get('savedata').left, true);
  }
});

test('without a tab claim (Web Locks hold the save) every write goes through', () => {
  const b = browser(), t = tab(b);
  b.items.set('keno-holder', JSON.stringify({ id: 'other', beat: b.now }));
  assert.equal(t.K.holdsSave(), true);
  assert.equal(t.write('f', utf8('a')), 1);
});

test('a line about reading stays when a write works; a page without the line saves all the same', () => {
  const b = browser(), t = tab(b);
  b.items.set('f', 'a'.repeat(MIB + 1));
  assert.equal(t.read('f'), -3);
  assert.equal(t.write('g', utf8('x')), 1);
  assert.equal(t.line.textContent, '<page_saving_unreadable>');
  assert.equal(t.line.hidden, false);
  const bare = tab(b, { line: false });
  b.full = true;
  assert.equal(bare.write('f', utf8('x')), 0);
  b.full = false;
  assert.equal(bare.write('f', utf8('y')), 1);
  assert.equal(b.items.get('f'), 'y');
});

test('a tab that starts while another reads its claim back waits for it', () => {
  const b = browser();
  const a = lockTab(b);
  b.advance(BEAT / 2);
  const c = lockTab(b);
  b.advance(BEAT);
  assert.deepEqual([a.started, c.started], [1, 0]);
  assert.equal(c.K.note.hidden, false);
});

test('IndexedDB that fails: the tab claims in local storage instead, or tries again a beat later', () => {
  const cases = [
    // [how it fails, started at once (in local storage)]
    ['openFails', true], ['txThrows', false], ['txAborts', false],
  ];
  for (const [how, fallback] of cases) {
    const b = browser();
    b[how] = true;
    const t = lockTab(b, { idb: true });
    b.advance(BEAT + 10);
    assert.equal(t.started, fallback ? 1 : 0, how);
    if (!fallback) {
      assert.equal(t.K.note.hidden, false, how);
      assert.ok(t.K.stats.claim.tries >= 2, `${how}: tries ${t.K.stats.claim.tries}`);
      b[how] = false;
      b.advance(BEAT + 10);
      assert.equal(t.started, 1, `${how}, then working`);
    }
  }
});

test('a holder whose word is gone, or says another left, loses the save at its next beat', () => {
  const cases = [
    // [what the word becomes]
    [null], [{ id: 'other', left: true }],
  ];
  for (const [w] of cases) {
    const b = browser();
    const t = lockTab(b);
    b.advance(BEAT);
    assert.equal(t.started, 1);
    if (w) b.items.set('keno-holder', JSON.stringify({ ...w, beat: b.now }));
    else b.items.delete('keno-holder');
    b.advance(BEAT);
    assert.equal(t.K.stats.claim.lost, true, JSON.stringify(w));
    assert.equal(t.line.textContent, '<page_saving_elsewhere>', JSON.stringify(w));
  }
});

test('the game starts once, whatever storage events come while a tab claims or holds', () => {
  const left = (b, id) => b.items.set('keno-holder', JSON.stringify({ id, beat: b.now, left: true }));
  const cases = [
    // [what is stored, when the event comes (ms after the start)]
    ['a claim of a tab gone', 1],  // IndexedDB open, the first try's answer not yet in
    ['a fresh claim', BEAT + 3],  // the retry asked, its answer not yet in
  ];
  for (const [what, at] of cases) {
    const b = browser();
    b.seed({ id: 'other', beat: b.now });
    if (what === 'a claim of a tab gone') left(b, 'other');
    const t = lockTab(b, { idb: true });
    b.advance(at);
    left(b, 'other');
    t.fire('storage', { key: 'keno-holder' });
    b.advance(BEAT + 10);
    assert.equal(t.started, 1, what);
    left(b, 'someone');
    t.fire('storage', { key: 'keno-holder' });
    b.advance(BEAT + 10);
    assert.equal(t.started, 1, `${what}: while holding`);
  }
  // Taken on the event; an event after, while holding, takes nothing again.
  for (const idb of [false, true]) {
    const b = browser();
    const first = lockTab(b, { idb });
    b.advance(BEAT + 10);
    const t = lockTab(b, { idb });
    b.advance(BEAT / 2);
    first.fire('pagehide');
    t.fire('storage', { key: 'savedata.ini' });
    assert.equal(t.K.stats.claim.tries, 1, 'an event of another item');
    t.fire('storage', { key: 'keno-holder' });
    b.advance(BEAT + 10);
    assert.equal(t.started, 1);
    left(b, 'someone');
    t.fire('storage', { key: 'keno-holder' });
    b.advance(BEAT + 10);
    assert.equal(t.started, 1, idb ? 'IndexedDB' : 'local storage');
  }
});

// The holder's beats from its worker (claim.js), and from the page's own
// thread where the worker cannot start, before the storage has opened or
// after the tab holds; the worker paused as the page goes and resumed when
// it comes back from the browser's page cache.
test('a holder beats from its worker, or from the page where the worker cannot start', () => {
  for (const worker of ['works', 'missing', 'late']) {
    const b = browser();
    const t = lockTab(b, { idb: true, worker });
    b.advance(BEAT);
    assert.equal(t.started, 1, worker);
    const before = t.K.stats.claim.beats;
    b.advance(STALE * 3);
    assert.ok(b.now - b.records.get('savedata').beat <= 2 * BEAT, `${worker}: the record beats on`);
    assert.ok(t.K.stats.claim.beats - before >= 20, `${worker}: ${t.K.stats.claim.beats - before} beats`);
    assert.equal(t.workers[0].terminated, worker !== 'works', worker);
    assert.ok(b.now - word(b).beat <= 2 * BEAT, `${worker}: the word beats on`);
    // A record another tab took: the holder loses at its next beat.
    b.records.set('savedata', { id: 'thief', beat: b.now });
    b.advance(2 * BEAT);
    assert.equal(t.K.stats.claim.lost, true, worker);
    assert.equal(t.write('f', utf8('x')), 2, worker);
    assert.equal(t.workers[0].terminated, true, `${worker}: a lost tab's worker is stopped`);
    assert.deepEqual(b.records.get('savedata'), { id: 'thief', beat: b.now - 2 * BEAT }, `${worker}: the thief's record stays`);
  }
});

test('a beat in flight as the page goes, which finds the claim marked left by the page itself, loses nothing', () => {
  // The page goes at every moment of a beat, a millisecond apart: before it
  // is asked, while its transaction runs, as it is answered (a beat falls
  // each BEAT ms, its transaction 2 ms long). Back from the page cache, the
  // tab still holds the save and beats again.
  const moments = [...Array(16).keys()].flatMap((ms) => [ms, BEAT - 4 + ms]);
  const lostAt = [];
  for (const at of moments) {
    const b = browser();
    const t = lockTab(b, { idb: true, worker: 'works' });
    b.advance(2 * BEAT + at);
    t.fire('pagehide');
    b.advance(STALE);
    t.fire('pageshow', { persisted: true });
    b.advance(STALE);
    const rec = b.records.get('savedata');
    if (t.K.stats.claim.lost || rec.left || b.now - rec.beat > 2 * BEAT) lostAt.push(at);
  }
  assert.deepEqual(lostAt, []);
  // While it is gone, its word says it left (a waiting tab takes the save at
  // once) whatever a beat under way found, and no beat is counted: with the
  // worker's beats or the page's own.
  const unsaid = [];
  for (const [worker, at] of moments.flatMap((at) => [['works', at], [null, at]])) {
    const b = browser();
    const t = lockTab(b, { idb: true, worker });
    b.advance(2 * BEAT + at);
    const beats = t.K.stats.claim.beats;
    t.fire('pagehide');
    b.advance(STALE);
    if (!word(b).left || t.K.stats.claim.beats !== beats) unsaid.push(`${worker || 'no worker'} ${at}`);
  }
  assert.deepEqual(unsaid, []);
  // Gone between two beats, the claim stays marked left: no beat renews it
  // while the page is away, from the worker or the page.
  for (const worker of ['works', null]) {
    const b = browser();
    const t = lockTab(b, { idb: true, worker });
    b.advance(2 * BEAT + BEAT / 2);
    t.fire('pagehide');
    b.advance(STALE);
    assert.equal(b.records.get('savedata').left, true, worker || 'no worker');
  }
});

test('the worker of a holder stops as the page goes, and beats again when it comes back from the page cache', () => {
  const cases = [
    // [the pageshow event, whether the claim beats again]
    [{ persisted: true }, true],
    [{ persisted: false }, false],
  ];
  for (const [shown, beats] of cases) {
    const b = browser();
    const t = lockTab(b, { idb: true, worker: 'works' });
    b.advance(BEAT);
    t.fire('pagehide');
    b.advance(STALE);
    assert.equal(b.records.get('savedata').left, true, 'the record says it left, and the worker leaves it so');
    assert.equal(word(b).left, true);
    t.fire('pageshow', shown);
    b.advance(STALE);
    const rec = b.records.get('savedata');
    assert.equal(!rec.left && b.now - rec.beat <= 2 * BEAT, beats, JSON.stringify(shown));
    assert.equal(t.K.stats.claim.lost, false);
  }
  // Back, but another tab holds it meanwhile: lost, and its worker stopped.
  const b = browser();
  const t = lockTab(b, { idb: true, worker: 'works' });
  b.advance(BEAT);
  t.fire('pagehide');
  b.records.set('savedata', { id: 'next', beat: b.now });
  b.items.set('keno-holder', JSON.stringify({ id: 'next', beat: b.now }));
  t.fire('pageshow', { persisted: true });
  b.advance(2 * BEAT);
  assert.equal(t.K.stats.claim.lost, true);
  assert.equal(t.workers[0].terminated, true);
  assert.equal(b.records.get('savedata').id, 'next');
});

// A worker that cannot open the storage says so; the page beats itself.
test('a holder whose worker cannot open the storage beats from the page', () => {
  const b = browser();
  const t = lockTab(b, { idb: true, worker: 'unopened' });
  b.advance(STALE * 2);
  assert.equal(t.started, 1);
  assert.ok(b.now - b.records.get('savedata').beat <= 2 * BEAT);
  assert.equal(t.workers[0].terminated, true);
});

test('the claim is kept where every version of the page looks: database keno-tabs, store claims, key savedata', () => {
  const b = browser();
  b.seed({ id: 'other', beat: b.now });
  const t = lockTab(b, { idb: true });
  b.advance(BEAT - 1);
  assert.equal(t.started, 0);
  assert.equal(t.K.note.hidden, false);
  assert.deepEqual([...b.dbs.keys()], ['keno-tabs']);
  assert.deepEqual([...b.dbs.get('keno-tabs').keys()], ['claims']);
  const fresh = browser(), u = lockTab(fresh, { idb: true });
  fresh.advance(5);
  assert.equal(u.started, 1);
  assert.deepEqual([...fresh.dbs.keys()], ['keno-tabs']);
  assert.deepEqual([...fresh.dbs.get('keno-tabs').keys()], ['claims']);
  assert.deepEqual([...fresh.records.keys()], ['savedata']);
  u.fire('pagehide');
  assert.equal(fresh.records.get('savedata').left, true);
});

// Where and when a waiting tab looks: the look STALE ms after the first one
// that saw the beat takes it, not before; a clock set back while it looks
// starts the count again (it does not wait for the clock to catch up); a new
// holder with the same beat is a new claim, seen from its own first look.
test('a still claim is taken at the look STALE ms after the first that saw it; a clock set back or a new holder starts the count again', () => {
  const cases = [
    // [what happens 4 beats after the start, started (ms after the start; the word read back a beat after)]
    ['nothing', STALE + BEAT],
    ['the clock set back a day', 4 * BEAT + STALE + BEAT],
    ['another holder, the same beat', 4 * BEAT + STALE + BEAT],
  ];
  for (const [what, at] of cases) {
    const b = browser(), beat = b.now - 5000;
    b.items.set('keno-holder', JSON.stringify({ id: 'other', beat }));
    const t = lockTab(b);
    b.advance(4 * BEAT - 1);
    if (what === 'the clock set back a day') b.skew = -86400000;
    if (what === 'another holder, the same beat') b.items.set('keno-holder', JSON.stringify({ id: 'next', beat }));
    const from = b.now - (4 * BEAT - 1);
    b.advance(at - (4 * BEAT - 1) - 1);
    assert.equal(t.started, 0, `${what}: a ms before`);
    b.advance(1);
    assert.equal(t.started, 1, what);
    assert.equal(b.now - from, at, what);
  }
});

test('a tab notes what the IndexedDB claim it took was: how long it saw it stand still, and whether its holder left', () => {
  const cases = [
    // [the record found, the note]
    [null, {}],
    [{ id: 'other', beat: 0, left: true }, { still: 0, left: true }],
    [{ id: 'other', beat: 0 }, 'still'],
  ];
  for (const [rec, note] of cases) {
    const b = browser();
    if (rec) b.seed(rec);
    const t = lockTab(b, { idb: true });
    b.advance(STALE + 2 * BEAT);
    assert.equal(t.started, 1, JSON.stringify(rec));
    const took = t.K.stats.claim.took;
    if (note === 'still') {
      assert.equal(took.left, false);
      assert.ok(took.still >= STALE && took.still < STALE + BEAT, JSON.stringify(took));
    } else {
      assert.deepEqual({ ...took }, note, JSON.stringify(rec));
    }
  }
});

// The holder's worker, and the page's own beats: what each way of failing
// leaves. A worker that fails while its tab waits, or fails twice; a worker
// whose storage opens late; the storage failing a few beats; a tab
// claiming in local storage (its IndexedDB would not open) that took the
// word while the holder's record is still its own.
test('a tab whose worker fails while it waits, or twice while it holds, beats once a beat from the page', () => {
  const cases = [
    // [the worker, the tab waits for another while it fails]
    ['late', true], ['twice', true], ['twice', false],
  ];
  for (const [worker, waits] of cases) {
    const b = browser();
    const holder = waits && lockTab(b, { idb: true });
    b.advance(BEAT);
    const t = lockTab(b, { idb: true, worker });
    b.advance(4 * BEAT);
    assert.equal(t.workers[0].terminated, true, worker);
    assert.equal(t.workers[0].prevented, worker === 'twice' ? 2 : 1, `${worker}: its errors are not the page's`);
    assert.equal(t.K.stats.claim.lost, false, `${worker}: a waiting tab loses nothing`);
    if (waits) {
      holder.fire('pagehide');
      t.fire('storage', { key: 'keno-holder' });
      b.advance(10);
    }
    assert.equal(t.started, 1, worker);
    const before = t.K.stats.claim.beats;
    b.advance(10 * BEAT);
    assert.equal(t.K.stats.claim.beats - before, 10, `${worker}: one beat a BEAT`);
    assert.equal(t.K.stats.claim.lost, false, worker);
    assert.ok(b.now - b.records.get('savedata').beat <= BEAT, worker);
  }
});

test('a holder whose worker opens the storage after it holds beats from its worker', () => {
  const b = browser();
  const t = lockTab(b, { idb: true, worker: 'slow' });
  b.advance(BEAT);
  assert.equal(t.started, 1);
  b.advance(STALE);
  assert.equal(t.workers[0].terminated, false);
  assert.ok(t.K.stats.claim.beats >= 5, `${t.K.stats.claim.beats} beats`);
  assert.ok(b.now - b.records.get('savedata').beat <= 2 * BEAT);
});

test('a holder whose storage fails a few beats keeps the claim, counts no beat, and beats again once it works', () => {
  const cases = [
    // [the worker, how the storage fails]
    ['works', 'txAborts'], ['works', 'txThrows'], ['missing', 'txAborts'], ['missing', 'txThrows'],
  ];
  for (const [worker, how] of cases) {
    const what = `${worker} ${how}`;
    const b = browser();
    const t = lockTab(b, { idb: true, worker });
    b.advance(2 * BEAT);
    const beats = t.K.stats.claim.beats;
    b[how] = true;
    b.advance(10);
    const word0 = word(b).beat, rec0 = b.records.get('savedata').beat;
    b.advance(3 * BEAT);
    assert.equal(t.K.stats.claim.beats, beats, `${what}: no beat counted`);
    assert.deepEqual([word(b).beat, b.records.get('savedata').beat], [word0, rec0], `${what}: nothing renewed`);
    b[how] = false;
    b.advance(3 * BEAT);
    assert.equal(t.K.stats.claim.lost, false, what);
    assert.ok(t.K.stats.claim.beats >= beats + 2, `${what}: beats again`);
    assert.ok(b.now - b.records.get('savedata').beat <= BEAT + 10, what);
    assert.ok(b.now - word(b).beat <= BEAT + 10, what);
  }
});

test('a holder whose word a tab claiming in local storage took loses, and its record is renewed no more', () => {
  for (const worker of ['works', 'missing']) {
    const b = browser();
    const t = lockTab(b, { idb: true, worker });
    b.advance(2 * BEAT);
    b.items.set('keno-holder', JSON.stringify({ id: 'thief', beat: b.now }));
    b.advance(2 * BEAT);
    assert.equal(t.K.stats.claim.lost, true, worker);
    assert.equal(t.workers[0].terminated, true, worker);
    const rec = b.records.get('savedata');
    b.advance(STALE);
    t.fire('pagehide');
    t.fire('pageshow', { persisted: true });
    b.advance(2 * BEAT);
    assert.deepEqual(b.records.get('savedata'), rec, `${worker}: the record stands still, the page gone and back too`);
    assert.equal(word(b).id, 'thief', worker);
  }
});

test('back from the page cache while the storage fails, the holder beats again once it works', () => {
  for (const worker of ['works', 'missing']) {
    const b = browser();
    const t = lockTab(b, { idb: true, worker });
    b.advance(BEAT);
    t.fire('pagehide');
    b.advance(BEAT);
    b.txAborts = true;
    t.fire('pageshow', { persisted: true });
    b.advance(2 * BEAT);
    b.txAborts = false;
    b.advance(3 * BEAT);
    const rec = b.records.get('savedata');
    assert.equal(t.K.stats.claim.lost, false, worker);
    assert.ok(!rec.left && b.now - rec.beat <= 2 * BEAT, `${worker}: ${JSON.stringify(rec)}`);
    const beats = t.K.stats.claim.beats;
    b.advance(10 * BEAT);
    assert.ok(Math.abs(t.K.stats.claim.beats - beats - 10) <= 1, `${worker}: ${t.K.stats.claim.beats - beats} beats in 10 s`);
  }
});

// claim.js alone: its messages in, its answers out, on the storage b.
function claimWorker(b, kind) {
  const posted = [];
  const ctx = workerContext(b, (fn, ms) => {
    const id = b.nextTimer++;
    b.timers.push({ id, at: b.now + Math.max(0, ms || 0), fn, every: 0 });
    return id;
  }, kind, (m) => posted.push(m));
  return { posted, send: (m) => ctx.onmessage({ data: m }) };
}

test('the claim worker answers a beat each BEAT ms, whatever order its messages come in, and stops when the claim is another\'s', () => {
  // A beat's transaction takes 2 ms: one asked at T is answered at T + 2,
  // and the next is asked BEAT ms after that answer.
  const cases = [
    // [name, the record, the kind, steps: ms to wait, a message or a change of the storage, the answers]
    ['held', 'me', 'works', [[5 * BEAT + 100]], [true, true, true, true, true]],
    ['another\'s', 'other', 'works', [[5 * BEAT + 10]], [false]],
    ['left by this tab', 'me left', 'works', [[5 * BEAT + 10]], ['left']],
    ['its storage opens after the id', 'me', 'slow', [[5 * BEAT + 10]], [true, true]],
    ['paused', 'me', 'works', [[BEAT + 10], ['pause'], [5 * BEAT]], [true]],
    ['paused with a beat asked', 'me', 'works', [[BEAT + 2], ['pause'], [5 * BEAT]], [true]],
    ['paused and resumed with a beat asked', 'me', 'works', [[BEAT + 2], ['pause'], ['resume'], [5 * BEAT - 2]], [true, true, true, true, true]],
    ['transactions throw', 'me', 'works', [[BEAT + 10], ['txThrows'], [2 * BEAT], ['works'], [2 * BEAT + 100]], [true, null, null, true, true]],
    ['transactions abort', 'me', 'works', [[BEAT + 10], ['txAborts'], [2 * BEAT], ['works'], [2 * BEAT + 100]], [true, null, null, true, true]],
    // The storage open long before the page sends the claim's id: no beat till then.
    ['the id after the storage opened', 'me', 'works', [[3 * BEAT], ['id'], [BEAT + 10]], [true]],
  ];
  for (const [name, rec, kind, steps, answers] of cases) {
    const b = browser();
    b.seed(rec === 'me left' ? { id: 'me', beat: 0, left: true } : { id: rec.split(' ')[0], beat: 0 });
    const w = claimWorker(b, kind);
    const sendId = () => w.send({ id: 'me', every: BEAT });
    if (!steps.some(([step]) => step === 'id')) sendId();
    for (const [step] of steps) {
      if (step === 'id') sendId();
      else if (typeof step === 'number') b.advance(step);
      else if (step === 'txThrows' || step === 'txAborts') b[step] = true;
      else if (step === 'works') b.txThrows = b.txAborts = false;
      else w.send(step);
    }
    assert.deepEqual(w.posted, answers, name);
  }
});
