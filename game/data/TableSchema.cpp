#include "game/data/TableSchema.h"

#include <algorithm>

const TableSchema<_MapInfo>& mapInfoSchema() {
    using R = _MapInfo;
    static const TableSchema<R> schema{
        "Info/MapInfo.csv",
        {intColumn("id", &R::id), intColumn("chapter", &R::chapter), intColumn("mapX", &R::mapX),
         intColumn("mapY", &R::mapY), textColumn("uiName", &R::uiName), textColumn("title", &R::title),
         intColumn("tiliCost", &R::tiliCost), intColumn("threeStarSteps", &R::threeStarSteps),
         intColumn("twoStarSteps", &R::twoStarSteps), intColumn("oneStarSteps", &R::oneStarSteps),
         intColumn("maxSteps", &R::maxSteps), listColumn("guardDirections", &R::guardDirections),
         listColumn("guardPathIds", &R::guardPathIds)}};
    return schema;
}

const TableSchema<_MapItemInfo>& mapItemInfoSchema() {
    using R = _MapItemInfo;
    static const TableSchema<R> schema{"Info/MapItemInfo.csv",
                                       {intColumn("id", &R::id), intColumn("showType", &R::showType),
                                        textColumn("resName", &R::resName), intColumn("layer", &R::layer),
                                        intColumn("touchType", &R::touchType), intColumn("width", &R::width),
                                        intColumn("height", &R::height), intColumn("offsetY", &R::offsetY),
                                        textColumn("label", &R::label), intColumn("reserved", &R::reserved)}};
    return schema;
}

const TableSchema<_GuardPathInfo>& guardPathInfoSchema() {
    using R = _GuardPathInfo;
    static const TableSchema<R> schema{"Info/GuardPathInfo.csv",
                                       {intColumn("id", &R::id), listColumn("path", &R::path)}};
    return schema;
}

const TableSchema<_LoadInfo>& loadInfoSchema() {
    using R = _LoadInfo;
    static const TableSchema<R> schema{
        "Info/LoadInfo.csv",
        {intColumn("id", &R::id), textColumn("text", &R::text), intColumn("weight", &R::weight)}};
    return schema;
}

const TableSchema<_MapRoleInfo>& mapRoleInfoSchema() {
    using R = _MapRoleInfo;
    static const TableSchema<R> schema{
        "Info/MapRoleInfo.csv",
        {intColumn("roleId", &R::roleId), intColumn("skin", &R::skin), textColumn("name", &R::name)}};
    return schema;
}

const TableSchema<_StageUnlockInfo>& stageUnlockInfoSchema() {
    using R = _StageUnlockInfo;
    static const TableSchema<R> schema{
        "Info/StageUnlockInfo.csv",
        {intColumn("chapter", &R::chapter), intColumn("firstLevel", &R::firstLevel),
         intColumn("lastLevel", &R::lastLevel), intColumn("starsNeeded", &R::starsNeeded),
         intColumn("reserved", &R::reserved)}};
    return schema;
}

const TableSchema<_ItemInfo>& itemInfoSchema() {
    using R = _ItemInfo;
    static const TableSchema<R> schema{"Info/ItemInfo.csv",
                                       {intColumn("id", &R::id), textColumn("name", &R::name),
                                        textColumn("resName", &R::resName), intColumn("group", &R::group),
                                        intColumn("order", &R::order), textColumn("desc", &R::desc),
                                        textColumn("unit", &R::unit), intColumn("price", &R::price)}};
    return schema;
}

const TableSchema<_ShopItemInfo>& shopItemInfoSchema() {
    using R = _ShopItemInfo;
    static const TableSchema<R> schema{"Info/ShopItemInfo.csv",
                                       {intColumn("id", &R::id), intColumn("itemId", &R::itemId),
                                        intColumn("page", &R::page), intColumn("num", &R::num),
                                        intColumn("priceType", &R::priceType), intColumn("price", &R::price),
                                        intColumn("order", &R::order)}};
    return schema;
}

const TableSchema<_ShopRoleInfo>& shopRoleInfoSchema() {
    using R = _ShopRoleInfo;
    static const TableSchema<R> schema{"Info/ShopRoleInfo.csv",
                                       {intColumn("id", &R::id), textColumn("resName", &R::resName),
                                        intColumn("priceType", &R::priceType), intColumn("price", &R::price),
                                        intColumn("order", &R::order), textColumn("desc", &R::desc),
                                        intColumn("state", &R::state), intColumn("skin", &R::skin)}};
    return schema;
}

const TableSchema<_MusicInfo>& musicInfoSchema() {
    using R = _MusicInfo;
    // A row without a sound names no file: its last cell is empty.
    static const TableSchema<R> schema{
        "Info/MusicInfo.csv",
        {intColumn("id", &R::id), intColumn("kind", &R::kind), textColumn("fileName", &R::fileName)},
        true};
    return schema;
}

const TableSchema<_WeChatInfo>& weChatInfoSchema() {
    using R = _WeChatInfo;
    static const TableSchema<R> schema{"Info/WeChatInfo.csv",
                                       {intColumn("level", &R::level), intColumn("itemId", &R::itemId),
                                        intColumn("num", &R::num), intColumn("percent", &R::percent)}};
    return schema;
}

const TableSchema<_GuideOperationInfo>& guideOperationInfoSchema() {
    using R = _GuideOperationInfo;
    static const TableSchema<R> schema{"Info/GuideOperationInfo.csv",
                                       {intColumn("step", &R::step), textColumn("text", &R::text),
                                        listColumn("geziIDs", &R::geziIDs), intColumn("kind", &R::kind)}};
    return schema;
}

const TableSchema<_GuideItemInfo>& guideItemInfoSchema() {
    using R = _GuideItemInfo;
    // The file counts levels from 1; the record keeps the level index.
    static const TableSchema<R> schema{"Info/GuideItemInfo.csv",
                                       {intColumn("id", &R::id), textColumn("resName", &R::resName),
                                        intColumn("stageNum", &R::stageNum, 1)}};
    return schema;
}

std::vector<TableShape> allTableShapes() {
    return {musicInfoSchema().shape(),     itemInfoSchema().shape(),     loadInfoSchema().shape(),
            mapInfoSchema().shape(),       mapItemInfoSchema().shape(),  mapRoleInfoSchema().shape(),
            shopItemInfoSchema().shape(),  shopRoleInfoSchema().shape(), stageUnlockInfoSchema().shape(),
            guardPathInfoSchema().shape(), weChatInfoSchema().shape(),   guideOperationInfoSchema().shape(),
            guideItemInfoSchema().shape()};
}

std::string tableSchemaMarkdown() {
    std::vector<TableShape> shapes = allTableShapes();
    std::sort(shapes.begin(), shapes.end(),
              [](const TableShape& a, const TableShape& b) { return a.file < b.file; });
    std::string out = "| file | columns | header |\n|---|---|---|\n";
    for (const TableShape& shape : shapes) {
        std::string header;
        for (std::size_t i = 0; i < shape.columns.size(); ++i) {
            header += (i ? ", " : "") + shape.columns[i];
            if (shape.kinds[i] == CellKind::Text)
                header += " (text)";
            else if (shape.kinds[i] == CellKind::List)
                header += " (list)";
        }
        out += "| `" + shape.file.substr(shape.file.find('/') + 1) + "` | " +
               std::to_string(shape.columns.size()) + " | " + header + " |\n";
    }
    return out;
}
