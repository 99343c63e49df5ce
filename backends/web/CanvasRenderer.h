#pragma once

#include "engine/platform/DrawList.h"
#include "engine/platform/Renderer.h"

#include <map>
#include <string>
#include <vector>

namespace web {

// Draws the engine's draw list on the page's canvas (a 2D context), design space stretched over
// the whole canvas (exact fit). Pictures are decoded by the browser from the packaged assets;
// one still decoding is left out of the frame until it is ready. A frame whose list is the one
// the canvas shows draws nothing: the canvas keeps its pixels and the browser has nothing new to
// put on the screen.
class CanvasRenderer : public engine::Renderer {
public:
    explicit CanvasRenderer(engine::Size designSize) : designSize_(designSize) {}
    void setDesignSize(engine::Size size) { designSize_ = size; }
    void render(const engine::DrawList& list) override;

private:
    int texture(const std::string& assetPath);
    void draw(const engine::DrawQuad& quad);
    void draw(const engine::DrawPolygon& polygon);
    void draw(const engine::DrawText& text);
    void draw(const engine::DrawClipBegin& clip);
    void draw(const engine::DrawClipEnd&);

    engine::Size designSize_;
    std::map<std::string, int> textures_; // asset path -> the page's picture id, -1 when missing
    // What the canvas shows: the list drawn last, at what design size, and the page's count of
    // what changes a picture without changing the list (a picture decoded since, a new canvas size).
    std::vector<engine::DrawCommand> shown_;
    engine::Size shownDesignSize_;
    int shownCanvasVersion_ = -1;
};

} // namespace web
