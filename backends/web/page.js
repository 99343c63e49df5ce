// The browser side of the web backend, placed before the compiled game (emcc --pre-js). The C++
// side calls these through the functions of library.js; the page calls into the game through the
// exported cagebreak_* functions. Everything runs on the page's one thread.

var CBWeb = {
  canvas: null,
  ctx: null,
  warned: {},

  // One console line per distinct problem, however often it happens.
  warnOnce: function (key, text) {
    if (CBWeb.warned[key]) return;
    CBWeb.warned[key] = true;
    console.warn('cagebreak: ' + text);
  },

  // ---- drawing -----------------------------------------------------------------------------

  images: [],   // texture id -> {bitmap, width, height, failed}
  tinted: new Map(),
  pending: 0,   // pictures still decoding
  canvasVersion: 0, // counts what changes the picture without changing the draw list (see below)
  toPixels: [1, 0, 0, -1, 0, 0],

  setupCanvas: function (canvas) {
    CBWeb.canvas = canvas;
    CBWeb.ctx = canvas.getContext('2d', { alpha: false });
    CBWeb.fitCanvas();
  },

  // ---- the page's shape --------------------------------------------------------------------

  // The design area's proportions: the canvas always has them, so the exact fit of the design
  // onto the canvas distorts nothing.
  designRatio: 960 / 540,
  // Where the picture is: the stage is the safe area of the window (turned a quarter clockwise
  // when a touch screen's window is taller than wide, so the game shows the right way up once
  // the phone is turned), and the canvas sits in the middle of the stage at the design's proportions, the
  // rest of the stage dark. All in CSS pixels; the stage's own coordinates are before its turn.
  frame: { turned: false, cx: 0, cy: 0, stageW: 1, stageH: 1, left: 0, top: 0, width: 1, height: 1, ratio: 1 },

  // The window's safe area (clear of notches and rounded corners), as the browser reports it
  // through CSS env() on a probe element.
  safeArea: function () {
    var probe = document.getElementById('safe'), inset = { top: 0, right: 0, bottom: 0, left: 0 };
    if (probe) {
      var style = getComputedStyle(probe);
      Object.keys(inset).forEach(function (side) { inset[side] = parseFloat(style['padding-' + side]) || 0; });
    }
    var w = window.innerWidth, h = window.innerHeight;
    return { x: inset.left, y: inset.top, w: Math.max(1, w - inset.left - inset.right),
             h: Math.max(1, h - inset.top - inset.bottom) };
  },

  // Lays out the stage and the canvas for the window as it is now; the canvas has as many pixels
  // as the screen shows (the device pixel ratio), so text and edges stay sharp. Returns the
  // canvas's size in CSS pixels.
  fitCanvas: function () {
    var c = CBWeb.canvas, stage = c.parentElement, area = CBWeb.safeArea();
    // Only a touch screen turns the picture: a tall desktop window is letterboxed as it is.
    var turned = area.h > area.w && window.matchMedia('(pointer: coarse)').matches;
    var sw = turned ? area.h : area.w, sh = turned ? area.w : area.h;
    var cw = Math.min(sw, sh * CBWeb.designRatio), ch = cw / CBWeb.designRatio;
    var f = CBWeb.frame;
    f.turned = turned;
    f.cx = area.x + area.w / 2;
    f.cy = area.y + area.h / 2;
    f.stageW = sw;
    f.stageH = sh;
    f.width = cw;
    f.height = ch;
    f.left = (sw - cw) / 2;
    f.top = (sh - ch) / 2;
    f.ratio = window.devicePixelRatio || 1;
    stage.style.width = sw + 'px';
    stage.style.height = sh + 'px';
    stage.style.left = (f.cx - sw / 2) + 'px';
    stage.style.top = (f.cy - sh / 2) + 'px';
    stage.style.transform = turned ? 'rotate(90deg)' : 'none';
    stage.classList.toggle('turned', turned);
    c.style.width = cw + 'px';
    c.style.height = ch + 'px';
    c.style.left = f.left + 'px';
    c.style.top = f.top + 'px';
    var w = Math.max(1, Math.round(cw * f.ratio)), h = Math.max(1, Math.round(ch * f.ratio));
    if (c.width !== w || c.height !== h) {
      c.width = w; // a new size empties the canvas: the next frame draws it whole again
      c.height = h;
      CBWeb.canvasVersion++;
    }
    if (CBWeb.onLayout) CBWeb.onLayout(f);
    return [cw, ch];
  },

  // A point of the window (CSS pixels, as events give them) in the stage's own coordinates.
  stagePoint: function (clientX, clientY) {
    var f = CBWeb.frame, dx = clientX - f.cx, dy = clientY - f.cy;
    // The stage is turned a quarter clockwise: its x runs down the window, its y to the left.
    var x = f.turned ? dy : dx, y = f.turned ? -dx : dy;
    return [x + f.stageW / 2, y + f.stageH / 2];
  },

  // A point of the window on the canvas, in CSS pixels from the canvas's top left corner.
  canvasPoint: function (clientX, clientY) {
    var p = CBWeb.stagePoint(clientX, clientY);
    return [p[0] - CBWeb.frame.left, p[1] - CBWeb.frame.top];
  },

  loadTexture: function (path) {
    var id = CBWeb.images.length;
    var entry = { bitmap: null, width: 0, height: 0, failed: false };
    CBWeb.images.push(entry);
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      entry.failed = true;
      CBWeb.warnOnce('read ' + path, "cannot read picture '" + path + "' (drawn as nothing)");
      return id;
    }
    CBWeb.pending++;
    // The page's copy of a picture is a WebP or a PNG under the same name ("RIFF....WEBP" or not).
    var webp = bytes.length > 12 && String.fromCharCode(bytes[8], bytes[9], bytes[10], bytes[11]) === 'WEBP';
    createImageBitmap(new Blob([bytes], { type: webp ? 'image/webp' : 'image/png' })).then(function (bitmap) {
      entry.bitmap = bitmap;
      entry.width = bitmap.width;
      entry.height = bitmap.height;
    }, function () {
      entry.failed = true;
      CBWeb.warnOnce('decode ' + path, "cannot decode picture '" + path + "' (drawn as nothing)");
    }).finally(function () {
      CBWeb.pending--;
      CBWeb.canvasVersion++; // the frames that left it out are drawn again with it
    });
    return id;
  },

  beginFrame: function (designW, designH) {
    var c = CBWeb.canvas, ctx = CBWeb.ctx;
    // Exact fit: design space (y up from the bottom left) stretched over the whole canvas.
    var sx = c.width / designW, sy = c.height / designH;
    CBWeb.toPixels = [sx, 0, 0, -sy, 0, c.height];
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, c.width, c.height);
    ctx.imageSmoothingEnabled = true;
    CBWeb.clipDepth = 0;
  },

  endFrame: function () {
    while (CBWeb.clipDepth > 0) {
      CBWeb.ctx.restore();
      CBWeb.clipDepth--;
    }
    if (CBWeb.onFrame) CBWeb.onFrame();
    if (CBWeb.tinted.size > 256) CBWeb.tinted.clear();
  },

  // A frame whose draw list is the one the canvas shows: the canvas is not touched (the browser
  // then has nothing to put on the screen again); what follows a frame still runs.
  frameUnchanged: function () {
    if (CBWeb.onFrame) CBWeb.onFrame();
  },

  // The item's transform (local box, y up) followed by design space to pixels.
  setItemTransform: function (a, b, c, d, tx, ty) {
    var p = CBWeb.toPixels;
    CBWeb.ctx.setTransform(p[0] * a, p[3] * b, p[0] * c, p[3] * d, p[0] * tx, p[3] * ty + p[5]);
  },

  colour: function (r, g, b, a) {
    return 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')';
  },

  // The part of a picture multiplied by a colour, made once and kept while it is drawn.
  tintedPiece: function (id, entry, sx, sy, sw, sh, r, g, b) {
    var key = id + '|' + sx + '|' + sy + '|' + sw + '|' + sh + '|' + r + '|' + g + '|' + b;
    var piece = CBWeb.tinted.get(key);
    if (piece) return piece;
    piece = document.createElement('canvas');
    piece.width = Math.max(1, Math.round(sw));
    piece.height = Math.max(1, Math.round(sh));
    var pc = piece.getContext('2d');
    pc.drawImage(entry.bitmap, sx, sy, sw, sh, 0, 0, piece.width, piece.height);
    pc.globalCompositeOperation = 'multiply';
    pc.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    pc.fillRect(0, 0, piece.width, piece.height);
    pc.globalCompositeOperation = 'destination-in';
    pc.drawImage(entry.bitmap, sx, sy, sw, sh, 0, 0, piece.width, piece.height);
    CBWeb.tinted.set(key, piece);
    return piece;
  },

  drawQuad: function (id, sx, sy, sw, sh, rotated, w, h, a, b, c, d, tx, ty, r, g, bl, alpha) {
    var entry = CBWeb.images[id];
    if (!entry || !entry.bitmap || alpha === 0 || w === 0 || h === 0) return;
    if (sw <= 0 || sh <= 0) {
      sx = 0; sy = 0; sw = entry.width; sh = entry.height;
    }
    var ctx = CBWeb.ctx;
    CBWeb.setItemTransform(a, b, c, d, tx, ty);
    ctx.transform(1, 0, 0, -1, 0, h); // the picture's rows run down from the top of the box
    if (rotated) ctx.transform(0, -1, 1, 0, 0, h); // stored a quarter turn clockwise: turn it back
    ctx.globalAlpha = alpha / 255;
    var dw = rotated ? h : w, dh = rotated ? w : h;
    if (r === 255 && g === 255 && bl === 255) {
      ctx.drawImage(entry.bitmap, sx, sy, sw, sh, 0, 0, dw, dh);
    } else {
      ctx.drawImage(CBWeb.tintedPiece(id, entry, sx, sy, sw, sh, r, g, bl), 0, 0, dw, dh);
    }
    ctx.globalAlpha = 1;
  },

  pathOf: function (xy, from, count) {
    var ctx = CBWeb.ctx;
    for (var i = 0; i < count; i++) {
      var x = HEAPF32[(xy >> 2) + 2 * (from + i)], y = HEAPF32[(xy >> 2) + 2 * (from + i) + 1];
      if (i === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y);
    }
    ctx.closePath();
  },

  drawPolygon: function (xy, count, r, g, b, a) {
    if (a === 0 || count < 3) return;
    var ctx = CBWeb.ctx, p = CBWeb.toPixels;
    ctx.setTransform(p[0], 0, 0, p[3], 0, p[5]);
    ctx.beginPath();
    CBWeb.pathOf(xy, 0, count);
    ctx.fillStyle = CBWeb.colour(r, g, b, a);
    ctx.fill();
  },

  // Only what lies inside the stencil's polygons (or, inverted, outside them) shows until the
  // matching end.
  beginClip: function (xy, counts, polygons, inverted) {
    var ctx = CBWeb.ctx, p = CBWeb.toPixels;
    ctx.save();
    CBWeb.clipDepth++;
    ctx.setTransform(p[0], 0, 0, p[3], 0, p[5]);
    ctx.beginPath();
    if (inverted) {
      var c = CBWeb.canvas;
      ctx.rect(-1, -1, c.width / p[0] + 2, c.height / -p[3] + 2);
    }
    var from = 0;
    for (var i = 0; i < polygons; i++) {
      var n = HEAP32[(counts >> 2) + i];
      if (n >= 3) CBWeb.pathOf(xy, from, n);
      from += n;
    }
    ctx.clip(inverted ? 'evenodd' : 'nonzero');
  },

  endClip: function () {
    if (CBWeb.clipDepth === 0) {
      CBWeb.warnOnce('clip', 'the draw list ends a clip that was never begun (ignored)');
      return;
    }
    CBWeb.ctx.restore();
    CBWeb.clipDepth--;
  },

  // Liberation Sans metrics, in em: ascent, and the distance from one line to the next.
  kAscent: 0.905,
  kLineSkip: 1.149,

  wrapLines: function (ctx, text, width) {
    var lines = [];
    text.split('\n').forEach(function (paragraph) {
      if (width <= 0) {
        lines.push(paragraph);
        return;
      }
      var words = paragraph.split(' '), line = '';
      words.forEach(function (word) {
        var tryLine = line === '' ? word : line + ' ' + word;
        if (line !== '' && ctx.measureText(tryLine).width > width) {
          lines.push(line);
          line = word;
        } else {
          line = tryLine;
        }
      });
      lines.push(line);
    });
    return lines;
  },

  drawText: function (text, bold, size, boxW, boxH, align, valign, wrap, a, b, c, d, tx, ty, colour,
                      outline, outlineSize) {
    if (text === '' || size <= 0 || (colour >>> 24) === 0) return;
    var ctx = CBWeb.ctx;
    ctx.font = (bold ? 'bold ' : '') + size + 'px "Liberation Sans"';
    var lines = CBWeb.wrapLines(ctx, text, wrap ? boxW : 0);
    var widths = lines.map(function (l) { return ctx.measureText(l).width; });
    var w = Math.max.apply(null, widths), h = lines.length * size * CBWeb.kLineSkip;
    // The block of lines sits in the box as the alignments say (align 0 left, 1 centre, 2 right;
    // vAlign 0 top, 1 centre, 2 bottom).
    var x = align === 1 ? (boxW - w) / 2 : align === 2 ? boxW - w : 0;
    var y = valign === 0 ? boxH - h : valign === 1 ? (boxH - h) / 2 : 0;
    CBWeb.setItemTransform(a, b, c, d, tx, ty);
    ctx.transform(1, 0, 0, -1, x, y + h); // text runs down from the top of its block
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    var outlined = outlineSize > 0 && (outline >>> 24) !== 0;
    if (outlined) {
      ctx.lineJoin = 'round';
      ctx.lineWidth = 2 * outlineSize;
      ctx.strokeStyle = CBWeb.packedColour(outline);
    }
    ctx.fillStyle = CBWeb.packedColour(colour);
    for (var i = 0; i < lines.length; i++) {
      var lx = align === 1 ? (w - widths[i]) / 2 : align === 2 ? w - widths[i] : 0;
      var ly = size * (CBWeb.kAscent + i * CBWeb.kLineSkip);
      if (outlined) ctx.strokeText(lines[i], lx, ly);
      ctx.fillText(lines[i], lx, ly);
    }
  },

  // 0xAABBGGRR, as the C++ side packs a colour.
  packedColour: function (v) {
    return CBWeb.colour(v & 255, (v >>> 8) & 255, (v >>> 16) & 255, v >>> 24);
  },

  // ---- sound -------------------------------------------------------------------------------

  audio: null,
  audioWaiting: null, // what asked for the sound before the context existed, run once it does
  buffers: new Map(), // path -> Promise of an AudioBuffer (null when it cannot be decoded)
  music: { path: '', loop: true, source: null, startedAt: 0, offset: 0, playing: false, wanted: false },
  effectsPlayed: 0,

  audioContext: function () {
    if (CBWeb.audio) return CBWeb.audio;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      CBWeb.warnOnce('audio', 'this browser has no WebAudio; the game plays silently');
      return null;
    }
    var ctx = new Context();
    var a = { ctx: ctx, music: ctx.createGain(), effects: ctx.createGain() };
    a.music.connect(ctx.destination);
    a.effects.connect(ctx.destination);
    CBWeb.audio = a;
    if (CBWeb.inBackground) ctx.suspend(); // made while the page is away
    // Browsers keep sound off until the player first touches the page.
    var wake = function () {
      if (ctx.state === 'suspended' && !CBWeb.inBackground) ctx.resume();
    };
    ['pointerdown', 'keydown', 'touchend'].forEach(function (t) {
      window.addEventListener(t, wake, { capture: true });
    });
    return a;
  },

  // Runs `use` with the sound's context. Making the context takes the browser tens of milliseconds
  // (it opens the audio device), so the first one is made once the first screen is drawn with its
  // pictures (or after a second at most), not before: what the game asked of the sound until then
  // runs then, in the order it was asked.
  withAudio: function (use) {
    if (CBWeb.audio) {
      use(CBWeb.audio);
      return;
    }
    if (!CBWeb.audioWaiting) {
      CBWeb.audioWaiting = [];
      var frames = 0;
      var whenDrawn = function () {
        if (++frames < 60 && (frames < 2 || CBWeb.pending > 0)) {
          requestAnimationFrame(whenDrawn);
          return;
        }
        setTimeout(function () {
          var a = CBWeb.audioContext(), waiting = CBWeb.audioWaiting;
          CBWeb.audioWaiting = null;
          if (a) waiting.forEach(function (f) { f(a); });
        }, 0);
      };
      requestAnimationFrame(whenDrawn);
    }
    CBWeb.audioWaiting.push(use);
  },

  buffer: function (a, path) {
    var found = CBWeb.buffers.get(path);
    if (found) return found;
    var promise;
    try {
      var bytes = FS.readFile(path);
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      promise = a.ctx.decodeAudioData(copy).catch(function () {
        CBWeb.warnOnce('decode ' + path, "cannot decode sound '" + path + "' (not played)");
        return null;
      });
    } catch (e) {
      CBWeb.warnOnce('read ' + path, "cannot read sound '" + path + "' (not played)");
      promise = Promise.resolve(null);
    }
    CBWeb.buffers.set(path, promise);
    return promise;
  },

  stopMusicSource: function () {
    var m = CBWeb.music;
    if (m.source) {
      m.source.onended = null;
      try { m.source.stop(); } catch (e) { /* never started */ }
      m.source.disconnect();
      m.source = null;
    }
    m.playing = false;
  },

  // Starts the wanted track at `offset` seconds once its sound is decoded.
  startMusic: function (offset) {
    var m = CBWeb.music;
    var path = m.path;
    m.wanted = true;
    m.offset = offset;
    CBWeb.withAudio(function (a) {
      CBWeb.buffer(a, path).then(function (buffer) { CBWeb.startDecodedMusic(a, path, buffer); });
    });
  },

  // The track asked for, decoded: it starts unless another was asked for since or it is not wanted.
  startDecodedMusic: function (a, path, buffer) {
    var m = CBWeb.music;
    if (!buffer || !m.wanted || m.path !== path || m.source) return;
    var source = a.ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = m.loop;
    source.connect(a.music);
    source.onended = function () {
      if (m.source === source) { m.source = null; m.playing = false; m.wanted = false; }
    };
    var start = m.offset % buffer.duration;
    source.start(0, start);
    m.source = source;
    m.startedAt = a.ctx.currentTime - start;
    m.playing = true;
  },

  playMusic: function (path, loop) {
    CBWeb.stopMusicSource();
    CBWeb.music.path = path;
    CBWeb.music.loop = loop;
    CBWeb.startMusic(0);
  },

  stopMusic: function () {
    CBWeb.stopMusicSource();
    CBWeb.music.wanted = false;
    CBWeb.music.offset = 0;
  },

  pauseMusic: function () {
    var m = CBWeb.music;
    if (!m.wanted) return;
    var offset = m.source && CBWeb.audio ? CBWeb.audio.ctx.currentTime - m.startedAt : m.offset;
    CBWeb.stopMusicSource();
    m.wanted = false;
    m.offset = offset;
  },

  resumeMusic: function () {
    var m = CBWeb.music;
    if (m.path && !m.wanted) CBWeb.startMusic(m.offset);
  },

  rewindMusic: function () {
    if (!CBWeb.music.path) return;
    CBWeb.stopMusicSource();
    CBWeb.startMusic(0);
  },

  setVolume: function (which, v) {
    CBWeb.withAudio(function (a) { (which === 0 ? a.music : a.effects).gain.value = v; });
  },

  playEffect: function (path, loop, pitch, pan, gain) {
    var asked = performance.now();
    CBWeb.withAudio(function (a) { CBWeb.playDecodedEffect(a, path, loop, pitch, pan, gain, asked); });
  },

  playDecodedEffect: function (a, path, loop, pitch, pan, gain, asked) {
    CBWeb.buffer(a, path).then(function (buffer) {
      // An effect that took long to decode the first time is late: it is not played then.
      if (!buffer || performance.now() - asked > 500) return;
      var source = a.ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = loop;
      source.playbackRate.value = pitch > 0 ? pitch : 1;
      var level = a.ctx.createGain();
      level.gain.value = gain;
      var node = source.connect(level);
      if (a.ctx.createStereoPanner) {
        var panner = a.ctx.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, pan));
        node = level.connect(panner);
      } else {
        node = level;
      }
      node.connect(a.effects);
      source.start();
      CBWeb.effectsPlayed++;
    });
  },

  // ---- the store ---------------------------------------------------------------------------

  // The store itself is CBStore (store.js): localStorage, kept durable by IndexedDB.
  storeGet: function (key) { return CBStore.get(key); },
  storeSet: function (key, value) { CBStore.set(key, value); },
  storeFlush: function () { return CBStore.flush(); },
  storeClear: function (prefix) { CBStore.clear(prefix); },

  // ---- the host ----------------------------------------------------------------------------

  shares: [],

  // The share card: the screen as it is, the size of the canvas, with the level's number on a band
  // across its foot, offered as a PNG.
  shareCard: function (level) {
    var c = CBWeb.canvas;
    var card = document.createElement('canvas');
    var band = Math.round(c.height * 0.12);
    card.width = c.width;
    card.height = c.height;
    var ctx = card.getContext('2d');
    ctx.drawImage(c, 0, 0);
    ctx.fillStyle = 'rgba(24,32,48,0.85)';
    ctx.fillRect(0, c.height - band, card.width, band);
    ctx.fillStyle = '#fff';
    ctx.font = 'bold ' + Math.round(band * 0.5) + 'px "Liberation Sans"';
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillText('Cagebreak \u2014 level ' + level + ' won', card.width / 2, c.height - band / 2);
    var name = 'cagebreak-level' + level + '.png';
    var url = card.toDataURL('image/png');
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    CBWeb.shares.push({ level: level, name: name, bytes: url.length });
    console.log('cagebreak: share card for level ' + level + ' offered as ' + name);
  },

  // The game's chatter ("Game Win!!!"): kept for the page's hooks, in the console only with
  // ?verbose in the address, as the desktop's terminal shows it only with --verbose.
  traces: [],
  kTracesKept: 1000,
  verbose: /[?&]verbose(=|&|$)/.test(location.search),
  trace: function (line) {
    CBWeb.traces.push(line);
    if (CBWeb.traces.length > CBWeb.kTracesKept) CBWeb.traces.shift();
    if (CBWeb.verbose) console.log(line);
  },

  moreGames: function () {
    console.log('cagebreak: the player asked for more games (this page has no such page to open)');
  },
};

// For the browser test: the game's chatter so far (the last kTracesKept lines).
window.cagebreakTraces = function () { return CBWeb.traces.slice(); };
