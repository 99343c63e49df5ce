// The page around the game: its start-up, the shape of the picture on any screen, fingers and
// keys, the page's life on a phone (hidden, locked, closed), its two buttons (music, full
// screen), the lens over a dragging finger, the offline copy, and the hooks the browser test
// reads. The game itself is cagebreak.js, with page.js in front of it.
(function () {
  var canvas = document.getElementById('game');
  var stage = document.getElementById('stage');
  var status = document.getElementById('status');
  var controls = document.getElementById('controls');
  var music = document.getElementById('music');
  var full = document.getElementById('fullscreen');
  var lens = document.getElementById('lens');
  var level = new URLSearchParams(location.search).get('level');

  function fail(text) {
    status.textContent = text;
    console.error('cagebreak: ' + text);
  }

  // The game's code is compiled as it arrives, from now on: the game's own loader (cagebreak.js,
  // 170 KB of script to run first) would start only once that script has run.
  // A host that serves it under another type than application/wasm gets it compiled whole.
  var streamed = WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetch('cagebreak.wasm')) : Promise.reject();
  var compiled = streamed.catch(function () {
    return fetch('cagebreak.wasm').then(function (r) { return r.arrayBuffer(); }).then(WebAssembly.compile);
  });

  // Texts are measured and drawn in Liberation Sans, so the game starts once it is loaded; it is
  // asked for now, beside the game's code and data (index.html has its files fetched already).
  var fonts = Promise.all([document.fonts.load('16px "Liberation Sans"'), document.fonts.load('bold 16px "Liberation Sans"')])
    .catch(function () { console.warn('cagebreak: the font Liberation Sans did not load; texts use the browser\'s own'); });

  window.Module = {
    arguments: level ? ['--level', level] : [],
    instantiateWasm: function (imports, receiveInstance) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receiveInstance(instance, module); });
      }).catch(function (e) { fail('the game could not start: ' + e); });
      return {}; // the instance comes through receiveInstance
    },
    canvas: canvas,
    // The page decodes each picture and sound itself when the game first asks for it
    // (CBWeb.loadTexture, the sound's decodeAudioData); emscripten would otherwise decode every
    // one of the data's pictures and sounds before the game starts.
    noImageDecoding: true,
    noAudioDecoding: true,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.error(line); },
    preRun: [function () {
      addRunDependency('fonts');
      fonts.then(function () { removeRunDependency('fonts'); });
    }],
    onRuntimeInitialized: function () {
      status.remove();
      CBWeb.onLayout = placeControls;
      CBWeb.onFrame = drawLens;
      CBWeb.setupCanvas(canvas);
    },
    postRun: [function () { showMusic(); }],
    onAbort: function (what) { fail('the game stopped: ' + what); },
  };

  // ---- shape ---------------------------------------------------------------------------------

  // The buttons sit in the stage's right margin when it has room for them, else over the
  // picture's top right corner, where no screen of the game puts anything (right of the level's
  // moves panel, on the empty end of the world map's top band), at the design's scale.
  function placeControls(f) {
    var scale = f.width / 960;
    var margin = f.stageW - f.left - f.width;
    var size = margin >= 44 ? Math.min(40, margin - 8) : Math.max(18, 28 * scale);
    controls.style.setProperty('--size', size + 'px');
    controls.style.top = (f.top + (margin >= 44 ? 8 : 4 * scale)) + 'px';
    controls.style.right = (margin >= 44 ? (margin - size) / 2 : margin + 2 * scale) + 'px';
  }
  function relayout() {
    if (!Module.calledRun) return;
    var size = CBWeb.fitCanvas();
    Module._cagebreak_resize(size[0], size[1]);
  }
  window.addEventListener('resize', relayout);
  window.addEventListener('orientationchange', relayout);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', relayout);
  document.addEventListener('fullscreenchange', relayout);

  // ---- fingers -------------------------------------------------------------------------------

  // The lens: while a finger drags on the picture, what lies under it is shown magnified beside
  // it, so the head of the path being drawn stays in sight. Taps show no lens.
  var kLensZoom = 1.6;
  var held = null; // the finger the lens follows: {id, x, y (canvas CSS pixels), moved}
  function drawLens() {
    if (!held || !held.moved) {
      if (lens.style.display !== 'none') lens.style.display = 'none';
      return;
    }
    var f = CBWeb.frame, d = Math.round(Math.min(f.width, f.height) * 0.3);
    if (lens.width !== Math.round(d * f.ratio)) {
      lens.width = lens.height = Math.round(d * f.ratio);
      lens.style.width = lens.style.height = d + 'px';
    }
    // Above the finger, or below it near the picture's top; kept inside the picture.
    var x = Math.min(Math.max(held.x - d / 2, 0), f.width - d);
    var y = held.y - d * 1.15 >= 0 ? held.y - d * 1.15 : held.y + d * 0.4;
    lens.style.left = (f.left + x) + 'px';
    lens.style.top = (f.top + Math.min(y, f.height - d)) + 'px';
    lens.style.display = 'block';
    var ctx = lens.getContext('2d'), px = f.ratio, seen = d / kLensZoom;
    ctx.drawImage(canvas, (held.x - seen / 2) * px, (held.y - seen / 2) * px, seen * px, seen * px,
                  0, 0, lens.width, lens.height);
  }

  // Phases: 0 press, 1 move, 2 release, 3 cancel. The mouse counts only with its main button.
  function pointer(phase) {
    return function (e) {
      if (!Module.calledRun) return;
      var mouse = e.pointerType === 'mouse';
      if (phase === 0) {
        if (mouse && e.button !== 0) return;
        canvas.setPointerCapture(e.pointerId);
        firstTouch();
      } else if (phase === 1 && mouse && !(e.buttons & 1)) {
        // The mouse resting with no button down: what it is over shows its hover look.
        var at = CBWeb.canvasPoint(e.clientX, e.clientY);
        Module._cagebreak_hover(at[0], at[1]);
        return;
      }
      var p = CBWeb.canvasPoint(e.clientX, e.clientY);
      if (!mouse) {
        if (phase === 0 && !held) held = { id: e.pointerId, x0: p[0], y0: p[1], moved: false };
        if (held && held.id === e.pointerId) {
          held.x = p[0];
          held.y = p[1];
          if (Math.abs(p[0] - held.x0) + Math.abs(p[1] - held.y0) > 8) held.moved = true;
          if (phase >= 2) held = null;
        }
      }
      Module._cagebreak_pointer(phase, e.pointerId, mouse ? 1 : 0, p[0], p[1]);
      e.preventDefault();
    };
  }
  canvas.addEventListener('pointerdown', pointer(0));
  canvas.addEventListener('pointermove', pointer(1));
  canvas.addEventListener('pointerup', function (e) {
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    pointer(2)(e);
  });
  canvas.addEventListener('pointercancel', pointer(3));
  canvas.addEventListener('pointerleave', function (e) {
    if (Module.calledRun && e.pointerType === 'mouse') Module._cagebreak_hover_left();
  });
  // No scroll, zoom, text selection, callout or context menu: the page is the game's alone.
  ['contextmenu', 'selectstart', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); });
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  // Escape closes the top overlay (or pauses a level), M is the host's music switch and H presses
  // a level's hint button, as on the desktop.
  var keys = { Escape: 1, m: 2, M: 2, h: 3, H: 3 };
  window.addEventListener('keydown', function (e) {
    if (!Module.calledRun || !keys[e.key] || e.repeat) return;
    Module._cagebreak_key(keys[e.key]);
    if (keys[e.key] === 2) setTimeout(showMusic, 100); // the game takes the key at its next frame
    e.preventDefault();
  });

  // ---- the page's life -----------------------------------------------------------------------

  // Losing the focus, hiding the tab or locking the phone sends the game to the background: no
  // frames, no sound. Coming back brings both back.
  function foreground(on) {
    if (!Module.calledRun) return;
    CBWeb.inBackground = !on;
    if (CBWeb.audio) {
      if (on) CBWeb.audio.ctx.resume(); else CBWeb.audio.ctx.suspend();
    }
    if (!on) held = null;
    Module._cagebreak_focus(on ? 1 : 0);
  }
  window.addEventListener('blur', function () { foreground(false); });
  window.addEventListener('focus', function () { foreground(true); });
  window.addEventListener('pagehide', function () { foreground(false); });
  window.addEventListener('pageshow', function () { if (document.visibilityState === 'visible') foreground(true); });
  document.addEventListener('visibilitychange', function () { foreground(document.visibilityState === 'visible'); });

  // The first touch: sound may start (page.js wakes it on every press), and the browser is asked
  // once to keep the save even when space runs short.
  var asked = false;
  function firstTouch() {
    if (asked) return;
    asked = true;
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then(function (kept) { return kept || navigator.storage.persist(); })
      .then(function (kept) {
        CBWeb.persisted = kept;
        console.log('cagebreak: ' + (kept ? 'the browser keeps the save for good (persistent storage)'
                                          : 'the browser may clear the save when space runs short (persistent storage refused)'));
      }, function () { CBWeb.persisted = false; });
  }
  window.addEventListener('keydown', firstTouch);

  // The host's music switch.
  function showMusic() {
    var on = !!Module._cagebreak_music_on();
    music.setAttribute('aria-label', on ? 'Music: on' : 'Music: off');
    music.setAttribute('aria-pressed', on ? 'true' : 'false');
  }
  music.addEventListener('click', function () {
    if (!Module.calledRun) return;
    firstTouch();
    Module._cagebreak_music_switch(Module._cagebreak_music_on() ? 0 : 1);
    showMusic();
  });

  // Full screen, where the browser allows it (not on an iPhone, nor in an installed app that is
  // full screen already); a phone then holds the picture in landscape where it can.
  var root = document.documentElement;
  var requestFull = root.requestFullscreen || root.webkitRequestFullscreen;
  var fullEnabled = document.fullscreenEnabled || document.webkitFullscreenEnabled;
  if (!requestFull || !fullEnabled || matchMedia('(display-mode: fullscreen)').matches) {
    full.hidden = true;
  } else {
    full.addEventListener('click', function () {
      firstTouch();
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
        return;
      }
      Promise.resolve(requestFull.call(root)).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () { /* the browser said no: the page stays as it is */ });
    });
  }

  // ---- offline -------------------------------------------------------------------------------

  // After one visit the game starts without the network (sw.js keeps this build's files).
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('cagebreak: the game cannot be kept for offline play (' + e.message + ')');
    });
  }

  // ---- hooks for the browser test ------------------------------------------------------------

  window.cagebreakState = function () {
    return Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._cagebreak_state())) : null;
  };
  // Where a finger presses the first shown node with that name path ("tongyong1/kaishi/startButton"):
  // { centre: [x, y] } in design space, or null when no such node is shown.
  window.cagebreakWidget = function (namePath) {
    if (!Module.calledRun) return null;
    return JSON.parse(Module.UTF8ToString(Module.ccall('cagebreak_widget', 'number', ['string'], [namePath])));
  };
  // What the game's own store reads under a key (null when nothing is stored there).
  window.cagebreakStored = function (key) {
    var missing = -2147483648;
    var v = Module.ccall('cagebreak_stored', 'number', ['string', 'number'], [key, missing]);
    return v === missing ? null : v;
  };

  // The game's script runs only now that Module is set up (index.html has it fetched already).
  var game = document.createElement('script');
  game.src = 'cagebreak.js';
  document.body.appendChild(game);
})();
