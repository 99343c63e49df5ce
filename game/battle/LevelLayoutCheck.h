#pragma once
// The view's check of a level: its layout loads and has a cell widget "gezi<row>_<column>" for every
// cell of its map. The level screen runs it after the rules' check (rules::checkLevel) and refuses
// to start on a fault; the content check runs it for every level.
#include "game/rules/Rules.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Widget;
}

// The layout a level loads, "UI/<uiName>/<uiName>.json"; empty when uiName is not a plain name
// (a path that would leave the layout folder, or nothing).
std::string levelLayoutPath(const std::string& uiName);

// The first fault of level `levelNumber`'s layout `layout` (null when it did not load), read for
// the layout name `uiName`, under a map of `rows` rows (no cell is looked up for a map the rules
// refuse for its rows).
std::optional<rules::LevelFault> checkLevelLayout(int levelNumber, const std::string& uiName,
                                                  const engine::ui::Widget* layout, int rows);

// Every level of the level table in the asset folder in use through the view's check, its layout
// read from the files: one line per level at fault.
std::vector<std::string> checkLevelLayouts();
