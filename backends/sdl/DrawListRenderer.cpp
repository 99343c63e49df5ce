/*
 * Turns a list of drawing commands into SDL render calls, in list order, so later commands land on
 * top of earlier ones. draw() first works out designToPixels_, and quads and text multiply their
 * own transform onto it to reach output pixels. Shapes then take one of two routes: a direct
 * rectangle copy or fill while no clip is open and the sides stay upright, or a convex piece
 * handed to emit(), which cuts it by the open clips and submits triangles. Clip commands draw
 * nothing themselves; they change the clip stack that the commands after them are cut by. The
 * texture and text caches are kept from one draw to the next.
 */
#include "backends/sdl/DrawListRenderer.h"

#include "engine/base/Log.h"
#include "engine/platform/TextMetrics.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

namespace sdl {
namespace {

using engine::AffineTransform;
using engine::Vec2;

// Merges several lambdas into one callable by inheriting their call operators, so std::visit picks
// the one that fits the command. A command type that no lambda accepts fails to compile.
template <class... F> struct Overloaded : F... { using F::operator()...; };
// Lets the lambda types, which cannot be written out, be deduced from the braces.
template <class... F> Overloaded(F...) -> Overloaded<F...>;

SDL_Color sdlColor(engine::Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

// How many output pixels one local unit covers (the mean of the two axes for a skewed transform).
float pixelScale(const AffineTransform& t) {
    // The root of the area factor: a = 2, d = -8 with b = c = 0 gives sqrt(16) = 4. The absolute
    // value is needed because designToPixels_ turns y over, which makes the determinant negative.
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

int roundedPixels(float value) {
    return static_cast<int>(std::lround(value));
}

// Picture coordinates of the four corners (bottom left, bottom right, top right, top left) of a
// frame at `source` pixels of a picture of size w x h. A rotated frame is stored turned a quarter
// turn clockwise, so its left edge runs along the top of `source`.
void frameCorners(const engine::Rect& source, bool rotated, float w, float h, ClipVertex (&uv)[4]) {
    const float x0 = source.minX(), y0 = source.minY(), x1 = source.maxX(), y1 = source.maxY();
    // `source` is the area as stored, so a rotated frame shown 40 wide and 10 high takes up 10 by
    // 40 pixels, and its bottom edge runs down the 40 pixels of the left side.
    const std::array<Vec2, 4> corners = rotated
                                            ? std::array<Vec2, 4>{{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}}
                                            : std::array<Vec2, 4>{{{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}};
    for (int i = 0; i < 4; ++i) {
        // Texture coordinates run from 0 to 1. Only u and v are filled in; drawImage supplies the
        // positions.
        uv[i].u = corners[i].x / w;
        uv[i].v = corners[i].y / h;
    }
}

// A label without dimensions has the estimated size of its unwrapped text as its box; only a
// box of other dimensions asks for wrapping.
bool wantsWrapping(const engine::DrawText& text) {
    return text.box.width > 0 &&
           std::fabs(text.box.width - engine::estimateTextSize(text.text, text.fontSize).width) > 0.01f;
}

// Same corner order as frameCorners; v is 1 at the bottom because picture rows run downwards.
constexpr ClipVertex kWholePicture[4] = {{0, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 0}, {0, 0, 0, 0}};

} // namespace

// The renderer is borrowed, not owned. It has to outlive this object, since the textures in both
// caches belong to it.
DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), texts_(renderer) {}

DrawListRenderer::~DrawListRenderer() = default;

void DrawListRenderer::draw(const engine::DrawList& list, engine::Size designSize,
                            engine::ResolutionPolicy policy) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // Design space has y up from the bottom left; pixels have y down from the top left. The
    // design area covers the output, or keeps its proportions in the middle of it.
    designToPixels_ = {};
    // A design size without area would divide by zero, so the transform then stays at its default.
    if (designSize.width > 0 && designSize.height > 0) {
        const engine::Rect area =
            engine::designAreaIn({static_cast<float>(width), static_cast<float>(height)}, designSize, policy);
        // For a 400 x 300 design filling 800 x 600 pixels, a = 2, d = -2 and ty = 600: design
        // point (0, 0) lands on pixel row 600, the bottom edge, and (0, 300) on row 0.
        designToPixels_.a = area.size.width / designSize.width;
        designToPixels_.d = -area.size.height / designSize.height;
        designToPixels_.tx = area.origin.x;
        designToPixels_.ty = area.origin.y + area.size.height;
    }
    textures_.followAssetRoot();
    // Applies to shapes without a texture, both filled rectangles and triangles. SDL_RenderClear
    // ignores it and overwrites the output.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // A clip that the previous list left open must not cut this one.
    openClips_ = 0;
    // Borrowed for the length of the loop only: drawQuad uses it, with at_, to look ahead for
    // pictures that still need loading.
    drawing_ = &list;
    for (at_ = 0; at_ < list.commands.size(); ++at_)
        std::visit(Overloaded{[this](const engine::DrawQuad& c) { drawQuad(c); },
                              [this](const engine::DrawPolygon& c) { drawPolygon(c); },
                              [this](const engine::DrawText& c) { drawText(c); },
                              [this](const engine::DrawClipBegin& c) { beginClip(c); },
                              [this](const engine::DrawClipEnd&) { endClip(); }},
                   list.commands[at_]);
    drawing_ = nullptr;
    texts_.endFrame();
}

bool DrawListRenderer::hasPicturesOf(const engine::DrawList& list) const {
    if (!textures_.followsAssetRoot())
        return false; // its pictures are another folder's until it draws or loads again
    for (const engine::DrawCommand& command : list.commands)
        if (const auto* quad = std::get_if<engine::DrawQuad>(&command);
            quad && !textures_.find(quad->texture))
            return false;
    return true;
}

void DrawListRenderer::loadPicturesOf(const engine::DrawList& list) {
    textures_.followAssetRoot();
    // loadPicturesFrom reads the list through this pointer, so it has to be set around the call.
    drawing_ = &list;
    loadPicturesFrom(0);
    drawing_ = nullptr;
}

void DrawListRenderer::loadPicturesFrom(std::size_t first) {
    // Names are collected first and handed over in one call. Nothing is loaded while collecting,
    // so three quads with the same new picture put its name in three times.
    missing_.clear();
    for (std::size_t i = first; i < drawing_->commands.size(); ++i)
        if (const auto* quad = std::get_if<engine::DrawQuad>(&drawing_->commands[i]);
            quad && !textures_.find(quad->texture))
            missing_.push_back(quad->texture);
    textures_.loadAll(missing_);
}

void DrawListRenderer::drawQuad(const engine::DrawQuad& quad) {
    // The first picture not loaded yet: this frame's others that are not are loaded with it, at
    // once (the first frame of a screen, the first screenshot of a run).
    if (drawing_ && !textures_.find(quad.texture))
        loadPicturesFrom(at_);
    const TextureCache::Picture picture = textures_.get(quad.texture);
    SDL_Texture* texture = picture.texture;
    // A picture that could not be had draws nothing, and the rest of the list goes on.
    if (!texture || quad.color.a == 0)
        return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    engine::Rect source = quad.source;
    // A source without area stands for the whole picture. Otherwise it is scaled to the pixels of
    // the loaded texture: with scaleX = 2, an x of 10 and a width of 30 become 20 and 60.
    if (source.size.width <= 0 || source.size.height <= 0)
        source = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    else
        source = {source.origin.x * static_cast<float>(picture.scaleX),
                  source.origin.y * static_cast<float>(picture.scaleY),
                  source.size.width * static_cast<float>(picture.scaleX),
                  source.size.height * static_cast<float>(picture.scaleY)};
    // The right-hand transform applies first: local units to design units, then to pixels.
    const AffineTransform toPixels = designToPixels_ * quad.transform;
    const engine::Rect local{0, 0, quad.size.width, quad.size.height};
    // A rotated frame has to be turned back by its texture coordinates, which a plain copy cannot
    // do, so it goes through triangles even when the quad itself is upright.
    if (!quad.sourceRotated && copiesStraight(toPixels)) {
        const SDL_Rect from{roundedPixels(source.minX()), roundedPixels(source.minY()),
                            roundedPixels(source.size.width), roundedPixels(source.size.height)};
        copyStraight(texture, &from, local, toPixels, quad.color);
        return;
    }
    ClipVertex uv[4];
    frameCorners(source, quad.sourceRotated, static_cast<float>(w), static_cast<float>(h), uv);
    drawImage(texture, local, toPixels, uv, quad.color);
}

bool DrawListRenderer::copiesStraight(const AffineTransform& toPixels) const {
    // The test for zero is exact: the slightest tilt takes the triangle route, and so does a
    // quarter turn, although its sides are upright too.
    return openClips_ == 0 && toPixels.b == 0 && toPixels.c == 0;
}

void DrawListRenderer::copyStraight(SDL_Texture* texture, const SDL_Rect* from, const engine::Rect& local,
                                    const AffineTransform& toPixels, engine::Color4B color) {
    // Leaves out b and c, which is right only after copiesStraight() has said yes. With d = -2 and
    // ty = 600, local y from 0 to 50 gives 600 and 500, so the target starts at row 500 and is 100
    // high.
    const float x0 = toPixels.a * local.minX() + toPixels.tx, x1 = toPixels.a * local.maxX() + toPixels.tx;
    const float y0 = toPixels.d * local.minY() + toPixels.ty, y1 = toPixels.d * local.maxY() + toPixels.ty;
    const SDL_FRect to{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    if (to.w <= 0 || to.h <= 0)
        return;
    // Pixels have y down, so a picture stands upright when local y runs up the screen.
    int flip = SDL_FLIP_NONE;
    if (toPixels.a < 0)
        flip |= SDL_FLIP_HORIZONTAL;
    if (toPixels.d > 0)
        flip |= SDL_FLIP_VERTICAL;
    // These settings stay on the texture, which other commands may share, so each copy sets them
    // again. SDL_RenderGeometry ignores them and takes its colour from the vertices.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyExF(renderer_, texture, from, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void DrawListRenderer::drawPolygon(const engine::DrawPolygon& polygon) {
    if (polygon.color.a == 0)
        return;
    // A direct fill cannot be cut, so it is tried only while no clip is open.
    if (openClips_ == 0 && fillStraightRect(polygon))
        return;
    // This buffer is shared with drawImage. It may be refilled only once emit() has returned.
    ConvexPiece& piece = quadPiece_;
    piece.clear();
    for (Vec2 p : polygon.points) {
        const Vec2 pixel = designToPixels_.apply(p);
        piece.push_back({pixel.x, pixel.y, 0, 0});
    }
    if (isConvexPiece(piece)) { // nearly every polygon (a box, a sight cone): drawn as it is
        emit(piece, polygon.color, nullptr);
        return;
    }
    // The outline is copied out first because the loop below refills `piece`, where it came from.
    std::vector<Vec2> pixels;
    for (const ClipVertex& v : piece)
        pixels.push_back({v.x, v.y});
    for (const std::vector<Vec2>& convex : convexPieces(pixels)) {
        piece.clear();
        for (Vec2 p : convex)
            piece.push_back({p.x, p.y, 0, 0});
        emit(piece, polygon.color, nullptr);
    }
}

bool DrawListRenderer::fillStraightRect(const engine::DrawPolygon& polygon) {
    const std::vector<Vec2>& p = polygon.points;
    if (p.size() != 4)
        return false;
    // The two ways round an upright rectangle: (0,0), (4,0), (4,3), (0,3) starts along x, and
    // (0,0), (0,3), (4,3), (4,0) along y. Either direction of travel passes.
    const bool alongX = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    const bool alongY = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    if (!alongX && !alongY)
        return false;
    // Two opposite corners are enough, as designToPixels_ only scales and shifts. Minimum and
    // absolute value put right the corners that the turned y swaps.
    const Vec2 a = designToPixels_.apply(p[0]), b = designToPixels_.apply(p[2]);
    const SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    if (rect.w > 0 && rect.h > 0) {
        const engine::Color4B c = polygon.color;
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &rect);
    }
    // Also true for a rectangle without area: it is dealt with, and there is nothing to draw.
    return true;
}

void DrawListRenderer::drawText(const engine::DrawText& text) {
    const AffineTransform toPixels = designToPixels_ * text.transform;
    const float scale = pixelScale(toPixels);
    if (scale <= 0 || text.color.a == 0)
        return;
    // Text is made at its size on the output, not stretched to it: font size 20 at scale 1.5 asks
    // for 30 pixels.
    const int pixelSize = std::clamp(roundedPixels(text.fontSize * scale), 1, 512);
    const bool outlined = text.outlineSize > 0 && text.outlineColor.a > 0;
    // A thin outline keeps at least one pixel: 0.2 at scale 1.5 is 0.3, which would round to none.
    const int outlinePixels = outlined ? std::max(1, roundedPixels(text.outlineSize * scale)) : 0;
    const int wrapWidth = wantsWrapping(text) ? roundedPixels(text.box.width * scale) : 0;
    const TextImage* image =
        texts_.get(text.text, text.font, pixelSize, outlinePixels, wrapWidth, text.align);
    if (!image)
        return;
    // Back to local units, because toPixels scales again when drawing: 300 pixels at scale 1.5 are
    // 200 units.
    const float w = static_cast<float>(image->width) / scale, h = static_cast<float>(image->height) / scale;
    float x = 0, y = 0;
    // Left and bottom are offset 0, as local y runs up. A 200 wide text centred in a 300 wide box
    // starts at 50; one wider than its box gets a negative offset and sticks out equally on both
    // sides.
    if (text.align == engine::TextAlign::Center)
        x = (text.box.width - w) / 2;
    else if (text.align == engine::TextAlign::Right)
        x = text.box.width - w;
    if (text.vAlign == engine::TextVAlign::Top)
        y = text.box.height - h;
    else if (text.vAlign == engine::TextVAlign::Center)
        y = (text.box.height - h) / 2;
    const bool straight = copiesStraight(toPixels);
    const auto picture = [&](SDL_Texture* texture, const engine::Rect& local, engine::Color4B color) {
        if (straight)
            copyStraight(texture, nullptr, local, toPixels, color);
        else
            drawImage(texture, local, toPixels, kWholePicture, color);
    };
    // Drawn first so that the fill covers its middle. An outline of 3 pixels at scale 1.5 grows
    // the rectangle by 2 units on every side, so x = 50, w = 200 becomes x = 48, w = 204.
    if (image->outline) {
        const float grow = static_cast<float>(image->outlinePixels) / scale;
        picture(image->outline, {x - grow, y - grow, w + 2 * grow, h + 2 * grow}, text.outlineColor);
    }
    picture(image->fill, {x, y, w, h}, text.color);
}

void DrawListRenderer::beginClip(const engine::DrawClipBegin& clip) {
    // Stencils are turned into pixels here because emit() cuts pieces that are already in pixels.
    // The inner vectors are reused, so each is cleared before it is filled.
    stencilPixels_.resize(clip.stencil.size());
    for (std::size_t i = 0; i < clip.stencil.size(); ++i) {
        stencilPixels_[i].clear();
        for (Vec2 p : clip.stencil[i])
            stencilPixels_[i].push_back(designToPixels_.apply(p));
    }
    // Grows only when every stored region is open. With two stored and one open, the second is
    // overwritten by set().
    if (openClips_ == clips_.size())
        clips_.emplace_back();
    clips_[openClips_++].set(stencilPixels_, clip.inverted);
}

void DrawListRenderer::endClip() {
    if (openClips_ > 0) {
        --openClips_;
    } else if (!loggedUnbalancedClip_) {
        engine::log("SDL: the draw list ends a clip that was never begun (ignored)");
        // Set for the life of the renderer, so a list drawn every frame does not fill the log.
        loggedUnbalancedClip_ = true;
    }
}

void DrawListRenderer::drawImage(SDL_Texture* texture, const engine::Rect& local,
                                 const AffineTransform& toPixels, const ClipVertex (&uv)[4],
                                 engine::Color4B color) {
    // The order must match that of `uv`, or the picture comes out turned or mirrored.
    const Vec2 corners[4] = {{local.minX(), local.minY()},
                             {local.maxX(), local.minY()},
                             {local.maxX(), local.maxY()},
                             {local.minX(), local.maxY()}};
    ConvexPiece& piece = quadPiece_;
    piece.resize(4);
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toPixels.apply(corners[i]);
        piece[static_cast<std::size_t>(i)] = {p.x, p.y, uv[i].u, uv[i].v};
    }
    emit(piece, color, texture);
}

void DrawListRenderer::emit(const ConvexPiece& piece, engine::Color4B color, SDL_Texture* texture) {
    const SDL_Color c = sdlColor(color);
    vertices_.clear();
    // A fan of triangles from the piece's first corner, into the kept buffer.
    const auto addFan = [this, c](const ConvexPiece& p) {
        // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three give none. This
        // covers the shape correctly only because the piece is convex.
        for (std::size_t i = 1; i + 1 < p.size(); ++i)
            for (const ClipVertex& v : {p[0], p[i], p[i + 1]})
                vertices_.push_back({{v.x, v.y}, c, {v.u, v.v}});
    };
    if (openClips_ == 0) {
        addFan(piece); // nothing to cut
    } else {
        pieces_.clear();
        pieces_.add() = piece;
        // Each round cuts what the earlier clips left, and the swap makes its output the next
        // round's input. A clip may split a piece into several or drop it, so what remains has
        // passed every open clip.
        for (std::size_t k = 0; k < openClips_; ++k) {
            cut_.clear();
            for (std::size_t i = 0; i < pieces_.size(); ++i)
                clips_[k].clip(pieces_[i], cut_);
            pieces_.swap(cut_);
        }
        for (std::size_t i = 0; i < pieces_.size(); ++i)
            addFan(pieces_[i]);
    }
    // With no index list, SDL takes the vertices three at a time. A piece that was clipped away
    // entirely makes no call.
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                           0);
}

} // namespace sdl
