/*
 * Joins three checks' reports into one list, tables first, then layouts, then played assets,
 * moving each string out of its temporary vector.
 */
#include "game/battle/AssetCheck.h"

#include "game/battle/LevelLayoutCheck.h"
#include "game/battle/PlayedAssetsCheck.h"
#include "game/data/ContentCheck.h"

std::vector<std::string> checkContent() {
    std::vector<std::string> lines = checkTableContent();
    for (std::string& line : checkLevelLayouts())
        lines.push_back(std::move(line));
    for (std::string& line : checkPlayedAssets())
        lines.push_back(std::move(line));
    return lines;
}
