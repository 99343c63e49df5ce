#include "backends/sdl/Screenshot.h"

#include "backends/sdl/OffscreenCanvas.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <memory>

namespace sdl {

engine::DrawList currentFrame() {
    engine::DrawList list;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        scene->visit(list, engine::AffineTransform::identity(), 255);
    return list;
}

engine::Size shownFrameSize() {
    auto* director = engine::Director::getInstance();
    const engine::View* view = director->getOpenGLView();
    return view ? view->getFrameSize() : director->getWinSize();
}

bool saveScreenshot(const std::string& path, std::string& error) {
    if (SdlWindow* window = SdlWindow::active())
        return window->saveScreenshot(path, error);
    const engine::Size frame = shownFrameSize();
    return savePicture(currentFrame(), engine::Director::getInstance()->getWinSize(),
                       static_cast<int>(std::lround(frame.width)),
                       static_cast<int>(std::lround(frame.height)), path, error);
}

bool savePicture(const engine::DrawList& list, engine::Size design, int width, int height,
                 const std::string& path, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the view has no size to take a picture of";
        return false;
    }
    // One canvas for the whole run, so that each picture is decoded once, not for every shot.
    static std::unique_ptr<OffscreenCanvas> canvas;
    if (!canvas || canvas->width() != width || canvas->height() != height)
        canvas = std::make_unique<OffscreenCanvas>(width, height);
    if (!canvas->ok()) {
        error = canvas->error();
        return false;
    }
    canvas->draw(list, design);
    return canvas->savePng(path, error);
}

} // namespace sdl
