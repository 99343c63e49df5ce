#pragma once

#include <nlohmann/json.hpp>

class Harness;

// The `hud`, `tutorial` and `prompt` sections of the dump (docs/scripting.md): what the player
// sees and may press over a level, the state of the in-level tutorial, and the prompt shown.
nlohmann::json hudSection(Harness& harness);
nlohmann::json tutorialSection(Harness& harness);
nlohmann::json promptSection(Harness& harness);

void installHudScript(Harness& harness);
