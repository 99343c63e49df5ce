/*
 * Puts the engine under the caller's control by installing a view and this object's own recorders
 * in the engine's singletons. A touch is only queued, so it takes a following advance to have an
 * effect.
 */
#include "backends/headless/HeadlessBackend.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"

namespace headless {

HeadlessBackend::HeadlessBackend() {
    auto* director = engine::Director::getInstance();
    director->setOpenGLView(engine::View::create("Cagebreak", {960, 540}));
    engine::AudioEngine::setInstance(&audio_);
    engine::Host::setInstance(&host_);
}

HeadlessBackend::~HeadlessBackend() {
    // The recorders are members and die right after this body, so the engine must drop its
    // pointers to them first.
    engine::AudioEngine::setInstance(nullptr);
    engine::Host::setInstance(nullptr);
}

void HeadlessBackend::advance(std::uint64_t frames) {
    auto* director = engine::Director::getInstance();
    for (std::uint64_t i = 0; i < frames; ++i)
        director->mainLoop();
}

void HeadlessBackend::touch(engine::TouchPhase phase, engine::Vec2 designPoint, int id) {
    engine::Director::getInstance()->getEventDispatcher()->queueTouch(phase, id, designPoint);
}

} // namespace headless
