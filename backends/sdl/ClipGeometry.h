#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace sdl {

// A corner of something to draw, in output pixels, with its picture coordinates (0..1).
struct ClipVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
};

// A convex polygon in either winding, corners in order.
using ConvexPiece = std::vector<ClipVertex>;

// Splits a simple polygon (convex or not, either winding) into convex pieces that cover it
// exactly once: the polygon itself when it is convex, else triangles cut off ear by ear.
// Fewer than three distinct corners, or no area, gives nothing.
std::vector<std::vector<engine::Vec2>> convexPieces(const std::vector<engine::Vec2>& polygon);

// The area through which clipped drawing shows: the union of some polygons, or everything
// outside that union when inverted.
class ClipRegion {
public:
    ClipRegion(const std::vector<std::vector<engine::Vec2>>& polygons, bool inverted);

    // The parts of `piece` that show through the region, as convex pieces that do not overlap.
    // Picture coordinates are interpolated along the cut edges, so a cut picture is not
    // stretched.
    std::vector<ConvexPiece> clip(const ConvexPiece& piece) const;

private:
    std::vector<std::vector<engine::Vec2>> pieces_; // convex, counter-clockwise
    bool inverted_;
};

// The triangles of a convex piece, as a fan from its first corner.
std::vector<ClipVertex> triangleFan(const ConvexPiece& piece);

} // namespace sdl
