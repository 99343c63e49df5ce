#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

// How the design area is put on a window of another shape.
enum class ResolutionPolicy {
    ExactFit, // stretched over the whole window in both directions
    ShowAll,  // kept in proportion, as large as fits, centred; the rest of the window stays dark
};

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

    // Through the policy: a window point to the design point drawn under it, and back.
    Vec2 windowToDesign(Vec2 windowPoint) const;
    Vec2 designToWindow(Vec2 designPoint) const;
    // Where the design area is drawn, in window coordinates (top left, size).
    Rect designArea() const;

private:
    View(std::string title, Size frame) : title_(std::move(title)), frame_(frame) {}
    std::string title_;
    Size frame_;
    Size design_{960, 540};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

// Where a design area of `design` is drawn on a frame of `frame` (window coordinates: top left, size).
Rect designAreaIn(Size frame, Size design, ResolutionPolicy policy);

} // namespace engine
