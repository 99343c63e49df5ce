#pragma once

#include "backends/sdl/ClipGeometry.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextureCache.h"
#include "engine/platform/DrawList.h"
#include "engine/runtime/View.h"

#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace sdl {

// Draws the engine's draw list with an SDL renderer (a window's, or the software renderer of an
// offscreen picture). A picture that stays upright and unclipped (nearly all of them) is copied
// as a rectangle, which every renderer does fastest; anything turned, skewed or clipped becomes
// triangles through SDL_RenderGeometry, so any affine transform is drawn exactly.
//
// Clipping is done on the geometry, before SDL sees it: each triangle is cut against the
// stencil polygons (split into convex pieces), keeping the parts inside them, or outside them
// for an inverted stencil; nested clips cut one after the other. This gives the same exact
// result on every SDL renderer, the software one included, which has neither a stencil buffer
// nor the custom blend modes an alpha mask would need, and it costs nothing when no clip is open.
class DrawListRenderer {
public:
    explicit DrawListRenderer(SDL_Renderer* renderer);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears the output and draws the list on it, the design area stretched over the whole
    // output in both directions.
    void draw(const engine::DrawList& list, engine::Size designSize,
              engine::ResolutionPolicy policy = engine::ResolutionPolicy::ExactFit);
    // True when every picture the list names has been loaded (or found missing) already.
    bool hasPicturesOf(const engine::DrawList& list) const;
    // Loads every picture of the list that is not loaded yet, drawing nothing.
    void loadPicturesOf(const engine::DrawList& list);

private:
    void drawQuad(const engine::DrawQuad& quad);
    // Loads every picture of the list being drawn, from command `first` on, that is not loaded yet.
    void loadPicturesFrom(std::size_t first);
    void drawPolygon(const engine::DrawPolygon& polygon);
    void drawText(const engine::DrawText& text);
    void beginClip(const engine::DrawClipBegin& clip);
    void endClip();
    // A picture (or a plain colour, with no texture) filling a local rectangle.
    void drawImage(SDL_Texture* texture, const engine::Rect& local, const engine::AffineTransform& toPixels,
                   const ClipVertex (&uv)[4], engine::Color4B color);
    // No clip is open and the transform keeps rectangles upright (mirrored or not).
    bool copiesStraight(const engine::AffineTransform& toPixels) const;
    // The picture (`from` pixels of it, or all with null) copied onto the local rectangle.
    void copyStraight(SDL_Texture* texture, const SDL_Rect* from, const engine::Rect& local,
                      const engine::AffineTransform& toPixels, engine::Color4B color);
    // Fills an upright rectangle as one; false for any other polygon.
    bool fillStraightRect(const engine::DrawPolygon& polygon);
    // Cuts the piece by the open clips and hands what is left to SDL.
    void emit(const ConvexPiece& piece, engine::Color4B color, SDL_Texture* texture);

    SDL_Renderer* renderer_;
    const engine::DrawList* drawing_ = nullptr; // the list being drawn, and the command drawn
    std::size_t at_ = 0;
    std::vector<std::string> missing_; // pictures not loaded yet, kept for the next screen's
    TextureCache textures_;
    TextCache texts_;
    // The clips open now are the first openClips_; the others are kept for their storage.
    std::vector<ClipRegion> clips_;
    std::size_t openClips_ = 0;
    engine::AffineTransform designToPixels_;
    bool loggedUnbalancedClip_ = false;
    // Kept between draws so that drawing allocates nothing once warmed up.
    ConvexPiece quadPiece_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<std::vector<engine::Vec2>> stencilPixels_;
    PieceList pieces_, cut_;
};

} // namespace sdl
