#pragma once

#include "engine/scene/Label.h"

#include <string>

// The game's own words over its screens (the level's goals and reasons, the result panels' facts,
// the questions it asks, the end of the map): cream ink outlined in dark brown.
engine::Label* caption(const std::string& text, float size, float outline = 2);
