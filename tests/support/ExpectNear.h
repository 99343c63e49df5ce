#pragma once

#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

// Two points the same to a thousandth of a unit, each coordinate named when it is not.
inline void expectNear(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}
