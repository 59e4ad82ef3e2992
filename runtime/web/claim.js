// The heartbeat of a tab's claim on the save, in a worker of its own: it
// runs beside the page's thread, so that a long task there (the game
// starting on a slow device, a long script) does not let the claim go stale
// while the tab lives. The page sends the claim's id and the beat; every
// beat the claim is renewed in IndexedDB if it is still this tab's, and the
// answer goes back to the page: true (renewed), false (another tab holds
// it), 'left' (this tab's own claim, marked left as its page goes: a beat
// under way then reads it so), null (the storage failed this time). 'pause'
// stops the beats (the page is going), 'resume' starts them again (it came
// back).
'use strict';
var db = null, id = '', every = 1000, timer = 0, paused = false;

function renew() {
  timer = 0;
  if (paused) return;
  var held = false, left = false, tx;
  try { tx = db.transaction('claims', 'readwrite'); } catch (e) { postMessage(null); next(); return; }
  var store = tx.objectStore('claims');
  var get = store.get('savedata');
  get.onsuccess = function () {
    var rec = get.result;
    if (rec && rec.id === id && !rec.left) {
      held = true;
      store.put({ id: id, beat: Date.now() }, 'savedata');
    } else if (rec && rec.id === id) {
      left = true;
    }
  };
  tx.oncomplete = function () { postMessage(left ? 'left' : held); if (held) next(); };
  tx.onabort = tx.onerror = function () { postMessage(null); next(); };
}
function next() { if (!paused && !timer) timer = setTimeout(renew, every); }

// The storage is opened at once, before the page has a claim to beat on.
var req = indexedDB.open('keno-tabs', 1);
req.onupgradeneeded = function () { req.result.createObjectStore('claims'); };
req.onsuccess = function () { db = req.result; if (id) next(); };
req.onerror = req.onblocked = function () { postMessage('unopened'); };

onmessage = function (e) {
  var m = e.data;
  if (m === 'pause') { paused = true; clearTimeout(timer); timer = 0; return; }
  if (m === 'resume') { paused = false; if (db) next(); return; }
  id = m.id;
  every = m.every;
  if (db) next();
};
