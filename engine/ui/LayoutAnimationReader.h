#pragma once

#include "engine/ui/LayoutJson.h"

namespace engine::ui {

class Widget;

// Reads the "animations" of a layout file into `root`, which must already hold the widget tree
// (every track's target path is checked against it). Faults are thrown as layoutjson::LayoutError.
void readLayoutAnimations(const layoutjson::JsonObject& layout, Widget& root);

} // namespace engine::ui
