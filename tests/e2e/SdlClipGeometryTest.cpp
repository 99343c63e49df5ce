// The geometry behind clipped drawing: pieces must cover exactly the shown area, once.

#include "backends/sdl/ClipGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec2;

// Shoelace formula, closing the outline with the modulo. The absolute value makes the winding
// irrelevant: a square of side 10 sums to 200 either way round, so 100. An empty piece gives 0.
float area(const std::vector<sdl::ClipVertex>& piece) {
    float twice = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const auto& p = piece[i];
        const auto& q = piece[(i + 1) % piece.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2;
}

// A plain sum, so a spot covered by two pieces counts twice; that is how the region test notices
// pieces that overlap.
float area(const std::vector<std::vector<sdl::ClipVertex>>& pieces) {
    float sum = 0;
    for (const auto& p : pieces)
        sum += area(p);
    return sum;
}

std::vector<Vec2> square(float x0, float y0, float side) {
    return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

// Picture coordinates are the position over 100, a linear relation that must still hold at corners
// made by cutting.
sdl::ConvexPiece piece(const std::vector<Vec2>& points) {
    sdl::ConvexPiece out;
    for (Vec2 p : points)
        out.push_back({p.x, p.y, p.x / 100, p.y / 100});
    return out;
}

TEST(ClipGeometry, PolygonsSplitIntoConvexPiecesOfTheSameArea) {
    const struct {
        const char* name;
        std::vector<Vec2> polygon;
        float area;
        // An upper bound, so a better split still passes; 0 demands that a shape without area
        // gives no piece.
        std::size_t maxPieces;
    } cases[] = {
        {"square", square(0, 0, 10), 100, 1},
        {"clockwise square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100, 1},
        {"L shape", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 300, 4},
        {"closed with its first point again", {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 50, 1},
        {"a line", {{0, 0}, {10, 0}, {20, 0}}, 0, 0},
        {"two points", {{0, 0}, {10, 10}}, 0, 0},
    };
    for (const auto& c : cases) {
        float sum = 0;
        const auto pieces = sdl::convexPieces(c.polygon);
        for (const auto& p : pieces) {
            sum += area(piece(p));
            for (std::size_t i = 0; i < p.size(); ++i) { // every piece turns one way only
                // The cross product of three neighbouring corners is positive for a
                // counterclockwise turn and 0 on a straight line: (0, 0), (10, 0), (10, 10) gives
                // 100. The clockwise square must therefore come back reversed.
                const Vec2 a = p[i], b = p[(i + 1) % p.size()], d = p[(i + 2) % p.size()];
                EXPECT_GE((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), 0) << c.name;
            }
        }
        EXPECT_NEAR(sum, c.area, 1e-3) << c.name;
        EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
    }
}

TEST(ClipGeometry, RegionsKeepTheInsideOrTheOutsideOfTheirUnion) {
    // The drawn square has area 10000, and a normal and an inverted region share it out. The two
    // overlapping squares cover 100 x 60, so 6000 and 4000; counting their overlap twice would
    // give 7200.
    const std::vector<Vec2> drawn = square(0, 0, 100);
    const struct {
        const char* name;
        std::vector<std::vector<Vec2>> stencil;
        bool inverted;
        float shown;
    } cases[] = {
        {"inside", {square(25, 25, 50)}, false, 2500},
        {"inverted", {square(25, 25, 50)}, true, 7500},
        {"half over the edge", {square(50, 50, 100)}, false, 2500},
        {"overlapping polygons count once", {square(0, 0, 60), square(40, 0, 60)}, false, 6000},
        {"inverted overlapping polygons", {square(0, 0, 60), square(40, 0, 60)}, true, 4000},
        {"concave", {{{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}}, false, 7500},
        {"inverted concave", {{{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}}, true, 2500},
        {"outside", {square(200, 200, 10)}, false, 0},
        {"an empty stencil shows nothing", {}, false, 0},
        {"an empty inverted stencil shows everything", {}, true, 10000},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(area(sdl::ClipRegion(c.stencil, c.inverted).clip(piece(drawn))), c.shown, 0.05) << c.name;
}

TEST(ClipGeometry, CutEdgesCarryThePictureCoordinatesAlong) {
    const auto shown = sdl::ClipRegion({square(0, 0, 50)}, false).clip(piece(square(0, 0, 100)));
    ASSERT_EQ(shown.size(), 1u);
    // The cut at 50 makes corners that the drawn square did not have; at x = 50 the picture
    // coordinate must be 0.5.
    for (const sdl::ClipVertex& v : shown[0]) {
        EXPECT_NEAR(v.u, v.x / 100, 1e-5);
        EXPECT_NEAR(v.v, v.y / 100, 1e-5);
        EXPECT_LE(v.x, 50.0001f);
    }
    // A fan over n corners has n - 2 triangles of three vertices: a four-cornered piece gives 6.
    EXPECT_EQ(sdl::triangleFan(shown[0]).size(), 3 * (shown[0].size() - 2));
}

} // namespace
