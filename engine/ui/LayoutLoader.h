#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/LoadResult.h"
#include "engine/ui/Widget.h"

#include <string>
#include <string_view>

namespace engine::ui {

// Builds the widget tree and animations of a layout file from its bytes (the format is described
// in docs/formats.md): the root widget, or one line naming the file, the place in it (a JSON
// pointer, or the line and column of a syntax error) and the fault. `fileName` also names the
// layout in later log lines of its widgets. A layout with any fault gives no widgets at all; the
// pieces built before the fault was found go with the frame's autorelease pool.
LoadResult<RefPtr<Widget>> readLayout(std::string_view bytes, const std::string& fileName);

// Reads a layout asset ("UI/cityMap/cityMap.json") as readLayout does. The parsed file is kept,
// with the text it came from, and parsed again only when that text has changed: building a
// screen again (a level retried, the next level, the content check's look at every level) reads
// the file but does not parse it again.
LoadResult<RefPtr<Widget>> readLayoutAsset(const std::string& assetPath);

// Loads a layout asset: its root widget (autoreleased), or null with one log line saying why.
Widget* loadLayout(const std::string& assetPath);

} // namespace engine::ui
