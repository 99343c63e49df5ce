#pragma once

namespace engine {
class Scene;
}

// The level screen stands above the panels and overlays that open it (the start panel, the
// result's retry, the next level): the program hands them the level's scene maker as it starts.
using LevelSceneMaker = engine::Scene* (*)();
void setLevelSceneMaker(LevelSceneMaker maker);
// The running scene gives way to a new level scene (before a maker is set: a logged line, and the
// scene stays).
void openLevelScene();
