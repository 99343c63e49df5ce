/*
 * Turns a draw list into calls on the page's canvas. render() first compares the list, the design
 * size and the page's version count with those of the frame drawn last, and only on a difference
 * opens a frame, passes each command in list order to the draw() overload for its type, and closes
 * the frame. Quads get their picture id from texture(), which keeps one answer per path. Polygons
 * and clip shapes are flattened into x, y arrays that exist just for the call.
 */
#include "backends/web/CanvasRenderer.h"

#include "backends/web/WebCalls.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <variant>
#include <vector>

namespace web {
namespace {

// Red is the lowest byte and alpha the highest: r 255, g 128, b 0, a 255 gives 0xFF0080FF.
unsigned packed(engine::Color4B c) {
    return static_cast<unsigned>(c.r) | static_cast<unsigned>(c.g) << 8 | static_cast<unsigned>(c.b) << 16 |
           static_cast<unsigned>(c.a) << 24;
}

// Every font the game names is drawn in Liberation Sans, bold when the name says so.
bool mentionsBold(std::string name) {
    // tolower is undefined for negative values, so each byte is taken as unsigned char first.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("bold") != std::string::npos;
}

// A label without dimensions has the estimated size of its unwrapped text as its box; only a
// box of other dimensions asks for wrapping.
bool wantsWrapping(const engine::DrawText& text) {
    // The tolerance absorbs float rounding: with an estimate of 120, a box of 120.005 stays
    // unwrapped, while one of 80 or 200 wraps.
    return text.box.width > 0 &&
           std::fabs(text.box.width - engine::estimateTextSize(text.text, text.fontSize).width) > 0.01f;
}

int alignCode(engine::TextAlign align) {
    return align == engine::TextAlign::Center ? 1 : align == engine::TextAlign::Right ? 2 : 0;
}

int vAlignCode(engine::TextVAlign align) {
    return align == engine::TextVAlign::Center ? 1 : align == engine::TextVAlign::Bottom ? 2 : 0;
}

} // namespace

void CanvasRenderer::render(const engine::DrawList& list) {
    // Read before drawing and stored afterwards, so a change counted while the frame is drawn
    // still makes the next render() draw again.
    const int version = cbweb_canvas_version();
    if (version == shownCanvasVersion_ && designSize_ == shownDesignSize_ && list.commands == shown_) {
        cbweb_frame_unchanged();
        return;
    }
    cbweb_begin_frame(designSize_.width, designSize_.height);
    for (const engine::DrawCommand& command : list.commands)
        std::visit([this](const auto& c) { draw(c); }, command);
    cbweb_end_frame();
    shown_ = list.commands; // element by element: the texts keep their storage
    shownDesignSize_ = designSize_;
    shownCanvasVersion_ = version;
}

int CanvasRenderer::texture(const std::string& assetPath) {
    auto found = textures_.find(assetPath);
    if (found != textures_.end())
        return found->second;
    auto* files = engine::FileUtils::getInstance();
    int id = -1;
    // A failed lookup is stored as -1 too, so a missing picture is logged once per path and not
    // searched for again in later frames.
    if (!files->isFileExist(assetPath))
        engine::log("web: missing picture '%s' in '%s' (drawn as nothing)", assetPath.c_str(),
                    files->getAssetRoot().c_str());
    else if (auto full = files->fullPathForFilename(assetPath))
        id = cbweb_load_texture(full->c_str());
    return textures_[assetPath] = id;
}

void CanvasRenderer::draw(const engine::DrawQuad& quad) {
    // The picture is looked up before the alpha test, so a fully transparent quad already has its
    // picture requested when it fades in.
    const int id = texture(quad.texture);
    if (id < 0 || quad.color.a == 0)
        return;
    const engine::AffineTransform& t = quad.transform;
    cbweb_draw_quad(id, quad.source.origin.x, quad.source.origin.y, quad.source.size.width,
                    quad.source.size.height, quad.sourceRotated, quad.size.width, quad.size.height, t.a, t.b,
                    t.c, t.d, t.tx, t.ty, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
}

void CanvasRenderer::draw(const engine::DrawPolygon& polygon) {
    std::vector<float> xy;
    xy.reserve(polygon.points.size() * 2);
    for (engine::Vec2 p : polygon.points) {
        xy.push_back(p.x);
        xy.push_back(p.y);
    }
    // The count is in points, not floats: (1,2), (3,4), (5,6) passes six floats and a count of 3.
    cbweb_draw_polygon(xy.data(), static_cast<int>(polygon.points.size()), polygon.color.r, polygon.color.g,
                       polygon.color.b, polygon.color.a);
}

void CanvasRenderer::draw(const engine::DrawText& text) {
    const engine::AffineTransform& t = text.transform;
    cbweb_draw_text(text.text.c_str(), mentionsBold(text.font), text.fontSize, text.box.width,
                    text.box.height, alignCode(text.align), vAlignCode(text.vAlign), wantsWrapping(text), t.a,
                    t.b, t.c, t.d, t.tx, t.ty, packed(text.color), packed(text.outlineColor),
                    text.outlineSize);
}

void CanvasRenderer::draw(const engine::DrawClipBegin& clip) {
    // All polygons share one coordinate array, and counts tells where each ends: a triangle
    // followed by a square gives counts 3, 4 and 14 floats.
    std::vector<float> xy;
    std::vector<int> counts;
    for (const std::vector<engine::Vec2>& polygon : clip.stencil) {
        counts.push_back(static_cast<int>(polygon.size()));
        for (engine::Vec2 p : polygon) {
            xy.push_back(p.x);
            xy.push_back(p.y);
        }
    }
    cbweb_begin_clip(xy.data(), counts.data(), static_cast<int>(counts.size()), clip.inverted);
}

void CanvasRenderer::draw(const engine::DrawClipEnd&) {
    cbweb_end_clip();
}

} // namespace web
