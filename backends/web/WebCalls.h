#pragma once

// The page's side of the web backend (library.js): drawing on the canvas, WebAudio,
// localStorage and the page's host functions. Colours are packed as 0xAABBGGRR.
extern "C" {
void cbweb_canvas_size(float* width, float* height); // in CSS pixels
void cbweb_begin_frame(float designW, float designH);
void cbweb_end_frame();
// Counts what changes the picture a draw list makes without changing the list: a picture decoded
// (or failed) since, a new canvas size.
int cbweb_canvas_version();
// The end of a frame that drew nothing, because nothing changed.
void cbweb_frame_unchanged();
int cbweb_load_texture(const char* path);
void cbweb_draw_quad(int id, float sx, float sy, float sw, float sh, int rotated, float w, float h, float a,
                     float b, float c, float d, float tx, float ty, int r, int g, int bl, int alpha);
void cbweb_draw_polygon(const float* xy, int count, int r, int g, int b, int a);
void cbweb_draw_text(const char* text, int bold, float size, float boxW, float boxH, int align, int valign,
                     int wrap, float a, float b, float c, float d, float tx, float ty, unsigned colour,
                     unsigned outline, float outlineSize);
void cbweb_begin_clip(const float* xy, const int* counts, int polygons, int inverted);
void cbweb_end_clip();

void cbweb_music_play(const char* path, int loop);
void cbweb_music_stop();
void cbweb_music_pause();
void cbweb_music_resume();
void cbweb_music_rewind();
void cbweb_set_volume(int which, float volume); // 0 music, 1 effects
void cbweb_effect_play(const char* path, int loop, float pitch, float pan, float gain);

int cbweb_store_get(const char* key, char* out, int size);
void cbweb_store_set(const char* key, const char* value);
int cbweb_store_flush();
// Removes every stored item whose name starts with `prefix`.
void cbweb_store_clear(const char* prefix);

void cbweb_share_card(int level);
void cbweb_more_games();
void cbweb_log(const char* line);
// A line of the game's chatter: kept by the page (window.cagebreakTraces()), shown in the console
// only when the address has "?verbose".
void cbweb_trace(const char* line);
void cbweb_warn(const char* line);
}
