#pragma once

#include "backends/headless/RecordingAudioEngine.h"
#include "backends/headless/RecordingHost.h"
#include "engine/base/Geometry.h"
#include "engine/runtime/EventDispatcher.h"

#include <cstdint>

namespace headless {

// Runs the engine with no window: frames advance only when the driver asks, input arrives as
// design points, and sound and host calls are recorded instead of performed.
class HeadlessBackend {
public:
    // Installs a 960 x 540 view titled "Cagebreak" and the recording audio engine and host.
    HeadlessBackend();
    // Removes what it installed.
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    void advance(std::uint64_t frames);
    // Queues a finger event; the next frame delivers it.
    void touch(engine::TouchPhase phase, engine::Vec2 designPoint, int id = 0);

    RecordingAudioEngine& audio() { return audio_; }
    RecordingHost& host() { return host_; }

private:
    RecordingAudioEngine audio_;
    RecordingHost host_;
};

} // namespace headless
