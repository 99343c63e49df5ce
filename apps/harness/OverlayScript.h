#pragma once

#include <nlohmann/json.hpp>

class Harness;

// The `overlay` section of the dump (what the pause and result overlay, the item shop and the role
// overlay show) and the `until balance KIND` condition (docs/scripting.md).
nlohmann::json overlaySection(Harness& harness);
void installOverlayScript(Harness& harness);
