// The page's words for a screen reader, beside the canvas: a hidden but
// accessible mirror of the room (the screen, what has the keyboard's focus
// with its state, the balance, the bet) and a polite live region that says
// each game's result and, when the player ticks the box, each drawn number.
// It reads them from the game (game/accessible.hpp, core/announcements.hpp)
// ten times a second. It also tells the game when the device asks for
// reduced motion. Its own words (the canvas's label, the box's) are the
// page's, in its language (KenoWeb.word).
var KenoA11y = (function () {
  'use strict';
  var box = null, lines = [], live = null, draws = null, canvas = null;
  var shown = ['', '', '', ''];
  var hidden = 'position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;overflow:hidden;' +
    'clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap;';

  function make() {
    box = document.createElement('div');
    box.id = 'keno-mirror';
    box.setAttribute('role', 'region');
    box.setAttribute('aria-label', 'Keno');
    box.style.cssText = hidden;
    ['keno-room', 'keno-focus', 'keno-balance', 'keno-bet'].forEach(function (id) {
      var p = document.createElement('p');
      p.id = id;
      box.appendChild(p);
      lines.push(p);
    });
    var label = document.createElement('label');
    draws = document.createElement('input');
    draws.type = 'checkbox';
    draws.id = 'keno-say-draws';
    label.appendChild(draws);
    label.appendChild(document.createTextNode(' ' + KenoWeb.word('page_say_draws')));
    box.appendChild(label);
    live = document.createElement('div');
    live.id = 'keno-said';
    live.setAttribute('role', 'status');
    live.setAttribute('aria-live', 'polite');
    box.appendChild(live);
    document.body.appendChild(box);
    canvas = document.getElementById('screen');
    if (canvas) {
      canvas.setAttribute('role', 'application');
      canvas.setAttribute('aria-label', KenoWeb.word('page_canvas_label'));
      canvas.setAttribute('aria-describedby', 'keno-focus');
    }
  }

  function text(ptr) { return ptr ? (Module.UTF8ToString || UTF8ToString)(ptr) : ''; }

  function tick() {
    if (!Module._keno_a11y_mirror) return;
    if (!box) make();
    var now = text(Module._keno_a11y_mirror()).split('\n');
    for (var i = 0; i < lines.length; ++i) {
      var t = now[i] || '';
      if (i === 1 && !t && now[0]) t = KenoWeb.word('page_no_focus');
      if (t !== shown[i]) lines[i].textContent = shown[i] = t;
    }
    var said = text(Module._keno_a11y_said(draws.checked ? 1 : 0)).split('\n').filter(Boolean);
    if (said.length) live.textContent = said.join('. ');
  }

  function motion() {
    if (!Module._keno_reduce_motion || !window.matchMedia) return;
    var q = window.matchMedia('(prefers-reduced-motion: reduce)');
    var tell = function () { Module._keno_reduce_motion(q.matches ? 1 : 0); };
    tell();
    if (q.addEventListener) q.addEventListener('change', tell);
  }

  var timer = null;
  return {
    // Called once the game has booted.
    start: function () {
      if (timer) return;
      motion();
      tick();
      timer = setInterval(tick, 100);
    },
    tick: tick,
  };
})();
