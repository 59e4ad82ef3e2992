// The page around the game: the fit of the canvas to the window, the card
// that asks to turn a phone, pointer and key input, the animation frame
// clock, the platform, and the boot, which waits for this tab's turn on the
// save.
(function (K) {
  'use strict';
  var historyArmed = false;
  // The game has booted but not drawn yet; the touches that came meanwhile.
  var booted = false, early = [];
  var last = null;  // the time of the last animation frame, null to start the clock afresh

  // In portrait on a phone the card asking to turn the device covers the
  // page, in the saved theme's look, and the game waits behind it: no steps,
  // no sound, its clock afresh when the card goes.
  function layout(x, y, w, h) {
    if (!K.hint) return;
    var portrait = window.innerHeight > window.innerWidth;
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    var turn = portrait && coarse;
    if (turn) {
      var save = '';
      try { save = window.localStorage.getItem('savedata.ini') || ''; } catch (e) { save = ''; }
      K.hint.classList.toggle('night', /^\s*theme\s*=\s*2\s*$/m.test(save));
    }
    if (K.hint.hidden === !turn) return;
    K.hint.hidden = !turn;
    last = null;
    if (K.audio && !document.hidden) {
      if (turn) K.audio.suspend();
      else K.audio.resume();
    }
  }

  function paused() { return !!K.hint && !K.hint.hidden; }

  // At the player's first touch, click or key: sound may start.
  function activated() {
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    if (!K.audio && (window.AudioContext || window.webkitAudioContext)) {
      K.audio = new (window.AudioContext || window.webkitAudioContext)();
      K.loadSounds();
      if (K.running) Module._keno_audio_unlocked();
    }
    if (K.audio && K.audio.state === 'suspended' && !document.hidden && !paused()) K.audio.resume();
    // The phone's back button: a page entry of our own to come back to,
    // made at a touch, since browsers skip entries made without one.
    if (!K.scriptMode && !historyArmed) {
      historyArmed = true;
      history.pushState({ keno: 1 }, '');
    }
  }

  // ---- platform ----
  function platformCode() {
    var ua = navigator.userAgent || '';
    if (/Android/i.test(ua)) return 4;
    if (/iPhone|iPad|iPod/.test(ua) || (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1)) return 3;
    return 0;
  }

  function openUrl(address) { window.open(address, '_blank', 'noopener,noreferrer'); }

  // The canvas holds at most this many of its pixels to a CSS pixel. A
  // phone held sideways at 3 device pixels to a CSS pixel (844 x 390) holds
  // the room at 1.83 canvas pixels to the room's, drawn from the 2x
  // pictures; at 2 it holds it at 1.22, from the same pictures, with 4/9 of
  // the pixels to fill and to hand to the screen each frame, and the
  // browser scales the canvas up to the screen (its texts and edges a touch
  // softer, magnified).
  var MAX_RATIO = 2;
  var ratioQuery = null;
  function fit() {
    var real = window.devicePixelRatio || 1, dpr = Math.min(MAX_RATIO, real);
    var w = window.innerWidth, h = window.innerHeight;
    K.canvas.style.width = w + 'px';
    K.canvas.style.height = h + 'px';
    K.canvas.width = Math.max(1, Math.round(w * dpr));
    K.canvas.height = Math.max(1, Math.round(h * dpr));
    if (K.running) Module._keno_resize(K.canvas.width, K.canvas.height);
    // A change of the pixel ratio (a zoom, another screen) is a resize too.
    if (ratioQuery) ratioQuery.removeEventListener('change', fit);
    ratioQuery = window.matchMedia ? window.matchMedia('(resolution: ' + real + 'dppx)') : null;
    if (ratioQuery && ratioQuery.addEventListener) ratioQuery.addEventListener('change', fit);
    else ratioQuery = null;
  }

  function pointer(e) {
    e.preventDefault();
    if (e.isPrimary === false) return;  // a second finger: a pinch, not a touch
    activated();
    if (!K.running && !booted) return;
    var r = K.canvas.getBoundingClientRect();
    var x = (e.clientX - r.left) * K.canvas.width / Math.max(1, r.width);
    var y = (e.clientY - r.top) * K.canvas.height / Math.max(1, r.height);
    if (K.running) Module._keno_pointer(x, y);
    else early.push([x, y]);
  }

  function tick(ts) {
    K.newFrame();
    if (paused()) {
      last = null;
      requestAnimationFrame(tick);
      return;
    }
    if (K.redrawDue) K.redrawNow();
    if (last !== null) {
      var gap = ts - last;
      K.stats.frames++;
      if (gap > 1000 / 30) K.stats.late++;
      if (gap > K.stats.maxGap) K.stats.maxGap = gap;
      Module._keno_frame(gap / 1000);
    }
    last = ts;
    requestAnimationFrame(tick);
  }

  function listen() {
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    K.canvas.addEventListener('pointerdown', pointer, { passive: false });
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
    // Every other key reaches the game too (a letter, Shift, Ctrl, Alt, or
    // "other"), as on the desktop, where it stops autoplay; the browser keeps
    // its own use of those (its shortcuts among them).
    window.addEventListener('keydown', function (e) {
      var modified = e.ctrlKey || e.metaKey || e.altKey;
      var name = modified ? null : e.key === ' ' ? 'space' : e.key === 'Enter' ? 'enter' : e.key === 'Escape' ? 'escape'
        : e.key === 'Backspace' ? 'backspace' : /^[0-9]$/.test(e.key) ? e.key
        : e.key === 'Tab' ? (e.shiftKey ? 'shift+tab' : 'tab') : e.key === 'ArrowUp' ? 'up'
        : e.key === 'ArrowDown' ? 'down' : e.key === 'ArrowLeft' ? 'left' : e.key === 'ArrowRight' ? 'right' : null;
      if (name) e.preventDefault();
      else if (e.key === 'Shift') name = 'shift';
      else if (e.key === 'Control') name = 'ctrl';
      else if (e.key === 'Alt') name = 'alt';
      else if (!modified && /^[a-z]$/i.test(e.key)) name = e.key.toLowerCase();
      else name = 'other';
      activated();
      if (e.repeat || !K.running || paused()) return;
      if (name === 'escape' || name === 'backspace') Module._keno_back();
      else Module.ccall('keno_key', null, ['string'], [name]);
    });
    window.addEventListener('popstate', function () {
      if (!historyArmed) return;
      if (K.running) Module._keno_back();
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
      if (!K.audio) return;
      if (document.hidden || paused()) K.audio.suspend();
      else K.audio.resume();
    });
  }

  function start(params) {
    K.note.hidden = true;
    var seed = K.scriptMode && params.has('seed') ? params.get('seed') : '';
    var platform = K.scriptMode && params.has('platform') ? Number(params.get('platform')) : -1;
    Module.ccall('keno_boot', null, ['number', 'string', 'number'], [K.scriptMode ? 1 : 0, seed, platform]);
    if (K.scriptMode) {
      run();
      window.keno = {
        script: function (text) { return Module.ccall('keno_script', 'string', ['string'], [String(text)]); },
      };
      return;
    }
    // The first frame's pictures are asked for in a task of their own after
    // the boot's, and the frame is drawn in the next, so that none of the
    // three holds the page's thread long. A touch that comes between them is
    // taken once the frame is drawn, as one that came while a single task
    // booted and drew was.
    booted = true;
    setTimeout(function () {
      Module._keno_ask(K.canvas.width, K.canvas.height);
      setTimeout(function () {
        run();
        K.ticking = true;
        requestAnimationFrame(tick);
        if (typeof KenoA11y !== 'undefined') KenoA11y.start();
      }, 0);
    }, 0);
  }
  // The game takes touches and draws from now on, at the canvas's size.
  function run() {
    K.running = true;
    if (K.audio) Module._keno_audio_unlocked();
    fit();
    early.splice(0).forEach(function (p) { Module._keno_pointer(p[0], p[1]); });
  }

  // The language: ?lang=CODE, else the first of the browser's that the game
  // has (the game decides, and English when it has none of them); the page's
  // own texts follow it.
  function speak(params) {
    var asked = [params.get('lang')].concat(navigator.languages || [navigator.language]).filter(Boolean);
    K.lang = Module.ccall('keno_set_language', 'string', ['string'], [asked.join(',')]) || 'en';
    document.documentElement.lang = K.lang;
    if (K.lang === 'en') return;  // the page's own words and manifest as they stand
    var manifest = document.querySelector('link[rel="manifest"]');
    if (manifest) manifest.setAttribute('href', 'manifest.' + K.lang + '.webmanifest');
    K.note.textContent = K.word('page_elsewhere');
    var turn = document.getElementById('turn-text');
    if (turn) turn.textContent = K.word('page_turn');
    var description = document.querySelector('meta[name="description"]');
    if (description) description.setAttribute('content', K.word('page_description'));
  }

  function boot() {
    K.canvas = document.getElementById('screen');
    K.ctx = K.canvas.getContext('2d', { alpha: false });
    K.hint = document.getElementById('turn');
    K.note = document.getElementById('elsewhere');
    var params = new URLSearchParams(window.location.search);
    K.scriptMode = params.has('script');
    speak(params);
    listen();
    fit();
    // One tab plays on the save at a time; another waits for it to close.
    if (!navigator.locks) { K.tabLock(function () { start(params); }); return; }
    var forever = new Promise(function () {});
    navigator.locks.request('keno-savedata', { ifAvailable: true }, function (lock) {
      if (lock) { start(params); return forever; }
      K.note.hidden = false;
      navigator.locks.request('keno-savedata', function () { start(params); return forever; });
      return null;
    });
  }

  K.layout = layout;
  K.paused = paused;
  K.activated = activated;
  K.platformCode = platformCode;
  K.openUrl = openUrl;
  K.fit = fit;
  K.boot = boot;
})(KenoWeb);
