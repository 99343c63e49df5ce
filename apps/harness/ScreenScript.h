#pragma once

#include <nlohmann/json.hpp>
#include <string>

class GameCityLayer;
class Harness;

// Scripted play around the levels (docs/scripting.md): `goto title|loading|map|level N`,
// `host share N`, `host music 0|1`, `key NAME` and the `map` section of the dump. Tests call the
// same functions directly.

// The world map layer of the running scene, or null.
GameCityLayer* runningMap();
// Replaces the scene with the named screen ("title", "loading" or "map"); the map is reached as
// the loading screen leaves it, with the tables and sheets loaded. The screen is running when
// this returns. False with a reason for another name.
bool gotoScreen(Harness& harness, const std::string& screen, std::string& error);
// The host reports a share of level number n (negative: a failed share), or its music switch,
// through the game's exported callbacks; the game takes them in the next frame, which runs.
void hostShare(Harness& harness, int levelNumber);
void hostMusic(Harness& harness, int on);
// A key press (Escape, M, H), delivered in the next frame, which runs.
bool pressKey(Harness& harness, const std::string& name, std::string& error);
nlohmann::json mapSection(Harness& harness);

void installScreenScript(Harness& harness);
