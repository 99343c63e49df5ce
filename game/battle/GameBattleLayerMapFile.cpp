// Reading the level's map file into the grid of cells, once the rules' check (rules::checkLevel)
// has vouched for the map and the level record, and the view's (checkLevelLayout) for its layout: data that
// break the contract are named there in one log line, and the level stays inert instead of crashing.
#include "game/battle/GameBattleLayer.h"

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"

#include <cstdio>
#include <string>

void GameBattleLayer::readGrid() {
    // The checks have vouched for the rows and every cell's widget.
    std::vector<_MapBattle*> rows = InfoVector::getInstance()->getMapBattle();
    rowCount = static_cast<int>(rows.size());
    colCount = static_cast<int>(rows[0]->values.size());
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < colCount; ++c) {
            char name[32];
            std::snprintf(name, sizeof name, "gezi%d_%d", r, c);
            engine::ui::Widget* widget =
                engine::ui::getChildWidget(rootWidget, name, engine::ui::LookupLog::Quiet);
            auto* gezi = new _GeziInfo{};
            gezi->geziID = r * colCount + c;
            gezi->col = c;
            gezi->row = r;
            gezi->mapItemID = rows[static_cast<std::size_t>(r)]->values[static_cast<std::size_t>(c)];
            gezi->upperItemID = cell::kNothingOnTop;
            gezi->posX = static_cast<int>(widget->getPositionX());
            gezi->posY = static_cast<int>(widget->getPositionY());
            gezi->width = static_cast<int>(widget->getContentSize().width);
            gezi->height = static_cast<int>(widget->getContentSize().height);
            gezi->zOrder = kZPerRow * (r + 1);
            gezi->rect = engine::Rect(static_cast<float>(gezi->posX - gezi->width / 2),
                                      static_cast<float>(gezi->posY - gezi->height / 2),
                                      static_cast<float>(gezi->width), static_cast<float>(gezi->height));
            cells.push_back(gezi);
        }
    }
}
