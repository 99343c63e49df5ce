#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {

// The box that unwrapped text in a font of this size is estimated to need: about 0.55 em per
// Latin character and 1 em per wider one (CJK and the like), 1.2 em per line. The engine has no
// font metrics; labels size themselves by it, and a backend uses it to tell a laid-out box from
// an estimated one.
Size estimateTextSize(const std::string& text, float fontSize);

} // namespace engine
