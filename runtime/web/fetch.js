// What the page fetches, and when: the fonts as the game boots, the pictures
// one by one or cut out of their packs, in the order of the first visit
// (settle), and at the end the list of the files this device used, for the
// service worker.
(function (K) {
  'use strict';
  var pending = 0;
  // A page on its way out (a reload, another address) has its fetches cut
  // off: those are not pictures that failed, and say nothing.
  var leaving = false;
  window.addEventListener('pagehide', function () { leaving = true; });
  window.addEventListener('pageshow', function () { leaving = false; });

  // A picture or font on its way, and in (or failed): the page fetches on
  // once nothing is on its way (see settle).
  function asked() {
    pending += 1;
    K.stats.pending = pending;
  }
  function arrived() {
    pending -= 1;
    K.stats.pending = pending;
    settle();
  }

  // The fonts, asked for as soon as this code runs: the WebAssembly is still
  // on its way then, and on a slow link a request waits a while before its
  // first byte, so they come in right behind it instead of after the game
  // boots (the title waits for them). By their addresses, for font() below.
  var early = {};
  function fontUrl(name) { return new URL(name.replace(/[^/]*$/, encodeURIComponent), document.baseURI).href; }
  function fontBytes(url, low) {
    // Asked for early, behind the code: a server that weighs requests sends the code first.
    return fetch(url, low ? { priority: 'low' } : {}).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.arrayBuffer();
    });
  }
  if (typeof KenoFiles !== 'undefined' && typeof fetch !== 'undefined' && typeof FontFace !== 'undefined') {
    Object.keys(KenoFiles).forEach(function (name) {
      if (!/^assets\/fonts\/[^/]+\.woff2$/.test(name)) return;
      var url = fontUrl(K.file(name));
      early[url] = fontBytes(url, true);
      early[url].catch(function () {});  // its failure is told when the game asks for the font
    });
  }

  function font(id, file, size) {
    var family = 'keno-' + file.replace(/[^A-Za-z0-9]/g, '-');
    var f = { css: size + 'px "' + family + '", sans-serif', size: size, asc: 0, h: 0, ready: false };
    K.fonts[id] = f;
    if (typeof FontFace === 'undefined') return;
    var face = null;
    for (var i = 0; i < K.fonts.length; ++i)
      if (K.fonts[i] && K.fonts[i].family === family) face = K.fonts[i].face;
    if (!face) {
      // Fetched early (above) or now, ahead of the pictures (a font face's
      // own load of a URL waits behind them), and made a face once in.
      f.url = fontUrl(K.file('assets/fonts/' + file));
      face = { status: 'loading' };
      asked();
      var done = function (status) {
        face.status = status;
        if (status === 'loaded') K.redraw();
        else if (!leaving) K.warn('cannot load the font ' + file);
        arrived();
      };
      var bytes = early[f.url] || fontBytes(f.url);
      delete early[f.url];
      bytes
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

  // Starting a fetch holds the page's thread a while (a few milliseconds on
  // a slow phone): a few are started in a task, the rest in the tasks after,
  // so that asking for every picture of the game at once makes no long task.
  // What `go` gives, once it has started.
  var startsLeft = 0, nextTask = false, startQueue = [];
  function started(go) {
    return new Promise(function (ok) {
      startQueue.push(function () { ok(go()); });
      pump();
    });
  }
  function pump() {
    if (!nextTask && startQueue.length > 0) {
      nextTask = true;
      startsLeft = 4;
      setTimeout(function () {
        nextTask = false;
        pump();
      }, 0);
    }
    while (startsLeft > 0 && startQueue.length > 0) {
      startsLeft -= 1;
      startQueue.shift()();
    }
  }

  // A picture by its address: fetched, and decoded away from the page's
  // thread (createImageBitmap of its bytes), so that neither its arrival nor
  // its first drawing holds the game's frames; where the browser cannot, an
  // image element. What stands for it until then, and after (complete and
  // naturalWidth, as an image's; kenoBitmap, what is drawn; src, its address).
  function picture(url, onload, onerror) {
    var src = new URL(K.file(url), document.baseURI).href;
    if (!window.createImageBitmap || !window.fetch) {
      var img = new Image();
      img.onload = onload;
      img.onerror = onerror;
      img.src = src;
      return img;
    }
    var p = { complete: false, naturalWidth: 0, src: src };
    started(function () { return fetch(src); })
      .then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.blob();
      })
      .then(function (bytes) { return createImageBitmap(bytes); })
      .then(function (b) {
        p.kenoBitmap = b;
        p.width = p.naturalWidth = b.width;
        p.height = p.naturalHeight = b.height;
        p.complete = true;
        onload();
      }, function () {
        p.complete = true;
        if (!leaving) onerror();
      });
    return p;
  }

  // A sprite's strip of frames (assets/art/<S>x/<name>.webp), drawn once it
  // is in: a picture that a frame missed draws that frame again.
  function sheet(url) {
    asked();
    var id = K.images.length;
    K.images.push(picture(url, function () {
      if (K.images[id].kenoMissed) K.redraw();
      arrived();
    }, function () {
      K.warn('cannot load the picture ' + url);
      arrived();
    }));
    return id;
  }

  // A picture that comes in a pack (runtime/web/packs.hpp): the pack is
  // fetched once, and each of its pictures is cut out of it, pixel for
  // pixel, into a canvas of its own that stands for the picture's own file
  // (own: that file's address).
  var packs = {};
  function packed(url, own, y, w, h) {
    var p = packs[url];
    if (!p) {
      p = packs[url] = { img: null, members: [] };
      asked();
      p.img = picture(url, function () {
        var missed = false;
        p.members.forEach(function (m) { missed = cut(p.img, m) || missed; });
        if (missed) K.redraw();
        arrived();
      }, function () {
        K.warn('cannot load the pictures ' + url);
        arrived();
      });
    }
    var m = { id: K.images.length, own: own, y: y, w: w, h: h };
    K.images.push({ complete: false, naturalWidth: 0 });
    p.members.push(m);
    if (K.loaded(p.img)) cut(p.img, m);
    return m.id;
  }
  // Cuts a picture out of its pack; whether a frame had missed it.
  function cut(img, m) {
    var c = document.createElement('canvas');
    c.width = m.w;
    c.height = m.h;
    c.getContext('2d').drawImage(img.kenoBitmap || img, 0, m.y, m.w, m.h, 0, 0, m.w, m.h);
    c.complete = true;
    c.naturalWidth = m.w;
    c.kenoFile = m.own;
    var missed = !!K.images[m.id].kenoMissed;
    K.images[m.id] = c;
    return missed;
  }

  // What the page fetches, in order: what the title draws, as it draws it;
  // once the title shows whole, the pictures of the way to the table; then
  // the sounds, if sound was allowed (the effects, then the music); then
  // every other picture at this scale;
  // then the service worker keeps what this device used for offline play.
  var phase = 0, afterMusic = null;
  K.soundsAllowed = false;
  K.musicLoads = 0;
  K.deferred = [];
  function firstScreen() {
    if (phase !== 0 || K.scriptMode) return;
    phase = K.stats.phase = 1;
    Module._keno_prefetch(1);
    settle();
  }
  function settle() {
    if (pending > 0) return;
    if (phase === 1) {
      phase = K.stats.phase = 2;
      K.soundsAllowed = true;
      K.loadDeferred();
      afterMusic = function () {
        phase = K.stats.phase = 3;
        Module._keno_prefetch(2);
        settle();
      };
      if (K.musicLoads === 0) afterMusic();
    } else if (phase === 3) {
      phase = K.stats.phase = 4;
      keepOffline();
    }
  }
  function musicLoaded() {
    K.musicLoads -= 1;
    if (K.musicLoads === 0 && afterMusic && phase === 2) afterMusic();
  }

  // The files this device used go to a list the service worker reads when
  // it installs (and each new version again), so that it keeps those and no
  // others; the worker is registered only now, after the first screen.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext || !window.caches) return;
    var used = K.images.filter(function (i) { return i.src; }).map(function (i) { return i.src; });
    Object.keys(packs).forEach(function (u) { used.push(new URL(K.file(u), document.baseURI).href); });
    K.fonts.forEach(function (f) { if (f && f.url) used.push(f.url); });
    Object.keys(K.fetched).forEach(function (u) { used.push(u); });
    var list = new Response(JSON.stringify(used), { headers: { 'Content-Type': 'application/json' } });
    caches.open('keno-device')
      .then(function (c) { return c.put('device.json', list); })
      .then(function () { return navigator.serviceWorker.register('sw.js'); })
      .catch(function (e) { K.warn('no offline play: ' + e.message); });
  }

  K.asked = asked;
  K.arrived = arrived;
  K.font = font;
  K.sheet = sheet;
  K.packed = packed;
  K.firstScreen = firstScreen;
  K.settle = settle;
  K.musicLoaded = musicLoaded;
})(KenoWeb);
