#pragma once

#include "engine/base/Geometry.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace sdl {

// A corner of something to draw, in output pixels, with its picture coordinates (0..1).
struct ClipVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
};

// A convex polygon in either winding, corners in order.
using ConvexPiece = std::vector<ClipVertex>;

// A list of pieces that keeps the storage of every piece it ever held: cleared and filled again
// (every frame), it allocates nothing once it has been as long as it needs to be.
class PieceList {
public:
    std::size_t size() const { return used_; }
    bool empty() const { return used_ == 0; }
    const ConvexPiece& operator[](std::size_t i) const { return pieces_[i]; }
    void clear() { used_ = 0; }
    // A new, empty piece at the end.
    ConvexPiece& add();
    // Drops the last piece (one that came out empty).
    void dropLast() { --used_; }
    void swap(PieceList& other) noexcept {
        pieces_.swap(other.pieces_);
        std::swap(used_, other.used_);
    }

private:
    std::vector<ConvexPiece> pieces_;
    std::size_t used_ = 0;
};

// Splits a simple polygon (convex or not, either winding) into convex pieces that cover it
// exactly once: the polygon itself when it is convex, else triangles cut off ear by ear.
// Fewer than three distinct corners, or no area, gives nothing.
std::vector<std::vector<engine::Vec2>> convexPieces(const std::vector<engine::Vec2>& polygon);

// Whether the corners make a convex polygon (in either winding) with some area: one piece as it
// stands, which needs no splitting.
bool isConvexPiece(const ConvexPiece& piece);

// The area through which clipped drawing shows: the union of some polygons, or everything
// outside that union when inverted.
class ClipRegion {
public:
    ClipRegion() = default;
    ClipRegion(const std::vector<std::vector<engine::Vec2>>& polygons, bool inverted);

    // Makes this the region of these polygons. The same polygons as last time (a clip that has
    // not moved since the last frame) keep the pieces worked out then.
    void set(const std::vector<std::vector<engine::Vec2>>& polygons, bool inverted);

    // The parts of `piece` that show through the region, as convex pieces that do not overlap,
    // appended to `shown`. Picture coordinates are interpolated along the cut edges, so a cut
    // picture is not stretched. Works in buffers of the region's own, so it allocates nothing
    // once they have grown to what the clip needs.
    void clip(const ConvexPiece& piece, PieceList& shown);
    std::vector<ConvexPiece> clip(const ConvexPiece& piece);

private:
    std::vector<std::vector<engine::Vec2>> source_; // the polygons as given
    std::vector<std::vector<engine::Vec2>> pieces_; // convex, counter-clockwise
    bool inverted_ = false;
    PieceList rest_, next_;
    ConvexPiece cutting_, scratch_;
};

// The triangles of a convex piece, as a fan from its first corner.
std::vector<ClipVertex> triangleFan(const ConvexPiece& piece);

} // namespace sdl
