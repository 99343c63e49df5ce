// The functions the C++ side of the web backend calls (emcc --js-library); each hands over to
// CBWeb in page.js.
mergeInto(LibraryManager.library, {
  cbweb_canvas_size: function (width, height) {
    var size = CBWeb.fitCanvas();
    HEAPF32[width >> 2] = size[0];
    HEAPF32[height >> 2] = size[1];
  },
  cbweb_begin_frame: function (designW, designH) { CBWeb.beginFrame(designW, designH); },
  cbweb_end_frame: function () { CBWeb.endFrame(); },
  cbweb_canvas_version: function () { return CBWeb.canvasVersion; },
  cbweb_frame_unchanged: function () { CBWeb.frameUnchanged(); },
  cbweb_load_texture: function (path) { return CBWeb.loadTexture(UTF8ToString(path)); },
  cbweb_draw_quad: function (id, sx, sy, sw, sh, rotated, w, h, a, b, c, d, tx, ty, r, g, bl, alpha) {
    CBWeb.drawQuad(id, sx, sy, sw, sh, rotated, w, h, a, b, c, d, tx, ty, r, g, bl, alpha);
  },
  cbweb_draw_polygon: function (xy, count, r, g, b, a) { CBWeb.drawPolygon(xy, count, r, g, b, a); },
  cbweb_draw_text: function (text, bold, size, boxW, boxH, align, valign, wrap, a, b, c, d, tx, ty,
                             colour, outline, outlineSize) {
    CBWeb.drawText(UTF8ToString(text), bold, size, boxW, boxH, align, valign, wrap, a, b, c, d, tx, ty,
                   colour >>> 0, outline >>> 0, outlineSize);
  },
  cbweb_begin_clip: function (xy, counts, polygons, inverted) { CBWeb.beginClip(xy, counts, polygons, inverted); },
  cbweb_end_clip: function () { CBWeb.endClip(); },

  cbweb_music_play: function (path, loop) { CBWeb.playMusic(UTF8ToString(path), !!loop); },
  cbweb_music_stop: function () { CBWeb.stopMusic(); },
  cbweb_music_pause: function () { CBWeb.pauseMusic(); },
  cbweb_music_resume: function () { CBWeb.resumeMusic(); },
  cbweb_music_rewind: function () { CBWeb.rewindMusic(); },
  cbweb_set_volume: function (which, v) { CBWeb.setVolume(which, v); },
  cbweb_effect_play: function (path, loop, pitch, pan, gain) {
    CBWeb.playEffect(UTF8ToString(path), !!loop, pitch, pan, gain);
  },

  // The stored text for `key` copied into `out` (at most `size` bytes with its end): its length,
  // -1 when there is none, -2 when it does not fit (no number is that long).
  cbweb_store_get: function (key, out, size) {
    var v = CBWeb.storeGet(UTF8ToString(key));
    if (v === null) return -1;
    if (lengthBytesUTF8(v) + 1 > size) return -2;
    stringToUTF8(v, out, size);
    return lengthBytesUTF8(v);
  },
  cbweb_store_set: function (key, value) { CBWeb.storeSet(UTF8ToString(key), UTF8ToString(value)); },
  // The writes since the last flush made durable together; 0 when they last only as long as the page.
  cbweb_store_flush: function () { return CBWeb.storeFlush() ? 1 : 0; },
  cbweb_store_clear: function (prefix) { CBWeb.storeClear(UTF8ToString(prefix)); },

  cbweb_share_card: function (level) { CBWeb.shareCard(level); },
  cbweb_more_games: function () { CBWeb.moreGames(); },
  cbweb_log: function (line) { console.log(UTF8ToString(line)); },
  cbweb_trace: function (line) { CBWeb.trace(UTF8ToString(line)); },
  cbweb_warn: function (line) { console.warn(UTF8ToString(line)); },
});
