#pragma once

#include <nlohmann/json.hpp>

// What the world map shows, as the dump's `map` section and the web page's state report it
// (docs/scripting.md): the open level, the top bar's counters, the countdown, each level button's
// stars, the avatar and the opening effect. Null when the map is not the running screen.
nlohmann::json mapState();
