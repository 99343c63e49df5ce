#pragma once

#include "tests/support/AssetRoot.h"
#include "tests/support/LogCapture.h"

// Serves assets from tests/fixtures while it lives.
class FixtureAssets : public AssetRoot {
public:
    FixtureAssets() : AssetRoot(CAGEBREAK_FIXTURES) {}
};
