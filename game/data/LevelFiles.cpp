/*
 * Turns a level's CSV map into rows of exactly nine codes, then passes a copy of them to
 * levelInput. Bad cells and short rows do not stop the reading; they become report lines beside
 * the codes.
 */
#include "game/data/LevelFiles.h"

#include "engine/platform/FileUtils.h"
#include "game/data/CellNumber.h"
#include "game/data/KindTraits.h"
#include "game/data/TableReader.h"

LevelMap readLevelMap(int levelNumber) {
    LevelMap map;
    const std::string path = "MapInfo/map" + std::to_string(levelNumber) + ".csv";
    if (!engine::FileUtils::getInstance()->isFileExist(path))
        return map;
    map.present = true;
    // With no header, the file's first line is already the map's first row.
    forEachTableRow(path, TableHeader::None, [&](const CVSRow& row) {
        const std::string where = path + " line " + std::to_string(row.line());
        if (row.size() < kLevelColumns) {
            map.shortRows.push_back(where + ": the row has " + std::to_string(row.size()) +
                                    " cells, a map row needs " + std::to_string(kLevelColumns));
            // The new row is not in map.codes yet, so its size is this row's number counted from
            // 0, while shortRows gives the file's line number.
            map.log.push_back(path + " row " + std::to_string(map.codes.size()) + ": " +
                              std::to_string(row.size()) + " cells, a map row needs " +
                              std::to_string(kLevelColumns) + " (the rest are blocked cells)");
        }
        std::vector<int> codes;
        // Counting to nine rather than to the row's size ignores extra cells and fills missing
        // ones.
        for (std::size_t c = 0; c < kLevelColumns; ++c) {
            if (c >= row.size()) {
                codes.push_back(cell::kBlocked);
                continue;
            }
            const RangedNumber code = readRangedNumber(row[c], kAnyCellNumber);
            if (code.fault != CellFault::None) {
                map.faults.push_back(
                    where + ", column " + std::to_string(c) + ": '" + row[c] + "' is " +
                    (code.fault == CellFault::TooBig ? kCellNumberRange : "not a whole number"));
                map.log.push_back(map.faults.back() + "; it reads as 0");
            }
            codes.push_back(code.value);
        }
        map.codes.push_back(std::move(codes));
    });
    return map;
}

// The map member is declared before input and so is built first, which input relies on; its codes
// are copied, so both members keep their own.
LevelFiles::LevelFiles(int levelNumber, const _MapInfo* level, std::vector<int> touchTypes,
                       std::vector<std::vector<int>> routes)
    : map(readLevelMap(levelNumber)),
      input(levelInput(levelNumber, level, map.codes, std::move(touchTypes), std::move(routes))) {}
