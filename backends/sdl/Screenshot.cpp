#include "backends/sdl/Screenshot.h"

#include "backends/sdl/OffscreenCanvas.h"
#include "backends/sdl/PngFile.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/platform/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <memory>

namespace sdl {
namespace {

// One canvas for the whole run, so that each picture is decoded once, not for every shot.
std::unique_ptr<OffscreenCanvas>& canvasSlot() {
    static std::unique_ptr<OffscreenCanvas> canvas;
    return canvas;
}

OffscreenCanvas& canvasOf(int width, int height) {
    std::unique_ptr<OffscreenCanvas>& canvas = canvasSlot();
    if (!canvas || canvas->width() != width || canvas->height() != height)
        canvas = std::make_unique<OffscreenCanvas>(width, height);
    return *canvas;
}

bool shownPixels(int& width, int& height) {
    const engine::Size frame = shownFrameSize();
    width = static_cast<int>(std::lround(frame.width));
    height = static_cast<int>(std::lround(frame.height));
    return width > 0 && height > 0;
}

// Handed each frame's draw list by the director (the headless game draws nothing otherwise), it
// draws the first frame of each screen on the screenshot canvas (its pictures decoded, its texts
// rendered), and decodes any picture a later frame shows that the canvas has not decoded yet;
// other frames cost it a look-up per picture.
class ScreenshotReadier final : public engine::Renderer {
public:
    void render(const engine::DrawList& list) override {
        auto* director = engine::Director::getInstance();
        const engine::Scene* scene = director->getRunningScene();
        int width = 0, height = 0;
        if (!shownPixels(width, height))
            return;
        OffscreenCanvas& canvas = canvasOf(width, height);
        if (!canvas.ok())
            return;
        if (scene != shown_) {
            shown_ = scene;
            canvas.draw(list, director->getWinSize());
        } else if (!canvas.hasPicturesOf(list)) {
            canvas.loadPicturesOf(list);
        }
    }

private:
    // Compared, never followed: a new scene made where the last one was freed only loses its
    // texts' early rendering (they are rendered at the shot), as its pictures are still decoded.
    const engine::Scene* shown_ = nullptr;
};

} // namespace

void prepareScreenshots() {
    if (SdlWindow::active())
        return;
    static ScreenshotReadier readier;
    int width = 0, height = 0;
    if (shownPixels(width, height) && canvasOf(width, height).ok())
        reservePngEncoder(width, height);
    engine::Director::getInstance()->setRenderer(&readier);
}

void redrawNextShot() {
    if (std::unique_ptr<OffscreenCanvas>& canvas = canvasSlot())
        canvas->forgetShownList();
}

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
    int width = 0, height = 0;
    shownPixels(width, height);
    return savePicture(currentFrame(), engine::Director::getInstance()->getWinSize(), width, height, path,
                       error);
}

bool savePicture(const engine::DrawList& list, engine::Size design, int width, int height,
                 const std::string& path, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the view has no size to take a picture of";
        return false;
    }
    OffscreenCanvas& canvas = canvasOf(width, height);
    if (!canvas.ok()) {
        error = canvas.error();
        return false;
    }
    canvas.draw(list, design);
    return canvas.savePng(path, error);
}

} // namespace sdl
