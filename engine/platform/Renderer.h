#pragma once

#include "engine/platform/DrawList.h"

namespace engine {

// A backend that draws the frame the director hands it.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const DrawList& list) = 0;
};

} // namespace engine
