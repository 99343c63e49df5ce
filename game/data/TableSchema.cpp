/*
 * Describes each data table as an ordered list of columns, each joining a name to a record field
 * and a range of values. Every schema function builds its table once and returns the same object
 * afterwards; the loader fills records through it, while shape() strips it to what does not depend
 * on the record type. allTableShapes gathers those shapes, and tableSchemaMarkdown turns them into
 * the documentation's table. A column's position in its list is the index of the cell it reads, so
 * the order here must match the file.
 */
#include "game/data/TableSchema.h"

#include "game/data/LevelCheck.h"

#include <algorithm>
#include <climits>

namespace {

// The ranges the rules and the shipped data need. Columns no rule reads get the range their
// meaning allows, generously: they are checked so that a typo shows, not to narrow the design.
constexpr NumberRange kRowIds{0, 999};      // ids counted from 0, standing at their row
// Starting at 1 makes a written 0 a logged error here, unlike in kRowIds.
constexpr NumberRange kNumbers{1, 999};     // levels and routes, counted from 1
constexpr NumberRange kSteps{1, 999};       // step counts of a level
constexpr NumberRange kSmall{0, 999};       // sort orders, pages, groups, kinds; unread counters
constexpr NumberRange kAmounts{0, 1000000}; // prices in coins, and how many an entry gives
constexpr int kLargestGrid = kLevelColumns * kLevelMaxRows;
// Cells count from 0, so the last one is one below the grid's size.
constexpr NumberRange kCells{0, kLargestGrid - 1}; // a cell of the largest grid
constexpr NumberRange kScreen{-1000000, 1000000};  // positions, as in layouts
// The wording is for messages about a bad cell; the Markdown table prints the limits alone, as "0
// … 3".
constexpr NumberRange kDirections{0, 3, "0 (up), 1 (down), 2 (left) or 3 (right)"};
// A level without guards writes 0 in its route column.
constexpr NumberRange kRoutesOrNone{0, 999};
constexpr NumberRange kTouchTypes{0, 2, "0 (blocks), 1 (pushed) or 2 (a rule of its own)"};
constexpr NumberRange kObjectCells{1, kLevelMaxRows}; // an object's width and height in cells
// 3 * 999 = 2997.
constexpr NumberRange kStars{0, 3 * 999};             // three stars for each level at most
constexpr NumberRange kRoleStates{0, 2, "0 (owned), 1 (for sale) or 2 (not yet available)"};
constexpr NumberRange kPercent{0, 100};

} // namespace

// Each cell is checked on its own: the schema does not compare the step limits with one another,
// nor the lengths of the two guard lists.
const TableSchema<_MapInfo>& mapInfoSchema() {
    using R = _MapInfo;
    // A function's static is built on the first call and lives until the program ends, so callers
    // may keep the reference. The other schemas work the same way.
    static const TableSchema<R> schema{
        "Info/MapInfo.csv",
        {intColumn("id", &R::id, kNumbers), intColumn("chapter", &R::chapter, kSmall),
         intColumn("mapX", &R::mapX, kScreen), intColumn("mapY", &R::mapY, kScreen),
         textColumn("uiName", &R::uiName), textColumn("title", &R::title),
         intColumn("tiliCost", &R::tiliCost, kSmall), intColumn("threeStarSteps", &R::threeStarSteps, kSteps),
         intColumn("twoStarSteps", &R::twoStarSteps, kSteps),
         intColumn("oneStarSteps", &R::oneStarSteps, kSteps), intColumn("maxSteps", &R::maxSteps, kSteps),
         listColumn("guardDirections", &R::guardDirections, kDirections),
         listColumn("guardPathIds", &R::guardPathIds, kRoutesOrNone)}};
    return schema;
}

// Width and height start at 1, so an object covers at least one cell, while offsetY may be
// negative. The reserved column takes part although its range is the open one: it holds the place
// of the last cell, and text in it is still logged.
const TableSchema<_MapItemInfo>& mapItemInfoSchema() {
    using R = _MapItemInfo;
    static const TableSchema<R> schema{
        "Info/MapItemInfo.csv",
        {intColumn("id", &R::id, kRowIds), intColumn("showType", &R::showType, kSmall),
         textColumn("resName", &R::resName), intColumn("layer", &R::layer, kSmall),
         intColumn("touchType", &R::touchType, kTouchTypes), intColumn("width", &R::width, kObjectCells),
         intColumn("height", &R::height, kObjectCells), intColumn("offsetY", &R::offsetY, kScreen),
         textColumn("label", &R::label), intColumn("reserved", &R::reserved, kAnyCellNumber)}};
    return schema;
}

// Route ids start at 1, which leaves 0 free for "no route" in the level table's guardPathIds. The
// path keeps the order of its pieces: "3|4|5" becomes {3, 4, 5} on a grid that has those cells.
const TableSchema<_GuardPathInfo>& guardPathInfoSchema() {
    using R = _GuardPathInfo;
    static const TableSchema<R> schema{
        "Info/GuardPathInfo.csv", {intColumn("id", &R::id, kNumbers), listColumn("path", &R::path, kCells)}};
    return schema;
}

// The weight may be 0, as kSmall starts there.
const TableSchema<_LoadInfo>& loadInfoSchema() {
    using R = _LoadInfo;
    static const TableSchema<R> schema{"Info/LoadInfo.csv",
                                       {intColumn("id", &R::id, kRowIds), textColumn("text", &R::text),
                                        intColumn("weight", &R::weight, kSmall)}};
    return schema;
}

// Both numbers are ids counted from 0, so a 0 in either is a valid id and cannot mean "none".
const TableSchema<_MapRoleInfo>& mapRoleInfoSchema() {
    using R = _MapRoleInfo;
    static const TableSchema<R> schema{"Info/MapRoleInfo.csv",
                                       {intColumn("roleId", &R::roleId, kRowIds),
                                        intColumn("skin", &R::skin, kRowIds), textColumn("name", &R::name)}};
    return schema;
}

// The level columns are kept as written, with no offset, and may be 0. Nothing here requires
// firstLevel to be at or below lastLevel.
const TableSchema<_StageUnlockInfo>& stageUnlockInfoSchema() {
    using R = _StageUnlockInfo;
    static const TableSchema<R> schema{
        "Info/StageUnlockInfo.csv",
        {intColumn("chapter", &R::chapter, kSmall), intColumn("firstLevel", &R::firstLevel, kSmall),
         intColumn("lastLevel", &R::lastLevel, kSmall), intColumn("starsNeeded", &R::starsNeeded, kStars),
         intColumn("reserved", &R::reserved, kAnyCellNumber)}};
    return schema;
}

// The price read here is what economy::propPrice returns for a prop, so its range also keeps that
// price from being negative: a cell of "-5" is logged and read as 0.
const TableSchema<_ItemInfo>& itemInfoSchema() {
    using R = _ItemInfo;
    static const TableSchema<R> schema{
        "Info/ItemInfo.csv",
        {intColumn("id", &R::id, kRowIds), textColumn("name", &R::name), textColumn("resName", &R::resName),
         intColumn("group", &R::group, kSmall), intColumn("order", &R::order, kSmall),
         textColumn("desc", &R::desc), textColumn("unit", &R::unit), intColumn("price", &R::price, kAmounts),
         intColumn("freeUses", &R::freeUses, kSmall)}};
    return schema;
}

// economy::buyArticle works from three of these columns: itemId decides whether the article is
// stamina, num is how much is given and price is what it costs. A rejected price cell reads as 0,
// which makes the article free, so the log line matters.
const TableSchema<_ShopItemInfo>& shopItemInfoSchema() {
    using R = _ShopItemInfo;
    static const TableSchema<R> schema{
        "Info/ShopItemInfo.csv",
        {intColumn("id", &R::id, kRowIds), intColumn("itemId", &R::itemId, kRowIds),
         intColumn("page", &R::page, kSmall), intColumn("num", &R::num, kAmounts),
         intColumn("priceType", &R::priceType, kSmall), intColumn("price", &R::price, kAmounts),
         intColumn("order", &R::order, kSmall)}};
    return schema;
}

// The state column is the table's own value; economy::tapRole takes the state to act on as a
// separate argument. It also compares priceType with kPriceInCoins before it lets coins buy the
// role.
const TableSchema<_ShopRoleInfo>& shopRoleInfoSchema() {
    using R = _ShopRoleInfo;
    static const TableSchema<R> schema{
        "Info/ShopRoleInfo.csv",
        {intColumn("id", &R::id, kRowIds), textColumn("resName", &R::resName),
         intColumn("priceType", &R::priceType, kSmall), intColumn("price", &R::price, kAmounts),
         intColumn("order", &R::order, kSmall), textColumn("desc", &R::desc),
         intColumn("state", &R::state, kRoleStates), intColumn("skin", &R::skin, kRowIds)}};
    return schema;
}

// The closing true sets lastMayBeEmpty, which the other schemas leave false. It concerns the last
// column alone, so a column added after fileName would take over the allowance.
const TableSchema<_MusicInfo>& musicInfoSchema() {
    using R = _MusicInfo;
    // A row without a sound names no file: its last cell is empty.
    static const TableSchema<R> schema{"Info/MusicInfo.csv",
                                       {intColumn("id", &R::id, kRowIds), intColumn("kind", &R::kind, kSmall),
                                        textColumn("fileName", &R::fileName)},
                                       true};
    return schema;
}

// The percent is limited row by row; the sum over several rows is not checked here.
const TableSchema<_WeChatInfo>& weChatInfoSchema() {
    using R = _WeChatInfo;
    static const TableSchema<R> schema{
        "Info/WeChatInfo.csv",
        {intColumn("level", &R::level, kSmall), intColumn("itemId", &R::itemId, kRowIds),
         intColumn("num", &R::num, kAmounts), intColumn("percent", &R::percent, kPercent)}};
    return schema;
}

// An empty geziIDs cell reads as {0}, the same as a written "0", so the record cannot tell "no
// cell" from cell 0.
const TableSchema<_GuideOperationInfo>& guideOperationInfoSchema() {
    using R = _GuideOperationInfo;
    static const TableSchema<R> schema{"Info/GuideOperationInfo.csv",
                                       {intColumn("step", &R::step, kRowIds), textColumn("text", &R::text),
                                        listColumn("geziIDs", &R::geziIDs, kCells),
                                        intColumn("kind", &R::kind, kSmall)}};
    return schema;
}

// With the offset of 1, a stageNum of 1 is stored as 0 and 999 as 998. The range applies to the
// number in the file, before the subtraction; a bad cell reads as 0 and is therefore stored as -1.
const TableSchema<_GuideItemInfo>& guideItemInfoSchema() {
    using R = _GuideItemInfo;
    // The file counts levels from 1; the record keeps the level index.
    static const TableSchema<R> schema{"Info/GuideItemInfo.csv",
                                       {intColumn("id", &R::id, kRowIds), textColumn("resName", &R::resName),
                                        intColumn("stageNum", &R::stageNum, kNumbers, 1)}};
    return schema;
}

// A new schema must be added here by hand, or the Markdown table will lack it. The shapes are
// copies, so a caller may reorder them freely.
std::vector<TableShape> allTableShapes() {
    return {musicInfoSchema().shape(),     itemInfoSchema().shape(),     loadInfoSchema().shape(),
            mapInfoSchema().shape(),       mapItemInfoSchema().shape(),  mapRoleInfoSchema().shape(),
            shopItemInfoSchema().shape(),  shopRoleInfoSchema().shape(), stageUnlockInfoSchema().shape(),
            guardPathInfoSchema().shape(), weChatInfoSchema().shape(),   guideOperationInfoSchema().shape(),
            guideItemInfoSchema().shape()};
}

// Writes a row such as "| `WeChatInfo.csv` | 4 | level (0 … 999), itemId (0 … 999), num (0 …
// 1000000), percent (0 … 100) |". The text is compared with the docs, so a change of wording,
// spacing or range here needs the same change there.
std::string tableSchemaMarkdown() {
    std::vector<TableShape> shapes = allTableShapes();
    // Sorting by file name keeps the output the same when the loading order changes.
    std::sort(shapes.begin(), shapes.end(),
              [](const TableShape& a, const TableShape& b) { return a.file < b.file; });
    std::string out = "| file | columns | header |\n|---|---|---|\n";
    for (const TableShape& shape : shapes) {
        std::string header;
        for (std::size_t i = 0; i < shape.columns.size(); ++i) {
            header += (i ? ", " : "") + shape.columns[i];
            // The shape's lists run in parallel: shape() adds one entry to each per column, so one
            // index fits them all.
            const NumberRange& range = shape.ranges[i];
            // A text column's unused {0, 0} gives "0 … 0" here, which is why the kind is tested
            // before this is printed.
            const std::string values = range.min == INT_MIN && range.max == INT_MAX
                                           ? "any whole number"
                                           : std::to_string(range.min) + " … " + std::to_string(range.max);
            if (shape.kinds[i] == CellKind::Text)
                header += " (text)";
            else if (shape.kinds[i] == CellKind::List)
                header += " (list of " + values + ")";
            else
                header += " (" + values + ")";
        }
        // Drops the folder: "Info/MapInfo.csv" becomes "MapInfo.csv". Without a slash, npos + 1
        // wraps to 0 and the whole name stays.
        out += "| `" + shape.file.substr(shape.file.find('/') + 1) + "` | " +
               std::to_string(shape.columns.size()) + " | " + header + " |\n";
    }
    return out;
}
