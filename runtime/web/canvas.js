// The page's canvas: the room drawn at the device's pixel ratio, its pictures
// each scaled once and then copied pixel for pixel, texts in the web fonts
// measured as the desktop's font library measures them. The C++ side draws
// through KenoWeb.begin ... KenoWeb.end.
(function (K) {
  'use strict';

  // Font metrics as the desktop's font library gives them: the text's top is
  // its ascent above the baseline, its height ascent plus descent, whole pixels.
  function metrics(f) {
    if (f.ready) return f;
    K.ctx.font = f.css;
    var m = K.ctx.measureText('Hg');
    var asc = m.fontBoundingBoxAscent, desc = m.fontBoundingBoxDescent;
    if (!(asc > 0)) { asc = f.size * 0.93; desc = f.size * 0.24; }
    f.asc = Math.ceil(asc - 1e-6);
    f.h = f.asc + Math.ceil(desc - 1e-6);
    f.ready = !f.face || f.face.status === 'loaded';
    return f;
  }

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
    K.ctx.setTransform(1, 0, 0, 1, 0, 0);
    K.ctx.save();
    K.ctx.beginPath();
    K.ctx.rect(cx, cy, cw, ch);
    K.ctx.clip();
    K.ctx.fillStyle = '#000';
    K.ctx.fillRect(cx, cy, cw, ch);
    K.ctx.setTransform(scale, 0, 0, scale, x, y);
    K.ctx.beginPath();
    K.ctx.rect(0, 0, rw, rh);
    K.ctx.clip();
    K.stats.pixels += cw * ch;
  }

  // A picture around the room, in room units, outside the room's clip: the
  // background's art carried on into the bars.
  function surround(img, sw, sh, x, y, w, h) {
    var i = K.images[img];
    if (!loaded(i)) {
      missing = true;
      if (i) i.kenoMissed = true;  // drawn again once it is in
      return;
    }
    K.ctx.restore();
    K.ctx.setTransform(view.scale, 0, 0, view.scale, view.x, view.y);
    K.ctx.imageSmoothingEnabled = true;
    K.ctx.drawImage(i.kenoBitmap || i, 0, 0, sw, sh, x, y, w, h);
    K.ctx.save();
    K.ctx.beginPath();
    K.ctx.rect(0, 0, view.rw, view.rh);
    K.ctx.clip();
  }

  function end(whole) {
    K.ctx.restore();
    if (K.stats.firstFrame < 0) {
      K.stats.firstFrame = performance.now();
      // The page's own first picture, until now: it goes once the browser has
      // shown a frame with it over the canvas, so that it was painted at
      // least once (the page's contentful paint, even when the code came
      // first).
      var splash = document.getElementById('splash');
      var hide = function () { if (splash) splash.hidden = true; };
      requestAnimationFrame(function () { requestAnimationFrame(hide); });
    }
    if (whole && !missing) K.stats.wholeAt = performance.now();
    if (whole && !missing && K.stats.firstWhole < 0) {
      K.stats.firstWhole = performance.now();
      K.firstScreen();
    }
  }

  // Each frame of a strip is scaled to the canvas's pixels once, with care,
  // and then copied pixel for pixel: sharp, and cheap to draw every frame.
  // While the frame clock runs, an animation frame scales at most about half
  // a phone's canvas of pixels anew (and always one picture): when many
  // pictures come in at once, they are scaled and shown over a few frames
  // instead of one long one. null: not this frame.
  var SCALE_PER_FRAME = 1500000;
  var scaleLeft = Infinity;
  function newFrame() { scaleLeft = SCALE_PER_FRAME; }
  function loaded(i) { return i && i.complete && i.naturalWidth > 0; }
  function scaledPart(i, sx, sy, sw, sh, W, H, now) {
    if (!i.kenoParts) i.kenoParts = {};
    var key = sx + ',' + sy + ',' + W + ',' + H;
    var c = i.kenoParts[key];
    if (!c) {
      if (!now && W * H > scaleLeft && scaleLeft < SCALE_PER_FRAME) return null;
      scaleLeft -= W * H;
      c = document.createElement('canvas');
      c.width = W;
      c.height = H;
      var g = c.getContext('2d');
      g.imageSmoothingEnabled = true;
      g.imageSmoothingQuality = 'high';
      g.drawImage(i.kenoBitmap || i, sx, sy, sw, sh, 0, 0, W, H);
      i.kenoParts[key] = c;
    }
    return c;
  }

  function drawPart(img, sx, sy, sw, sh, x, y, w, h) {
    var i = K.images[img];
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
    var c = scaledPart(i, sx, sy, sw, sh, W, H, false);
    if (!c) {
      missing = true;
      K.redraw();
      return;
    }
    K.ctx.setTransform(1, 0, 0, 1, 0, 0);
    K.ctx.drawImage(c, Math.round(view.x + x * s), Math.round(view.y + y * s));
    K.ctx.setTransform(s, 0, 0, s, view.x, view.y);
  }

  // Which tiles (tile x tile canvas pixels, in rows from the top left) of
  // two frames of a strip, scaled to W x H as they are drawn, differ: 1 in
  // out[] for each; false while the picture has not loaded.
  function part(img, fw, fh, a, b, W, H, tile, out) {
    var i = K.images[img];
    if (!loaded(i)) return 0;
    var pixels = function (c) {
      if (!c.kenoPixels) c.kenoPixels = new Uint32Array(c.getContext('2d').getImageData(0, 0, W, H).data.buffer);
      return c.kenoPixels;
    };
    var pa = pixels(scaledPart(i, a * fw, 0, fw, fh, W, H, true));
    var pb = pixels(scaledPart(i, b * fw, 0, fw, fh, W, H, true));
    var columns = Math.ceil(W / tile);
    for (var y = 0; y < H; ++y)
      for (var x = 0, k = y * W; x < W; ++x, ++k)
        if (pa[k] !== pb[k]) HEAPU8[out + ((y / tile) | 0) * columns + ((x / tile) | 0)] = 1;
    return 1;
  }

  function rgba(r, g, b, a) { return 'rgba(' + r + ',' + g + ',' + b + ',' + a / 255 + ')'; }

  function rect(x, y, w, h, r, g, b, a) {
    K.ctx.fillStyle = rgba(r, g, b, a);
    K.ctx.fillRect(x, y, w, h);
  }

  function text(id, r, g, b, a, align, x, y, centreIn, s) {
    var f = metrics(K.fonts[id]);
    if (f.face && f.face.status === 'loading') missing = true;
    K.ctx.font = f.css;
    K.ctx.textAlign = 'left';
    K.ctx.textBaseline = 'alphabetic';
    var w = K.ctx.measureText(s).width;
    var left = align === 1 ? x - w / 2 : align === 2 ? x - w : x;
    var top = centreIn > 0 ? y + (centreIn - f.h) / 2 : y;
    K.ctx.fillStyle = rgba(r, g, b, a);
    K.ctx.fillText(s, Math.round(left), Math.round(top) + f.asc);
  }

  // All the canvas pixels a text may touch, drawn as text() draws it, into
  // out[] as x, y, width, height.
  function textBox(id, align, x, y, centreIn, s, scale, ox, oy, out) {
    var f = metrics(K.fonts[id]);
    K.ctx.font = f.css;
    var m = K.ctx.measureText(s);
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

  // The whole room again, for a picture or font that came in after a frame
  // missed it. While the frame clock runs, the arrivals of one frame make
  // one redraw, at the next animation frame (boot.js: K.redrawDue), not one
  // each; a script's page has no clock and draws at once.
  function redraw() {
    if (K.ticking) {
      K.redrawDue = true;
      return;
    }
    redrawNow();
  }
  function redrawNow() {
    K.redrawDue = false;
    K.fonts.forEach(function (f) { if (f) f.ready = false; });
    if (K.running) Module._keno_redraw();
  }

  K.metrics = metrics;
  K.begin = begin;
  K.surround = surround;
  K.end = end;
  K.loaded = loaded;
  K.newFrame = newFrame;
  K.drawPart = drawPart;
  K.part = part;
  K.rect = rect;
  K.text = text;
  K.textBox = textBox;
  K.redraw = redraw;
  K.redrawNow = redrawNow;
})(KenoWeb);
