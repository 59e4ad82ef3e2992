// The save's files in the browser's local storage, one item per file, and
// the line at the foot of the page that says when saving fails.
(function (K) {
  'use strict';

  // ---- storage: one item per file ----
  // An item holds the file's text: its bytes read as UTF-8, each byte that is
  // not part of UTF-8 kept as a lone surrogate U+DC80..U+DCFF, so any bytes
  // come back as they were. An item of one character per byte, as older
  // builds wrote them, still reads as its bytes.
  function textOf(bytes) {
    var out = '', i = 0, n = bytes.length;
    while (i < n) {
      var b = bytes[i], len = 0, cp = 0, min = 0;
      if (b < 0x80) { out += String.fromCharCode(b); ++i; continue; }
      if (b >= 0xC2 && b <= 0xDF) { len = 2; cp = b & 0x1F; min = 0x80; }
      else if (b >= 0xE0 && b <= 0xEF) { len = 3; cp = b & 0x0F; min = 0x800; }
      else if (b >= 0xF0 && b <= 0xF4) { len = 4; cp = b & 0x07; min = 0x10000; }
      var ok = len > 0 && i + len <= n;
      for (var k = 1; ok && k < len; ++k) {
        var c = bytes[i + k];
        if ((c & 0xC0) !== 0x80) ok = false;
        else cp = (cp << 6) | (c & 0x3F);
      }
      if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
      if (!ok) { out += String.fromCharCode(0xDC00 + b); ++i; continue; }
      out += String.fromCodePoint(cp);
      i += len;
    }
    return out;
  }

  function bytesOf(s) {
    var legacy = true, high = false;
    for (var j = 0; j < s.length && legacy; ++j) {
      var ch = s.charCodeAt(j);
      if (ch > 0xFF) legacy = false;
      else if (ch >= 0x80) high = true;
    }
    if (legacy) {
      var raw = new Uint8Array(s.length);
      for (var r = 0; r < s.length; ++r) raw[r] = s.charCodeAt(r);
      // Plain ASCII, or the bytes of UTF-8 written one per character.
      if (!high || textOf(raw).search(/[\uDC80-\uDCFF]/) < 0) return raw;
    }
    var out = [];
    for (var i = 0; i < s.length; ++i) {
      var cp = s.codePointAt(i);
      if (cp > 0xFFFF) ++i;
      if (cp >= 0xDC80 && cp <= 0xDCFF) out.push(cp - 0xDC00);
      else if (cp < 0x80) out.push(cp);
      else if (cp < 0x800) out.push(0xC0 | (cp >> 6), 0x80 | (cp & 0x3F));
      else if (cp < 0x10000) out.push(0xE0 | (cp >> 12), 0x80 | ((cp >> 6) & 0x3F), 0x80 | (cp & 0x3F));
      else out.push(0xF0 | (cp >> 18), 0x80 | ((cp >> 12) & 0x3F), 0x80 | ((cp >> 6) & 0x3F), 0x80 | (cp & 0x3F));
    }
    return new Uint8Array(out);
  }

  // What each item held when this tab last read or wrote it: a write never
  // replaces an item that another tab has written since.
  var known = {};

  // -1 no such item, -2 the storage cannot be read, -3 the item is larger
  // than the game reads (as on the desktop), so it is left as it is.
  var MAX_ITEM_BYTES = 1 << 20;
  function storageRead(name, out) {
    var s;
    try { s = window.localStorage.getItem(name); } catch (e) { saving('unreadable'); return -2; }
    known[name] = s;
    if (s === null) return -1;
    // A UTF-16 item of more characters than the limit has more bytes too.
    if (s.length > MAX_ITEM_BYTES) { saving('unreadable'); return -3; }
    var bytes = bytesOf(s);
    if (bytes.length > MAX_ITEM_BYTES) { saving('unreadable'); return -3; }
    var p = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, p);
    HEAP32[out >> 2] = p;
    return bytes.length;
  }

  // 1 written, 0 refused by the browser (full, or storage off), 2 another
  // tab wrote the item since this one read it.
  function storageWrite(name, ptr, len) {
    var text = textOf(HEAPU8.subarray(ptr, ptr + len));
    if (savingState === 'elsewhere' || !K.holdsSave()) return 2;
    try {
      if (Object.prototype.hasOwnProperty.call(known, name) && window.localStorage.getItem(name) !== known[name]) {
        saving('elsewhere');
        return 2;
      }
      window.localStorage.setItem(name, text);
    } catch (e) {
      saving('failed');
      return 0;
    }
    known[name] = text;
    saving('ok');
    return 1;
  }

  // One line at the foot of the page while saving fails, and a short one
  // when it works again.
  var savingState = 'ok', savingTimer = 0;
  var savingTexts = {
    failed: 'page_saving_failed', elsewhere: 'page_saving_elsewhere', again: 'page_saving_again',
    unreadable: 'page_saving_unreadable',
  };
  function saving(state) {
    if (state === savingState || savingState === 'elsewhere') return;
    var line = document.getElementById('saving');
    var was = savingState;
    savingState = state;
    if (!line) return;
    clearTimeout(savingTimer);
    if (state === 'ok') {
      if (was !== 'failed') return;
      line.textContent = K.word(savingTexts.again);
      savingTimer = setTimeout(function () { line.hidden = true; }, 4000);
    } else {
      line.textContent = K.word(savingTexts[state]);
    }
    line.hidden = false;
  }

  K.storageRead = storageRead;
  K.storageWrite = storageWrite;
  K.saving = saving;
})(KenoWeb);
