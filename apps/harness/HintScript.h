#pragma once

#include <nlohmann/json.hpp>

class Harness;

// The `hint` command (a finger presses the level's hint button) and the `hint` section of the dump
// (docs/scripting.md): what the hint shows, the path, the wait in frames, or "no win".
nlohmann::json hintSection(Harness& harness);

void installHintScript(Harness& harness);
