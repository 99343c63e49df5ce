// A save edited by hand or damaged, with every stored key at an extreme: each reads within its
// range (one line each), and the map, a level and the shop play on it without a signed overflow
// (the sanitizer build stops at the first one) and without a count outside its range.

#include "ScreenRun.h"
#include "apps/harness/BattleScript.h"
#include "engine/runtime/Director.h"
#include "engine/ui/WidgetLookup.h"
#include "game/app/LevelStart.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/InfoVector.h"
#include "game/data/SaveSchema.h"
#include "game/data/StoredNumber.h"
#include "game/screens/GameBalanceLayer.h"
#include "game/screens/GameShopLayer.h"

#include <climits>
#include <vector>

namespace {

std::vector<std::string> everyStoredKey(const InfoVector& store) {
    return save::everyKeyName({static_cast<int>(store.getItemInfo().size()),
                               static_cast<int>(store.getShopRoleInfo().size()),
                               static_cast<int>(store.getMapInfo().size()), 5});
}

bool within(long long value, StoredRange range) {
    return value >= range.low && value <= range.high;
}

} // namespace

class ExtremeSave : public ScreenRun {};

TEST_F(ExtremeSave, EveryKeyAtItsExtremesReadsWithinItsRangeAndTheGamePlaysOn) {
    const std::time_t now = local(2026, 6, 1, 12, 0, 0);
    for (const long long extreme : {static_cast<long long>(INT_MAX), static_cast<long long>(INT_MIN),
                                    30000000LL, -1LL, LLONG_MAX, LLONG_MIN}) {
        start(now);
        gotoScreen("map");
        for (const std::string& key : everyStoredKey(*InfoVector::getInstance()))
            storeInt(key, key == "TiLiLeftAt" || (extreme >= INT_MIN && extreme <= INT_MAX) ? extreme : -1);
        start(now);
        gotoScreen("map");
        InfoVector* store = InfoVector::getInstance();
        const _PlayerInfo* player = store->getPlayerInfo();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(within(player->tiliNum, stored::kStamina)) << extreme;
        EXPECT_TRUE(within(player->tiliMaxNum, stored::kStaminaCap)) << extreme;
        EXPECT_LT(player->winStageNum, static_cast<int>(store->getMapInfo().size())) << extreme;
        for (int level = 0; level < static_cast<int>(store->getMapInfo().size()); ++level) {
            EXPECT_TRUE(within(store->getMapMaxStarNum(level), stored::kBestStars)) << extreme;
            EXPECT_TRUE(within(store->getWeiXinShare(level), stored::kShares)) << extreme;
        }

        // The map's stamina clock runs for an hour, the shop sells every article, and a level is
        // won with three stars, its reward paid on top of the largest counts.
        game->advanceClock(3600);
        game->frames(120);
        auto* shop = GameShopLayer::create();
        ASSERT_NE(shop, nullptr);
        engine::Director::getInstance()->getRunningScene()->addChild(shop, 99);
        shop->showLayer(0, 1);
        game->frames(20);
        for (engine::ui::Widget* panel : shop->getPanels())
            if (engine::Node* ok = engine::ui::findWidgetByPath(panel, "buttonOk")) {
                const engine::Size s = ok->getContentSize();
                const engine::Vec2 centre = ok->convertToWorldSpace({s.width / 2, s.height / 2});
                game->down(centre);
                game->up(centre);
            }
        std::string error;
        ASSERT_TRUE(gotoLevel(*game, 2, error)) << error;
        ASSERT_TRUE(game->until([] { return runningBattle() && runningBattle()->introDone; }, 5));
        store->getMapInfoById(1)->starNum = 3;
        auto* balance =
            dynamic_cast<GameBalanceLayer*>(runningBattle()->getChildByTag(GameBattleLayer::balanceLayerTag));
        ASSERT_NE(balance, nullptr);
        balance->setVisible(true);
        balance->showLayer(GameBalanceLayer::kWin);
        game->frames(120);
        for (int item = 0; item < static_cast<int>(store->getItemInfo().size()); ++item)
            EXPECT_GE(store->getItemCount(item), 0) << extreme << " item " << item;
        EXPECT_TRUE(within(store->getPlayerTiLi(), stored::kStamina)) << extreme;
    }
}
