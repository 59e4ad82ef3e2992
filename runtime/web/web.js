// The page side of the browser backend, one file for each of its jobs, all
// on the one object KenoWeb: this file (what they share), canvas.js (the
// drawing), fetch.js (what the page fetches, and when), sound.js (Web
// Audio), storage.js (the files in local storage and the line that says when
// saving fails), tabs.js (one tab at a time on the save) and boot.js (the
// page around the game: fit, input, the frame clock, the boot). They are
// loaded in that order, a11y.js after them. The C++ side (runtime/web/*.cpp,
// app/web/main.cpp) calls in through KenoWeb; it is called back through the
// module's exported functions.
var KenoWeb = {
  canvas: null, ctx: null, hint: null, note: null,  // the page's elements
  fonts: [], images: [],  // by the ids the C++ side knows them by
  audio: null,  // the Web Audio context, once a touch allowed sound
  scriptMode: false, running: false,
  ticking: false, redrawDue: false,  // the frame clock runs; a whole redraw waits for its next frame (canvas.js)
  // sounds: how many sound files are decoded; loop: the points of the last loop started.
  // pixels: how many canvas pixels the frames drew; pending: pictures and fonts on their way; phase: how far the
  // page has fetched (see settle); wholeAt: when a whole frame last showed with all its pictures; claim: this
  // tab's claim on the save (tabs.js).
  stats: {
    firstFrame: -1, firstWhole: -1, frames: 0, late: 0, maxGap: 0, sounds: 0, loop: null,
    pixels: 0, pending: 0, phase: 0, wholeAt: -1,
  },
  warn: function (message) { console.warn('keno: ' + message); },
  // The page's languages and texts (page_words.js, from the table of words),
  // and the one the game speaks (boot.js): a text of the page in it.
  words: { languages: ['en'], texts: { en: {} } },
  lang: 'en',
  word: function (id) {
    var t = KenoWeb.words.texts;
    return (t[KenoWeb.lang] && t[KenoWeb.lang][id]) || t.en[id] || '';
  },
  // A file of the site by the name the build gave it: the files that never
  // change for a build carry their hash in their names (runtime/web/site.mjs
  // puts the table KenoFiles at the head of this code).
  file: function (name) {
    if (typeof KenoFiles === 'undefined' || !Object.prototype.hasOwnProperty.call(KenoFiles, name)) return name;
    return name.replace(/(\.[A-Za-z0-9]+)$/, '.' + KenoFiles[name] + '$1');
  },
  // For the tests: the pictures asked for so far.
  pictures: function () { return KenoWeb.images.slice(); },
};

Module['onRuntimeInitialized'] = function () { KenoWeb.boot(); };
Module['locateFile'] = function (name, prefix) { return prefix + KenoWeb.file(name); };
