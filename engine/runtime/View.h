#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

enum class ResolutionPolicy { ExactFit };

// The surface the game is shown on: a window of some size in pixels, onto which the design area
// is mapped. Window coordinates have their origin at the top left with y down.
class View : public Ref {
public:
    static View* create(const std::string& title, Size frameSize = {960, 540});

    const std::string& getTitle() const { return title_; }
    void setFrameSize(Size size) { frame_ = size; }
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Exact fit: the design area is stretched over the whole window in both directions.
    Vec2 windowToDesign(Vec2 windowPoint) const;
    Vec2 designToWindow(Vec2 designPoint) const;

private:
    View(std::string title, Size frame) : title_(std::move(title)), frame_(frame) {}
    std::string title_;
    Size frame_;
    Size design_{960, 540};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

} // namespace engine
