#include "backends/sdl/ClipGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sdl {
namespace {

using engine::Vec2;
using Polygon = std::vector<Vec2>;

constexpr float kTinyArea = 1e-4f;

float cross(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

template <class Point> float signedArea(const std::vector<Point>& points) {
    float twice = 0;
    for (std::size_t i = 0, n = points.size(); i < n; ++i) {
        const auto& p = points[i];
        const auto& q = points[(i + 1) % n];
        twice += p.x * q.y - q.x * p.y;
    }
    return twice / 2;
}

bool isConvex(const Polygon& ccw) {
    for (std::size_t i = 0, n = ccw.size(); i < n; ++i)
        if (cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < 0)
            return false;
    return true;
}

// Inside or on the edge: a corner of the polygon that touches an ear's edge would leave the rest
// of the polygon pinched at that corner.
bool touchesTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    if (p == a || p == b || p == c)
        return false;
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Cuts ears off a counter-clockwise simple polygon until a triangle is left.
std::vector<Polygon> earClip(Polygon rest) {
    std::vector<Polygon> triangles;
    while (rest.size() > 3) {
        const std::size_t n = rest.size();
        bool cut = false;
        for (std::size_t i = 0; i < n && !cut; ++i) {
            Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            if (cross(a, b, c) <= 0)
                continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j)
                if (j != i && j != (i + n - 1) % n && j != (i + 1) % n && touchesTriangle(a, b, c, rest[j]))
                    empty = false;
            if (!empty)
                continue;
            triangles.push_back({a, b, c});
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) // not a simple polygon: cover what is left as well as a fan can
            break;
    }
    triangles.push_back(std::move(rest));
    return triangles;
}

ClipVertex between(const ClipVertex& p, const ClipVertex& q, float t) {
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t};
}

// The part of `piece` on the inner (left, for counter-clockwise edges) or outer side of a -> b,
// into `out`; empty when nothing of it is left.
void clipByLine(const ConvexPiece& piece, Vec2 a, Vec2 b, bool keepInner, ConvexPiece& out) {
    out.clear();
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ClipVertex& p = piece[i];
        const ClipVertex& q = piece[(i + 1) % n];
        float dp = cross(a, b, {p.x, p.y});
        float dq = cross(a, b, {q.x, q.y});
        if (!keepInner) {
            dp = -dp;
            dq = -dq;
        }
        if (dp >= 0)
            out.push_back(p);
        if ((dp > 0 && dq < 0) || (dp < 0 && dq > 0))
            out.push_back(between(p, q, dp / (dp - dq)));
    }
    if (out.size() < 3 || std::fabs(signedArea(out)) < kTinyArea)
        out.clear();
}

// What of `piece` lies inside a convex polygon, appended to `out` when anything does.
void intersect(const ConvexPiece& piece, const Polygon& convex, ConvexPiece& work, ConvexPiece& scratch,
               PieceList& out) {
    work = piece;
    for (std::size_t i = 0, n = convex.size(); i < n && !work.empty(); ++i) {
        clipByLine(work, convex[i], convex[(i + 1) % n], true, scratch);
        work.swap(scratch);
    }
    if (!work.empty())
        out.add() = work;
}

// piece minus a convex polygon: outside the first edge, then inside the first but outside the
// second, and so on; the parts do not overlap.
void subtract(const ConvexPiece& piece, const Polygon& convex, ConvexPiece& work, ConvexPiece& scratch,
              PieceList& out) {
    work = piece;
    for (std::size_t i = 0, n = convex.size(); i < n && !work.empty(); ++i) {
        ConvexPiece& outside = out.add();
        clipByLine(work, convex[i], convex[(i + 1) % n], false, outside);
        if (outside.empty())
            out.dropLast();
        clipByLine(work, convex[i], convex[(i + 1) % n], true, scratch);
        work.swap(scratch);
    }
}

} // namespace

std::vector<Polygon> convexPieces(const Polygon& polygon) {
    Polygon points;
    for (Vec2 p : polygon)
        if (points.empty() || points.back().distance(p) > 1e-6f)
            points.push_back(p);
    while (points.size() > 1 && points.front().distance(points.back()) <= 1e-6f)
        points.pop_back();
    if (points.size() < 3 || std::fabs(signedArea(points)) < kTinyArea)
        return {};
    if (signedArea(points) < 0)
        std::reverse(points.begin(), points.end());
    if (isConvex(points))
        return {points};
    return earClip(std::move(points));
}

bool isConvexPiece(const ConvexPiece& piece) {
    const std::size_t n = piece.size();
    if (n < 3 || std::fabs(signedArea(piece)) < kTinyArea)
        return false;
    bool left = false, right = false;
    for (std::size_t i = 0; i < n; ++i) {
        const ClipVertex &a = piece[i], &b = piece[(i + 1) % n], &c = piece[(i + 2) % n];
        const float turn = cross({a.x, a.y}, {b.x, b.y}, {c.x, c.y});
        left = left || turn > 0;
        right = right || turn < 0;
    }
    return !(left && right);
}

ConvexPiece& PieceList::add() {
    if (used_ == pieces_.size())
        pieces_.emplace_back();
    ConvexPiece& piece = pieces_[used_++];
    piece.clear();
    return piece;
}

ClipRegion::ClipRegion(const std::vector<Polygon>& polygons, bool inverted) {
    set(polygons, inverted);
}

void ClipRegion::set(const std::vector<Polygon>& polygons, bool inverted) {
    inverted_ = inverted;
    if (polygons == source_ && !pieces_.empty())
        return;
    source_ = polygons;
    pieces_.clear();
    for (const Polygon& polygon : polygons)
        for (Polygon& piece : convexPieces(polygon))
            pieces_.push_back(std::move(piece));
}

void ClipRegion::clip(const ConvexPiece& piece, PieceList& shown) {
    rest_.clear();
    rest_.add() = piece;
    if (inverted_) {
        for (const Polygon& hole : pieces_) {
            next_.clear();
            for (std::size_t r = 0; r < rest_.size(); ++r)
                subtract(rest_[r], hole, cutting_, scratch_, next_);
            rest_.swap(next_);
        }
        for (std::size_t r = 0; r < rest_.size(); ++r)
            shown.add() = rest_[r];
        return;
    }
    // Overlapping stencil polygons must not let a part through twice (it would blend twice), so
    // each polygon only takes what the ones before it left.
    for (std::size_t k = 0; k < pieces_.size() && !rest_.empty(); ++k) {
        next_.clear();
        for (std::size_t r = 0; r < rest_.size(); ++r) {
            intersect(rest_[r], pieces_[k], cutting_, scratch_, shown);
            if (k + 1 < pieces_.size())
                subtract(rest_[r], pieces_[k], cutting_, scratch_, next_);
        }
        rest_.swap(next_);
    }
}

std::vector<ConvexPiece> ClipRegion::clip(const ConvexPiece& piece) {
    PieceList shown;
    clip(piece, shown);
    std::vector<ConvexPiece> out;
    for (std::size_t i = 0; i < shown.size(); ++i)
        out.push_back(shown[i]);
    return out;
}

std::vector<ClipVertex> triangleFan(const ConvexPiece& piece) {
    std::vector<ClipVertex> triangles;
    for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
        triangles.push_back(piece[0]);
        triangles.push_back(piece[i]);
        triangles.push_back(piece[i + 1]);
    }
    return triangles;
}

} // namespace sdl
