/*
 * Judges whether a level's layout can carry its map, and reports the first thing that stops it: an
 * unusable layout name, a layout that is not there, or an absent cell widget. checkLevelLayout
 * works on a widget the caller has loaded, while checkLevelLayouts walks the level table, loads
 * each layout and passes it through that same check. Both take the path from levelLayoutPath,
 * whose empty result stands for a refused name.
 */
#include "game/battle/LevelLayoutCheck.h"

#include "engine/base/Ref.h"
#include "engine/scene/LoadResult.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/LevelCheck.h"
#include "game/data/LevelFiles.h"
#include "game/data/TableReader.h"
#include "game/data/TableSchema.h"

#include <cstdio>

std::string levelLayoutPath(const std::string& uiName) {
    // A separator or a dot name could step out of the layout's folder, so "a/b" and ".." give an
    // empty path, while "m1" gives "UI/m1/m1.json".
    const bool plain = !uiName.empty() && uiName != "." && uiName != ".." &&
                       uiName.find_first_of("/\\") == std::string::npos;
    return plain ? "UI/" + uiName + "/" + uiName + ".json" : "";
}

std::optional<rules::LevelFault> checkLevelLayout(int levelNumber, const std::string& uiName,
                                                  const engine::ui::Widget* layout, int rows) {
    const std::string layoutFile = levelLayoutPath(uiName);
    // The name is tested before the widget, since a refused name also arrives with a null layout
    // and would otherwise be reported as a failed load.
    if (layoutFile.empty())
        return rules::LevelFault{"Info/MapInfo.csv",
                                 "uiName '" + uiName + "' is not the plain name of a layout"};
    if (!layout)
        return rules::LevelFault{layoutFile, "the level layout could not be loaded"};
    if (rows < 1 || rows > kLevelMaxRows)
        return std::nullopt;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kLevelColumns; ++c) {
            char name[32];
            // Rows and columns count from 0, so a map of two rows asks for gezi0_0 first and ends
            // in row gezi1.
            std::snprintf(name, sizeof name, "gezi%d_%d", r, c);
            if (!engine::ui::getChildWidget(const_cast<engine::ui::Widget*>(layout), name,
                                            engine::ui::LookupLog::Quiet))
                return rules::LevelFault{layoutFile, std::string("there is no cell widget ") + name +
                                                         " for the map " + rules::mapFileOf(levelNumber)};
        }
    return std::nullopt;
}

std::vector<std::string> checkLevelLayouts() {
    std::vector<std::string> lines;
    const TableShape shape = mapInfoSchema().shape();
    std::size_t uiNameColumn = 0;
    while (uiNameColumn < shape.columns.size() && shape.columns[uiNameColumn] != "uiName")
        ++uiNameColumn;
    int levelNumber = 0;
    forEachTableRow(shape.file, TableHeader::Skip, [&](const CVSRow& row) {
        // Counted before the early return, so a skipped row still uses up its number and later
        // rows keep matching their map files.
        ++levelNumber;
        // A short row, or one without its layout name, is the table check's to report.
        if (row.size() + (shape.lastMayBeEmpty ? 1 : 0) < shape.columns.size() || row[uiNameColumn].empty())
            return;
        const std::string& uiName = row[uiNameColumn];
        const int rows = static_cast<int>(readLevelMap(levelNumber).codes.size());
        engine::RefPtr<engine::ui::Widget> layout;
        const std::string file = levelLayoutPath(uiName);
        if (!file.empty())
            if (auto read = engine::ui::readLayoutAsset(file))
                layout = *read.value;
        if (std::optional<rules::LevelFault> fault =
                checkLevelLayout(levelNumber, uiName, layout.get(), rows))
            lines.push_back(rules::faultLine(*fault, levelNumber));
    });
    return lines;
}
