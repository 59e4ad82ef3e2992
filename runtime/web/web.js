// The page side of the browser backend: the canvas, the web fonts, Web Audio,
// local storage, pointer and key input, the animation frame clock, the lock
// that keeps a second tab from playing on the same save, and the test hook.
// The C++ side (runtime/web/*.cpp, app/web/main.cpp) calls in through
// KenoWeb; it is called back through the module's exported functions.
var KenoWeb = (function () {
  'use strict';
  var canvas = null, ctx = null, hint = null, note = null;
  var fonts = [], images = [], pending = 0;
  var audio = null, buffers = [], voices = [], waiting = {};
  var scriptMode = false, running = false, historyArmed = false;
  // sounds: how many sound files are decoded; loop: the points of the last loop started.
  // pixels: how many canvas pixels the frames drew; pending: pictures and fonts on their way; phase: how far the
  // page has fetched (see settle); wholeAt: when a whole frame last showed with all its pictures.
  var stats = {
    firstFrame: -1, firstWhole: -1, frames: 0, late: 0, maxGap: 0, sounds: 0, loop: null,
    pixels: 0, pending: 0, phase: 0, wholeAt: -1,
  };

  // A picture or font on its way, and in (or failed): the page fetches on
  // once nothing is on its way (see settle).
  function asked() {
    pending += 1;
    stats.pending = pending;
  }
  function arrived() {
    pending -= 1;
    stats.pending = pending;
    settle();
  }

  function font(id, file, size) {
    var family = 'keno-' + file.replace(/[^A-Za-z0-9]/g, '-');
    var f = { css: size + 'px "' + family + '", sans-serif', size: size, asc: 0, h: 0, ready: false };
    fonts[id] = f;
    if (typeof FontFace === 'undefined') return;
    var face = null;
    for (var i = 0; i < fonts.length; ++i)
      if (fonts[i] && fonts[i].family === family) face = fonts[i].face;
    if (!face) {
      // Fetched as the game boots, ahead of the pictures (a font face's own
      // load of a URL waits behind them), and made a face once in.
      f.url = new URL('assets/fonts/' + encodeURIComponent(file), document.baseURI).href;
      face = { status: 'loading' };
      asked();
      var done = function (status) {
        face.status = status;
        if (status === 'loaded') redraw();
        else warn('cannot load the font ' + file);
        arrived();
      };
      fetch(f.url)
        .then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.arrayBuffer();
        })
        .then(function (data) {
          var loaded = new FontFace(family, data);
          document.fonts.add(loaded);
          return loaded.load();
        })
        .then(function () { done('loaded'); }, function () { done('error'); });
    }
    f.family = family;
    f.face = face;
  }

  // Font metrics as the desktop's font library gives them: the text's top is
  // its ascent above the baseline, its height ascent plus descent, whole pixels.
  function metrics(f) {
    if (f.ready) return f;
    ctx.font = f.css;
    var m = ctx.measureText('Hg');
    var asc = m.fontBoundingBoxAscent, desc = m.fontBoundingBoxDescent;
    if (!(asc > 0)) { asc = f.size * 0.93; desc = f.size * 0.24; }
    f.asc = Math.ceil(asc - 1e-6);
    f.h = f.asc + Math.ceil(desc - 1e-6);
    f.ready = !f.face || f.face.status === 'loaded';
    return f;
  }

  // In portrait on a phone the card asking to turn the device covers the
  // page, in the saved theme's look, and the game waits behind it: no steps,
  // no sound, its clock afresh when the card goes.
  function layout(x, y, w, h) {
    if (!hint) return;
    var portrait = window.innerHeight > window.innerWidth;
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    var turn = portrait && coarse;
    if (turn) {
      var save = '';
      try { save = window.localStorage.getItem('savedata.ini') || ''; } catch (e) { save = ''; }
      hint.classList.toggle('night', /^\s*theme\s*=\s*2\s*$/m.test(save));
    }
    if (hint.hidden === !turn) return;
    hint.hidden = !turn;
    last = null;
    if (audio && !document.hidden) {
      if (turn) audio.suspend();
      else audio.resume();
    }
  }

  function paused() { return !!hint && !hint.hidden; }

  var view = { scale: 1, x: 0, y: 0 };
  var missing = false;  // a picture of this frame has not loaded yet

  // Draws into the canvas pixels (cx, cy, cw, ch) only: cleared, then the
  // room's pictures over it, clipped to the room.
  function begin(scale, x, y, w, h, rw, rh, cx, cy, cw, ch) {
    view.scale = scale;
    view.x = x;
    view.y = y;
    view.rw = rw;
    view.rh = rh;
    missing = false;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.save();
    ctx.beginPath();
    ctx.rect(cx, cy, cw, ch);
    ctx.clip();
    ctx.fillStyle = '#000';
    ctx.fillRect(cx, cy, cw, ch);
    ctx.setTransform(scale, 0, 0, scale, x, y);
    ctx.beginPath();
    ctx.rect(0, 0, rw, rh);
    ctx.clip();
    stats.pixels += cw * ch;
  }

  // A picture around the room, in room units, outside the room's clip: the
  // background's art carried on into the bars.
  function surround(img, sw, sh, x, y, w, h) {
    var i = images[img];
    if (!i || !i.complete || !(i.naturalWidth > 0)) {
      missing = true;
      return;
    }
    ctx.restore();
    ctx.setTransform(view.scale, 0, 0, view.scale, view.x, view.y);
    ctx.imageSmoothingEnabled = true;
    ctx.drawImage(i, 0, 0, sw, sh, x, y, w, h);
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, 0, view.rw, view.rh);
    ctx.clip();
  }

  function end(whole) {
    ctx.restore();
    if (stats.firstFrame < 0) {
      stats.firstFrame = performance.now();
      var splash = document.getElementById('splash');  // the page's own first picture, until now
      if (splash) splash.hidden = true;
    }
    if (whole && !missing) stats.wholeAt = performance.now();
    if (whole && !missing && stats.firstWhole < 0) {
      stats.firstWhole = performance.now();
      firstScreen();
    }
  }

  // A sprite's strip of frames (assets/art/<S>x/<name>.webp), drawn once it
  // has loaded: a picture that a frame missed draws that frame again.
  function sheet(url) {
    var img = new Image();
    asked();
    img.onload = function () {
      if (img.kenoMissed) redraw();
      arrived();
    };
    img.onerror = function () {
      warn('cannot load the picture ' + url);
      arrived();
    };
    img.src = url;
    images.push(img);
    return images.length - 1;
  }

  // A picture that comes in a pack (runtime/web/packs.hpp): the pack is
  // fetched once, and each of its pictures is cut out of it, pixel for
  // pixel, into a canvas of its own that stands for the picture's own file
  // (own: that file's address).
  var packs = {};
  function packed(url, own, y, w, h) {
    var p = packs[url];
    if (!p) {
      p = packs[url] = { img: new Image(), members: [] };
      asked();
      p.img.onload = function () {
        var missed = false;
        p.members.forEach(function (m) { missed = cut(p.img, m) || missed; });
        if (missed) redraw();
        arrived();
      };
      p.img.onerror = function () {
        warn('cannot load the pictures ' + url);
        arrived();
      };
      p.img.src = url;
    }
    var m = { id: images.length, own: own, y: y, w: w, h: h };
    images.push({ complete: false, naturalWidth: 0 });
    p.members.push(m);
    if (loaded(p.img)) cut(p.img, m);
    return m.id;
  }
  // Cuts a picture out of its pack; whether a frame had missed it.
  function cut(img, m) {
    var c = document.createElement('canvas');
    c.width = m.w;
    c.height = m.h;
    c.getContext('2d').drawImage(img, 0, m.y, m.w, m.h, 0, 0, m.w, m.h);
    c.complete = true;
    c.naturalWidth = m.w;
    c.kenoFile = m.own;
    var missed = !!images[m.id].kenoMissed;
    images[m.id] = c;
    return missed;
  }

  // What the page fetches, in order: what the title draws, as it draws it;
  // once the title shows whole, the pictures of the way to the table; then
  // the music, if it was asked for; then every other picture at this scale;
  // then the service worker keeps what this device used for offline play.
  var phase = 0, musicAllowed = false, musicLoads = 0, deferred = [], afterMusic = null;
  function firstScreen() {
    if (phase !== 0 || scriptMode) return;
    phase = stats.phase = 1;
    Module._keno_prefetch(1);
    settle();
  }
  function settle() {
    if (pending > 0) return;
    if (phase === 1) {
      phase = stats.phase = 2;
      musicAllowed = true;
      deferred.splice(0).forEach(loadSound);
      afterMusic = function () {
        phase = stats.phase = 3;
        Module._keno_prefetch(2);
        settle();
      };
      if (musicLoads === 0) afterMusic();
    } else if (phase === 3) {
      phase = stats.phase = 4;
      keepOffline();
    }
  }
  function musicLoaded() {
    musicLoads -= 1;
    if (musicLoads === 0 && afterMusic && phase === 2) afterMusic();
  }

  // The files this device used go to a list the service worker reads when
  // it installs (and each new version again), so that it keeps those and no
  // others; the worker is registered only now, after the first screen.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext || !window.caches) return;
    var used = images.filter(function (i) { return i.src; }).map(function (i) { return i.src; });
    Object.keys(packs).forEach(function (u) { used.push(new URL(u, document.baseURI).href); });
    fonts.forEach(function (f) { if (f && f.url) used.push(f.url); });
    Object.keys(fetched).forEach(function (u) { used.push(u); });
    var list = new Response(JSON.stringify(used), { headers: { 'Content-Type': 'application/json' } });
    caches.open('keno-device')
      .then(function (c) { return c.put('device.json', list); })
      .then(function () { return navigator.serviceWorker.register('sw.js'); })
      .catch(function (e) { warn('no offline play: ' + e.message); });
  }

  // Each frame of a strip is scaled to the canvas's pixels once, with care,
  // and then copied pixel for pixel: sharp, and cheap to draw every frame.
  function loaded(i) { return i && i.complete && i.naturalWidth > 0; }
  function scaledPart(i, sx, sy, sw, sh, W, H) {
    if (!i.kenoParts) i.kenoParts = {};
    var key = sx + ',' + sy + ',' + W + ',' + H;
    var c = i.kenoParts[key];
    if (!c) {
      c = document.createElement('canvas');
      c.width = W;
      c.height = H;
      var g = c.getContext('2d');
      g.imageSmoothingEnabled = true;
      g.imageSmoothingQuality = 'high';
      g.drawImage(i, sx, sy, sw, sh, 0, 0, W, H);
      i.kenoParts[key] = c;
    }
    return c;
  }

  function drawPart(img, sx, sy, sw, sh, x, y, w, h) {
    var i = images[img];
    if (!loaded(i)) {
      missing = true;
      if (i) i.kenoMissed = true;
      return;
    }
    var s = view.scale;
    var W = Math.max(1, Math.round(w * s)), H = Math.max(1, Math.round(h * s));
    if (i.kenoScale !== s) {
      i.kenoScale = s;
      i.kenoParts = {};
    }
    var c = scaledPart(i, sx, sy, sw, sh, W, H);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(c, Math.round(view.x + x * s), Math.round(view.y + y * s));
    ctx.setTransform(s, 0, 0, s, view.x, view.y);
  }

  // Which tiles (tile x tile canvas pixels, in rows from the top left) of
  // two frames of a strip, scaled to W x H as they are drawn, differ: 1 in
  // out[] for each; false while the picture has not loaded.
  function part(img, fw, fh, a, b, W, H, tile, out) {
    var i = images[img];
    if (!loaded(i)) return 0;
    var pixels = function (c) {
      if (!c.kenoPixels) c.kenoPixels = new Uint32Array(c.getContext('2d').getImageData(0, 0, W, H).data.buffer);
      return c.kenoPixels;
    };
    var pa = pixels(scaledPart(i, a * fw, 0, fw, fh, W, H)), pb = pixels(scaledPart(i, b * fw, 0, fw, fh, W, H));
    var columns = Math.ceil(W / tile);
    for (var y = 0; y < H; ++y)
      for (var x = 0, k = y * W; x < W; ++x, ++k)
        if (pa[k] !== pb[k]) HEAPU8[out + ((y / tile) | 0) * columns + ((x / tile) | 0)] = 1;
    return 1;
  }

  function rgba(r, g, b, a) { return 'rgba(' + r + ',' + g + ',' + b + ',' + a / 255 + ')'; }

  function rect(x, y, w, h, r, g, b, a) {
    ctx.fillStyle = rgba(r, g, b, a);
    ctx.fillRect(x, y, w, h);
  }

  function text(id, r, g, b, a, align, x, y, centreIn, s) {
    var f = metrics(fonts[id]);
    if (f.face && f.face.status === 'loading') missing = true;
    ctx.font = f.css;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'alphabetic';
    var w = ctx.measureText(s).width;
    var left = align === 1 ? x - w / 2 : align === 2 ? x - w : x;
    var top = centreIn > 0 ? y + (centreIn - f.h) / 2 : y;
    ctx.fillStyle = rgba(r, g, b, a);
    ctx.fillText(s, Math.round(left), Math.round(top) + f.asc);
  }

  // All the canvas pixels a text may touch, drawn as text() draws it, into
  // out[] as x, y, width, height.
  function textBox(id, align, x, y, centreIn, s, scale, ox, oy, out) {
    var f = metrics(fonts[id]);
    ctx.font = f.css;
    var m = ctx.measureText(s);
    var w = m.width;
    var left = Math.round(align === 1 ? x - w / 2 : align === 2 ? x - w : x);
    var top = Math.round(centreIn > 0 ? y + (centreIn - f.h) / 2 : y), base = top + f.asc;
    var x0 = Math.min(left, left - (m.actualBoundingBoxLeft || 0));
    var x1 = Math.max(left + w, left + (m.actualBoundingBoxRight || 0));
    var y0 = Math.min(top, base - (m.actualBoundingBoxAscent || 0));
    var y1 = Math.max(top + f.h, base + (m.actualBoundingBoxDescent || 0));
    var px0 = Math.floor(ox + x0 * scale) - 2, py0 = Math.floor(oy + y0 * scale) - 2;
    var i = out >> 2;
    HEAP32[i] = px0;
    HEAP32[i + 1] = py0;
    HEAP32[i + 2] = Math.ceil(ox + x1 * scale) + 2 - px0;
    HEAP32[i + 3] = Math.ceil(oy + y1 * scale) + 2 - py0;
  }

  // ---- sound ----
  function audioReady() { return audio !== null; }

  // The sounds' files, once sound is allowed: the short effects all fetched
  // side by side (on a phone's link each file costs a round trip), then
  // decoded one after the other, so that decoding never crowds the game's
  // frames; a music track only when it is first asked for, and fetched only
  // once every effect is in (and, see settle, the pictures of the way to
  // the table). The music files hold a little of each end of the loop around
  // it, so the loop runs between its points whatever padding the decoder keeps.
  var soundList = null, loading = [], queue = Promise.resolve(), fetched = {}, effectsIn = Promise.resolve();
  function loadSound(id) {
    if (!soundList || loading[id]) return;
    var s = soundList[id];
    if (s.loop && !musicAllowed && !scriptMode) {
      if (deferred.indexOf(id) < 0) deferred.push(id);
      return;
    }
    loading[id] = true;
    if (s.loop) musicLoads += 1;
    var url = new URL('assets/sounds/' + encodeURIComponent(s.file), document.baseURI).href;
    fetched[url] = true;
    var data = (s.loop ? effectsIn : Promise.resolve())
      .then(function () { return fetch(url); })
      .then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      });
    if (!s.loop) effectsIn = Promise.all([effectsIn, data.catch(function () {})]);
    queue = queue.then(function () {
      return data
        .then(function (bytes) {
          return new Promise(function (ok, bad) { audio.decodeAudioData(bytes, ok, bad); });
        })
        .then(function (buf) {
          buffers[id] = { buf: buf, loop: !!s.loop, start: s.loopStart || 0, end: s.loopEnd || 0 };
          stats.sounds += 1;
          if (waiting[id]) {
            delete waiting[id];
            audioPlay(id, true);
          }
        })
        .catch(function () { warn('cannot load the sound ' + s.file); })
        .then(function () { if (s.loop) musicLoaded(); });
    });
  }
  function loadSounds() {
    var url = new URL('assets/sounds/sounds.json', document.baseURI).href;
    fetched[url] = true;
    fetch(url).then(function (r) { return r.json(); }).then(function (list) {
      soundList = list.sounds;
      soundList.forEach(function (s, id) { if (!s.loop) loadSound(id); });
      soundList.forEach(function (s, id) { if (waiting[id]) loadSound(id); });
    }).catch(function () { warn('cannot load the list of sounds'); });
  }

  function audioPlay(id, loop) {
    var b = buffers[id];
    if (!b) {
      if (loop) {
        waiting[id] = true;  // started once its file is decoded
        loadSound(id);
      }
      return;
    }
    var src = audio.createBufferSource();
    src.buffer = b.buf;
    src.loop = loop;
    if (loop && b.end > b.start) {
      src.loopStart = b.start;
      src.loopEnd = b.end;
      stats.loop = [id, src.loopStart, src.loopEnd];
    }
    src.connect(audio.destination);
    (voices[id] = voices[id] || []).push(src);
    src.onended = function () {
      var v = voices[id];
      var k = v ? v.indexOf(src) : -1;
      if (k >= 0) v.splice(k, 1);
    };
    src.start(0, b.loop ? b.start : 0);
  }

  function audioStop(id) {
    delete waiting[id];
    var v = voices[id] || [];
    voices[id] = [];
    v.forEach(function (s) { try { s.stop(); } catch (e) { /* already stopped */ } });
  }

  // At the player's first touch, click or key: sound may start.
  function activated() {
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    if (!audio && (window.AudioContext || window.webkitAudioContext)) {
      audio = new (window.AudioContext || window.webkitAudioContext)();
      loadSounds();
      if (running) Module._keno_audio_unlocked();
    }
    if (audio && audio.state === 'suspended' && !document.hidden && !paused()) audio.resume();
    // The phone's back button: a page entry of our own to come back to,
    // made at a touch, since browsers skip entries made without one.
    if (!scriptMode && !historyArmed) {
      historyArmed = true;
      history.pushState({ keno: 1 }, '');
    }
  }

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
    if (savingState === 'elsewhere' || !holdsSave()) return 2;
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
    failed: 'The game cannot save: the browser\u2019s storage is full or turned off. It plays on.',
    elsewhere: 'The game was saved in another tab, so this one saves no more. Reload to go on from there.',
    again: 'The game saves again.',
    unreadable: 'The game\u2019s save in this browser cannot be read, so it plays on without it and never writes over it.',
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
      line.textContent = savingTexts.again;
      savingTimer = setTimeout(function () { line.hidden = true; }, 4000);
    } else {
      line.textContent = savingTexts[state];
    }
    line.hidden = false;
  }

  // ---- platform ----
  function platformCode() {
    var ua = navigator.userAgent || '';
    if (/Android/i.test(ua)) return 4;
    if (/iPhone|iPad|iPod/.test(ua) || (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1)) return 3;
    return 0;
  }

  function openUrl(address) { window.open(address, '_blank', 'noopener,noreferrer'); }
  function warn(message) { console.warn('keno: ' + message); }

  // ---- the page ----
  function redraw() {
    fonts.forEach(function (f) { if (f) f.ready = false; });
    if (running) Module._keno_redraw();
  }

  var ratioQuery = null;
  function fit() {
    var dpr = window.devicePixelRatio || 1;
    var w = window.innerWidth, h = window.innerHeight;
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.width = Math.max(1, Math.round(w * dpr));
    canvas.height = Math.max(1, Math.round(h * dpr));
    if (running) Module._keno_resize(canvas.width, canvas.height);
    // A change of the pixel ratio (a zoom, another screen) is a resize too.
    if (ratioQuery) ratioQuery.removeEventListener('change', fit);
    ratioQuery = window.matchMedia ? window.matchMedia('(resolution: ' + dpr + 'dppx)') : null;
    if (ratioQuery && ratioQuery.addEventListener) ratioQuery.addEventListener('change', fit);
    else ratioQuery = null;
  }

  function pointer(e) {
    e.preventDefault();
    if (e.isPrimary === false) return;  // a second finger: a pinch, not a touch
    activated();
    if (!running) return;
    var r = canvas.getBoundingClientRect();
    var x = (e.clientX - r.left) * canvas.width / Math.max(1, r.width);
    var y = (e.clientY - r.top) * canvas.height / Math.max(1, r.height);
    Module._keno_pointer(x, y);
  }

  var last = null;
  function tick(ts) {
    if (paused()) {
      last = null;
      requestAnimationFrame(tick);
      return;
    }
    if (last !== null) {
      var gap = ts - last;
      stats.frames++;
      if (gap > 1000 / 30) stats.late++;
      if (gap > stats.maxGap) stats.maxGap = gap;
      Module._keno_frame(gap / 1000);
    }
    last = ts;
    requestAnimationFrame(tick);
  }

  function listen() {
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    canvas.addEventListener('pointerdown', pointer, { passive: false });
    window.addEventListener('pointerup', activated);
    // Two fingers zoom the page (touch-action: pinch-zoom); one finger's
    // touches are the game's alone.
    ['touchstart', 'touchmove', 'touchend', 'dblclick', 'contextmenu', 'selectstart'].forEach(
      function (t) {
        document.addEventListener(t, function (e) {
          if (t === 'touchend') activated();
          if (e.touches && e.touches.length > 1) return;
          if (e.cancelable) e.preventDefault();
        }, { passive: false });
      });
    // Escape and Backspace are the back key; Tab, Shift+Tab and the arrows
    // move the focus, Space and Enter press what has it; otherwise Space,
    // Enter and the digits press what the room binds them to, as on the desktop.
    window.addEventListener('keydown', function (e) {
      var name = e.key === ' ' ? 'space' : e.key === 'Enter' ? 'enter' : e.key === 'Escape' ? 'escape'
        : e.key === 'Backspace' ? 'backspace' : /^[0-9]$/.test(e.key) ? e.key
        : e.key === 'Tab' ? (e.shiftKey ? 'shift+tab' : 'tab') : e.key === 'ArrowUp' ? 'up'
        : e.key === 'ArrowDown' ? 'down' : e.key === 'ArrowLeft' ? 'left' : e.key === 'ArrowRight' ? 'right' : null;
      if (!name || e.ctrlKey || e.metaKey || e.altKey) return;
      e.preventDefault();
      activated();
      if (e.repeat || !running || paused()) return;
      if (name === 'escape' || name === 'backspace') Module._keno_back();
      else Module.ccall('keno_key', null, ['string'], [name]);
    });
    window.addEventListener('popstate', function () {
      if (!historyArmed) return;
      if (running) Module._keno_back();
      history.pushState({ keno: 1 }, '');
    });
    // A page brought back from the browser's freezer or its back-forward
    // cache starts its clock afresh too.
    document.addEventListener('resume', function () { last = null; });
    window.addEventListener('pageshow', function () { last = null; });
    document.addEventListener('visibilitychange', function () {
      // A hidden page gets no animation frames, so it runs no steps; when it
      // comes back the clock starts afresh instead of catching up.
      last = null;
      if (!audio) return;
      if (document.hidden || paused()) audio.suspend();
      else audio.resume();
    });
  }

  function start(params) {
    note.hidden = true;
    var seed = scriptMode && params.has('seed') ? params.get('seed') : '';
    var platform = scriptMode && params.has('platform') ? Number(params.get('platform')) : -1;
    Module.ccall('keno_boot', null, ['number', 'string', 'number'], [scriptMode ? 1 : 0, seed, platform]);
    running = true;
    if (audio) Module._keno_audio_unlocked();
    fit();
    if (scriptMode) {
      window.keno = {
        script: function (text) { return Module.ccall('keno_script', 'string', ['string'], [String(text)]); },
      };
    } else {
      requestAnimationFrame(tick);
      if (typeof KenoA11y !== 'undefined') KenoA11y.start();
    }
  }

  // One tab at a time where the browser has no Web Locks (plain http on a
  // network address): a tab's claim on the save is a record in the
  // browser's storage, the holder's id and a heartbeat it renews every BEAT
  // ms while it runs. A new tab waits while a fresh claim of another stands
  // and takes it only when the claim has gone STALE ms without a beat, or its
  // holder said it left (a word it leaves as the page goes). The claim is
  // taken in one IndexedDB transaction, which reads what is stored and
  // writes over it only if it may, so of two tabs that claim at once one
  // wins; without IndexedDB a tab writes its claim into local storage and
  // holds only if it reads its own back a beat later. The holder's id is
  // also kept in local storage (WORD), which every write reads first
  // (holdsSave): a tab whose claim another took writes nothing more.
  var BEAT = 1000, STALE = 8000, WORD = 'keno-holder';
  var claim = { id: '', held: false, lost: false, tries: 0 };
  stats.claim = claim;

  function readWord() {
    try { return JSON.parse(window.localStorage.getItem(WORD) || 'null'); } catch (e) { return null; }
  }
  function writeWord(left) {
    try {
      window.localStorage.setItem(WORD, JSON.stringify({ id: claim.id, beat: Date.now(), left: left }));
    } catch (e) { /* a storage that refuses this saves nothing either */ }
  }
  // May a tab claim over this record? Yes when there is none, it is this
  // tab's, its holder left, or it has gone stale (a clock set back by more
  // than STALE counts as stale too).
  function free(rec, word) {
    if (!rec || !rec.id || rec.id === claim.id) return true;
    if (rec.left || (word && word.id === rec.id && word.left)) return true;
    var age = Date.now() - rec.beat;
    return !(age >= -STALE && age < STALE);
  }

  // The claim in IndexedDB: take(cb) calls cb(true) when this tab holds the
  // save, cb(false) when another does; renew(cb) likewise, for a holder.
  function idbClaims(db) {
    function change(mayTake, cb) {
      var won = false, tx;
      try { tx = db.transaction('claims', 'readwrite'); } catch (e) { cb(null); return; }
      var store = tx.objectStore('claims');
      var get = store.get('savedata');
      get.onsuccess = function () {
        if (mayTake(get.result)) {
          won = true;
          store.put({ id: claim.id, beat: Date.now() }, 'savedata');
        }
      };
      tx.oncomplete = function () { cb(won); };
      tx.onabort = tx.onerror = function () { cb(null); };
    }
    return {
      take: function (cb) { change(function (rec) { return free(rec, readWord()); }, cb); },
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
    if (claim.lost) saving('elsewhere');
    return !claim.lost;
  }

  function tabLock(onHeld) {
    claim.id = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
    openClaims(function (claims) {
      var timer = 0, waiting = false;
      function lose() {
        claim.lost = true;
        clearInterval(timer);
        saving('elsewhere');
      }
      function hold() {
        claim.held = true;
        writeWord(false);
        timer = setInterval(function () {
          if (!holdsSave()) { lose(); return; }
          claims.renew(function (ok) {
            if (ok === false) lose();
            else if (ok && holdsSave()) writeWord(false);
          });
        }, BEAT);
        window.addEventListener('pagehide', function () {
          if (claim.lost) return;
          writeWord(true);
          claims.leave();
        });
        onHeld();
      }
      function tryTake() {
        claim.tries += 1;
        claims.take(function (won) {
          if (won) { hold(); return; }
          note.hidden = false;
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

  function boot() {
    canvas = document.getElementById('screen');
    ctx = canvas.getContext('2d', { alpha: false });
    hint = document.getElementById('turn');
    note = document.getElementById('elsewhere');
    var params = new URLSearchParams(window.location.search);
    scriptMode = params.has('script');
    listen();
    fit();
    // One tab plays on the save at a time; another waits for it to close.
    if (!navigator.locks) { tabLock(function () { start(params); }); return; }
    var forever = new Promise(function () {});
    navigator.locks.request('keno-savedata', { ifAvailable: true }, function (lock) {
      if (lock) { start(params); return forever; }
      note.hidden = false;
      navigator.locks.request('keno-savedata', function () { start(params); return forever; });
      return null;
    });
  }

  return {
    font: font, sheet: sheet, packed: packed, drawPart: drawPart, part: part, textBox: textBox, surround: surround,
    layout: layout, begin: begin, end: end, rect: rect, text: text,
    audioReady: audioReady, audioPlay: audioPlay, audioStop: audioStop,
    storageRead: storageRead, storageWrite: storageWrite, platformCode: platformCode, openUrl: openUrl,
    warn: warn, boot: boot, stats: stats,
    pictures: function () { return images.slice(); },  // for the tests: the pictures asked for so far
  };
})();

Module['onRuntimeInitialized'] = function () { KenoWeb.boot(); };
