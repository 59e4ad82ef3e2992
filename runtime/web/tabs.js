// One tab at a time on the save.
(function (K) {
  'use strict';

  // One tab at a time where the browser has no Web Locks (plain http on a
  // network address): a tab's claim on the save is a record in the
  // browser's storage, the holder's id and a heartbeat it renews every BEAT
  // ms while it runs. A new tab waits while the claim of another beats on,
  // and takes it only when it has seen no new beat on it for STALE ms, or
  // its holder said it left (a word it leaves as the page goes). The claim is
  // taken in one IndexedDB transaction, which reads what is stored and
  // writes over it only if it may, so of two tabs that claim at once one
  // wins; without IndexedDB a tab writes its claim into local storage and
  // holds only if it reads its own back a beat later. The holder's id is
  // also kept in local storage (WORD), which every write reads first
  // (holdsSave): a tab whose claim another took writes nothing more. The
  // holder's beats come from a worker (claim.js) where it can start one, so
  // that a long task on the page's thread does not stop them.
  var BEAT = 1000, STALE = 8000, WORD = 'keno-holder';
  var claim = { id: '', held: false, lost: false, tries: 0, beats: 0, took: null };
  K.stats.claim = claim;

  function readWord() {
    try { return JSON.parse(window.localStorage.getItem(WORD) || 'null'); } catch (e) { return null; }
  }
  function writeWord(left) {
    try {
      window.localStorage.setItem(WORD, JSON.stringify({ id: claim.id, beat: Date.now(), left: left }));
    } catch (e) { /* a storage that refuses this saves nothing either */ }
  }
  // May a tab claim over this record? Yes when there is none, it is this
  // tab's, its holder left, or it has stood still: this tab has seen the
  // same beat on it for STALE ms of its own looks. (Not its age by the
  // clock: a busy tab may read a record late, when a fresh beat looks old,
  // and a clock set back makes an old one look new.)
  var seen = null;  // the other claim as last seen: holder, beat, since when
  function free(rec, word) {
    if (!rec || !rec.id || rec.id === claim.id) return true;
    if (rec.left || (word && word.id === rec.id && word.left)) return true;
    var now = Date.now();
    if (!seen || seen.id !== rec.id || seen.beat !== rec.beat || now < seen.since) {
      seen = { id: rec.id, beat: rec.beat, since: now };
      return false;
    }
    return now - seen.since >= STALE;
  }

  // The claim in IndexedDB: take(cb) calls cb(true) when this tab holds the
  // save, cb(false) when another does; renew(cb) likewise, for a holder.
  function idbClaims(db) {
    function change(mayTake, cb, taking) {
      var won = false, tx;
      try { tx = db.transaction('claims', 'readwrite'); } catch (e) { cb(null); return; }
      var store = tx.objectStore('claims');
      var get = store.get('savedata');
      get.onsuccess = function () {
        if (mayTake(get.result)) {
          won = true;
          // What was there, for a look at why this tab took it.
          if (taking) claim.took = get.result ? { still: seen ? Date.now() - seen.since : 0, left: !!get.result.left } : {};
          store.put({ id: claim.id, beat: Date.now() }, 'savedata');
        }
      };
      tx.oncomplete = function () { cb(won); };
      tx.onabort = tx.onerror = function () { cb(null); };
    }
    return {
      idb: true,
      take: function (cb) { change(function (rec) { return free(rec, readWord()); }, cb, true); },
      renew: function (cb) { change(function (rec) { return !!rec && rec.id === claim.id; }, cb); },
      leave: function () {
        try { db.transaction('claims', 'readwrite').objectStore('claims').put({ id: claim.id, beat: 0, left: true }, 'savedata'); } catch (e) { /* going anyway */ }
      },
    };
  }

  // The claim in local storage alone, read back a beat after it is written.
  function wordClaims() {
    return {
      take: function (cb) {
        if (!free(readWord(), null)) { cb(false); return; }
        writeWord(false);
        setTimeout(function () {
          var w = readWord();
          cb(!!w && w.id === claim.id);
        }, BEAT);
      },
      renew: function (cb) {
        var w = readWord();
        if (!w || w.id !== claim.id) { cb(false); return; }
        writeWord(false);
        cb(true);
      },
      leave: function () {},
    };
  }

  function openClaims(cb) {
    var req;
    try { req = window.indexedDB && window.indexedDB.open('keno-tabs', 1); } catch (e) { req = null; }
    if (!req) { cb(wordClaims()); return; }
    req.onupgradeneeded = function () { req.result.createObjectStore('claims'); };
    req.onsuccess = function () { cb(idbClaims(req.result)); };
    req.onerror = req.onblocked = function () { cb(wordClaims()); };
  }

  // False once another tab has taken the save from this one; it then says
  // so and writes nothing more.
  function holdsSave() {
    if (!claim.held) return true;  // Web Locks hold it for the page's life
    if (!claim.lost) {
      var w = readWord();
      if (w && w.id !== claim.id && !w.left) claim.lost = true;
    }
    if (claim.lost) K.saving('elsewhere');
    return !claim.lost;
  }

  function tabLock(onHeld) {
    claim.id = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
    // The worker starts now, while this thread waits on the storage, so that
    // it is running before the game starts (its start may need this thread).
    // Its answers and its failing are heard from the start (a worker whose
    // file is missing fails before the storage has opened, or after).
    var worker = null, held = false, onBeat = null, onGone = null;
    function workerGone() {
      if (worker) worker.terminate();
      worker = null;
      if (onGone) onGone();
    }
    if (window.Worker && window.indexedDB) {
      try { worker = new window.Worker('claim.js'); } catch (e) { worker = null; }
    }
    if (worker) {
      worker.onmessage = function (e) {
        if (e.data === 'unopened') workerGone();
        // A beat under way as the page went read the claim the page had
        // just marked left: still this tab's, not lost (its page comes back
        // from the page cache, or not at all).
        else if (e.data === 'left') return;
        else if (onBeat) onBeat(e.data);
      };
      worker.onerror = function (e) {
        if (e && e.preventDefault) e.preventDefault();
        workerGone();
      };
    }
    openClaims(function (claims) {
      var timer = 0, beating = 0, waiting = false;
      var away = false;  // from pagehide until the page is back
      function lose() {
        claim.lost = true;
        clearInterval(beating);
        if (worker) worker.terminate();
        worker = null;
        K.saving('elsewhere');
      }
      function renewed(ok) {
        if (away) return;  // a renew under way as the page went
        if (ok) claim.beats += 1;
        if (ok === false) lose();
        else if (ok && holdsSave()) writeWord(false);
      }
      // The beats on this thread, where no worker can be had.
      function beatHere() {
        if (worker) worker.terminate();
        worker = null;
        if (claim.lost || beating) return;
        beating = setInterval(function () {
          if (away) return;  // gone: the claim says it left
          if (!holdsSave()) { lose(); return; }
          claims.renew(renewed);
        }, BEAT);
      }
      if (!claims.idb) workerGone();
      // A worker that cannot start (its file not to be had) or cannot open
      // the storage: the beats come from this thread.
      onGone = function () { if (held) beatHere(); };
      onBeat = function (ok) {
        // Not held yet; or gone, where a beat answered then says nothing
        // (the word says the tab left, for a waiting tab to take at once).
        if (!held || away) return;
        if (!holdsSave()) { lose(); return; }
        renewed(ok);
      };
      function hold() {
        claim.held = held = true;
        writeWord(false);
        if (worker) worker.postMessage({ id: claim.id, every: BEAT });
        else beatHere();
        window.addEventListener('pagehide', function () {
          if (claim.lost) return;
          away = true;
          if (worker) worker.postMessage('pause');
          writeWord(true);
          claims.leave();
        });
        // Back from the browser's page cache: the claim is this tab's again
        // unless another took it meanwhile. A storage that fails to say
        // (null) is asked again a beat later, the worker paused till then.
        function back() {
          if (claim.lost) return;
          away = false;
          claims.renew(function (ok) {
            renewed(ok);
            if (ok === null) setTimeout(back, BEAT);
            else if (ok && worker) worker.postMessage('resume');
          });
        }
        window.addEventListener('pageshow', function (e) {
          if (e.persisted) back();
        });
        onHeld();
      }
      function tryTake() {
        claim.tries += 1;
        claims.take(function (won) {
          if (won) { hold(); return; }
          K.note.hidden = false;
          waiting = true;
          timer = setTimeout(function () { waiting = false; tryTake(); }, BEAT);
        });
      }
      // A holder's leaving is heard at once; a holder that went without a
      // word is seen at the next tries.
      window.addEventListener('storage', function (e) {
        if (e.key !== WORD || !waiting) return;
        var w = readWord();
        if (w && w.left) { clearTimeout(timer); waiting = false; tryTake(); }
      });
      tryTake();
    });
  }

  K.holdsSave = holdsSave;
  K.tabLock = tabLock;
})(KenoWeb);
