// The page's sound: Web Audio, the sound files fetched and decoded once a
// touch has allowed sound, the music looping between its points.
(function (K) {
  'use strict';
  var buffers = [], voices = [], waiting = {};

  function audioReady() { return K.audio !== null; }

  // The sounds' files, once sound is allowed and (see settle) the pictures
  // of the way to the table are in, so that they never hold the table back:
  // the short effects all fetched side by side (on a phone's link each file
  // costs a round trip), then decoded one after the other, so that decoding
  // never crowds the game's frames; a music track only when it is first
  // asked for, and fetched only once every effect is in. The music files
  // hold a little of each end of the loop around it, so the loop runs
  // between its points whatever padding the decoder keeps.
  var soundList = null, loading = [], queue = Promise.resolve(), effectsIn = Promise.resolve();
  K.fetched = {};  // the sound files asked for, for the service worker's list
  function loadSound(id) {
    if (!soundList || loading[id]) return;
    var s = soundList[id];
    if (!K.soundsAllowed && !K.scriptMode) {
      if (K.deferred.indexOf(id) < 0) K.deferred.push(id);
      return;
    }
    loading[id] = true;
    if (s.loop) K.musicLoads += 1;
    var name = K.file('assets/sounds/' + s.file);
    var url = new URL(name.replace(/[^/]*$/, encodeURIComponent), document.baseURI).href;
    K.fetched[url] = true;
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
          return new Promise(function (ok, bad) { K.audio.decodeAudioData(bytes, ok, bad); });
        })
        .then(function (buf) {
          buffers[id] = { buf: buf, loop: !!s.loop, start: s.loopStart || 0, end: s.loopEnd || 0 };
          K.stats.sounds += 1;
          if (waiting[id]) {
            delete waiting[id];
            audioPlay(id, true);
          }
        })
        .catch(function () { K.warn('cannot load the sound ' + s.file); })
        .then(function () { if (s.loop) K.musicLoaded(); });
    });
  }
  // The sounds held back until the way to the table was in: the effects
  // first, so that the music waits for them.
  function loadDeferred() {
    var ids = K.deferred.splice(0);
    var music = function (id) { return soundList && soundList[id] && soundList[id].loop ? 1 : 0; };
    ids.sort(function (a, b) { return music(a) - music(b) || a - b; }).forEach(loadSound);
  }
  function loadSounds() {
    var url = new URL('assets/sounds/sounds.json', document.baseURI).href;
    K.fetched[url] = true;
    fetch(url).then(function (r) { return r.json(); }).then(function (list) {
      soundList = list.sounds;
      soundList.forEach(function (s, id) { if (!s.loop) loadSound(id); });
      soundList.forEach(function (s, id) { if (waiting[id]) loadSound(id); });
    }).catch(function () { K.warn('cannot load the list of sounds'); });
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
    var src = K.audio.createBufferSource();
    src.buffer = b.buf;
    src.loop = loop;
    if (loop && b.end > b.start) {
      src.loopStart = b.start;
      src.loopEnd = b.end;
      K.stats.loop = [id, src.loopStart, src.loopEnd];
    }
    src.connect(K.audio.destination);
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

  K.audioReady = audioReady;
  K.loadSound = loadSound;
  K.loadSounds = loadSounds;
  K.loadDeferred = loadDeferred;
  K.audioPlay = audioPlay;
  K.audioStop = audioStop;
})(KenoWeb);
