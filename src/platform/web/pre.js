// The page side of the browser platform, run before the game's code: sound let out by the
// first touch, and the hooks the page and its test read. The save folder is store.js.

// Browsers keep sound off until the player touches the page: the first touch, click or key
// resumes the audio context that SDL made. Touchend, not touchstart: phones let a touch start
// sound only once it ends. A resume that leaves the context suspended waits for the next one.
(function () {
  var kinds = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function done() {
    kinds.forEach(function (kind) { window.removeEventListener(kind, unlock, true); });
  }
  function unlock() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'running') return done();
    context.resume().then(function () { if (context.state === 'running') done(); }, function () {});
  }
  kinds.forEach(function (kind) { window.addEventListener(kind, unlock, true); });
})();

// What the game shows, for the page's tests and for anyone at the browser console.
Module.gatehold = {
  state: function () { return JSON.parse(ccall('gatehold_state', 'string', [], [])); },
  // Where a button is drawn, in CSS pixels from the page's top left: {x, y, width, height}.
  buttonRect: function (name) { return JSON.parse(ccall('gatehold_button_rect', 'string', ['string'], [name])); },
  // Every button shown now, in drawing order: [{name, interactable, x, y, width, height}], as buttonRect.
  buttons: function () { return JSON.parse(ccall('gatehold_buttons', 'string', [], [])); },
  frameStats: function () { return JSON.parse(ccall('gatehold_frame_stats', 'string', [], [])); },
  resetFrameStats: function () { ccall('gatehold_reset_frame_stats', null, [], []); },
  // Every file kept in the save folder, as paths below it.
  savedFiles: function () {
    var found = [];
    (function walk(dir, prefix) {
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var full = dir + '/' + name;
        if (FS.isDir(FS.stat(full).mode)) walk(full, prefix + name + '/');
        else found.push(prefix + name);
      });
    })('/save', '');
    return found;
  },
  // A file of the content the page carries, as text ('battle/battlefield.json').
  content: function (name) { return FS.readFile('/content/' + name, { encoding: 'utf8' }); },
  audioState: function () {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    return context ? context.state : 'none';
  },
};
