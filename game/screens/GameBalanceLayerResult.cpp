// The end of a level: the win (stars one by one, the coin and stamina reward, the best stars, the
// share hint), the loss (the role's defeat), the record of the five best results, and the ways
// back to the world map.

#include "game/screens/GameBalanceLayer.h"

#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"
#include "game/data/RoleSkeletons.h"
#include "game/data/StoreTransaction.h"
#include "game/economy/ShareReward.h"
#include "game/economy/WinReward.h"
#include "game/host/AndroidCallBack.h"

#include <cstdio>

// Runs again whenever the player leaves the record, since kLeaveRecord calls
// showLayer(previousKind). Everything it puts on screen is therefore rebuilt from scratch, and
// only the payment is guarded, by rewardGiven. It shows no star itself: it fills starList, and the
// end of the opening animation asks update() for the first one through revealNextStar.
void GameBalanceLayer::showWin() {
    won = true;
    InfoVector* store = InfoVector::getInstance();
    store->playEngine(EFFECT_WIN);
    const int stage = store->getPlayerStageNum();
    setLevelTitle();
    for (const char* path : {"tongyong1/jiesuan", "win", "tongyong2", "chilun"})
        show(path, true);
    show("tongyong1/jiesuan/tili", true);
    show("tongyong1/jiesuan/jinqian", true);
    engine::ui::Widget* result = find("tongyong1/jiesuan");
    // List and index restart together, so a win shown again after the record reveals its stars
    // from the first one.
    starList.clear();
    starIndex = 0;
    for (std::size_t i = 0; i < starEffects.size(); ++i) {
        show("tongyong1/jiesuan/star" + std::to_string(i + 1), false);
        if (starEffects[i])
            starEffects[i]->removeFromParentAndCleanup(true);
        // The effect of an earlier showing was removed just above, so its pointer has to be
        // replaced here before revealStar() uses it.
        starEffects[i] = engine::SkeletonAnimation::createWithJsonFile("effect/pingxingTX/skeleton.json",
                                                                       "effect/pingxingTX/pingxingTX.atlas");
        starEffects[i]->setVisible(false);
        result->addChild(starEffects[i], 5);
    }

    // The best stars, the star count, the reward and the level it opens: one commit, so a kill
    // keeps all or none.
    StoreTransaction win;
    // Without a table entry for the stage the win still shows one star, with a default WinReward,
    // and the block below stores no best stars.
    _MapInfo* level = store->getMapInfoById(stage);
    const int stars = level ? level->starNum : 1;
    threeStars = stars == economy::kMaxStars;
    // With two stars the list holds star1 and star2; star3 stays hidden from the loop above.
    for (int n = 1; n <= stars && n <= economy::kMaxStars; ++n)
        if (engine::ui::Widget* star = find("tongyong1/jiesuan/star" + std::to_string(n)))
            starList.push_back(star);
    const _PlayerInfo* player = store->getPlayerInfo();
    // The old best stars and the player's win stage go in as they stand before this win, so the
    // reward has to be worked out ahead of the writes below.
    const economy::WinReward reward = level
                                          ? economy::winReward({stage, level->id, stars, level->maxStarNum,
                                                                player ? player->winStageNum : 0,
                                                                static_cast<int>(store->getMapInfo().size())})
                                          : economy::WinReward{};
    coinReward = reward.coins;
    tiliReward = reward.stamina;
    setNumber("tongyong1/jiesuan/tili/num", tiliReward);
    show("tongyong1/jiesuan/tili", tiliReward > 0); // no heart for a win that gives no stamina
    setNumber("tongyong1/jiesuan/jinqian/num", coinReward);
    if (!rewardGiven) {
        rewardGiven = true; // coming back from the record shows the win again, but pays once
        if (level && reward.starsGained > 0) {
            // The star count of the shop and the role overlay is the sum of every level's best.
            store->addPlayerStarNum(reward.starsGained);
            store->setMapMaxStarNum(stage, reward.bestStars);
        }
        store->addPlayerTiLi(tiliReward);
        store->addPlayerMoney(coinReward);
        // The level it opens is stored with the win; the world map only plays the opening.
        levelOpened = player && reward.levelOpened;
        // Without player data levelOpened stays false and no stage is stored. It is set inside the
        // guard, so a second showing keeps the first answer for closeResult() and goNext() to hand
        // to the map.
        if (levelOpened)
            store->setPlayerWinStageNum(reward.openLevel);
    }

    // The kind is checked when the animation ends, because the player may have opened the record
    // by then. Setting the flag is not enough on its own: the update may be idle and has to be
    // woken to see it.
    root->playLayoutAnimation("Animation0", [this] {
        if (currentKind == kWin) {
            revealNextStar = true;
            wakeUpdate();
        }
    });
    root->playLayoutAnimation("Animation1");
    root->playLayoutAnimation("Animation2");

    wireButton("tongyong1/jiesuan/next", kNext);
    // One button with two meanings: buttonCallBack shares when threeStars is set and closes the
    // result otherwise. The two pictures below follow the same flag, so face and action agree.
    wireButton("tongyong1/jiesuan/again", kWinAgain);
    show("tongyong1/jiesuan/again/xuanyao", threeStars);
    show("tongyong1/jiesuan/again/imgAgain", !threeStars);
    showShareHint(stage);

    // The loss uses this same panel, so its retry button has to be hidden here, just as showLoss()
    // hides the win's buttons.
    show("tongyong1/jiesuan/loserAgain", false);
    wireButton("tongyong2/button1", kOpenRecord);
    show("tongyong2/button2", false);
    blinkArrow();
}

// Clears the hint first, so that each early return leaves it hidden with shareHint at -1. It reads
// threeStars, which showWin() must have set before the call.
void GameBalanceLayer::showShareHint(int stage) {
    const std::string hint = "tongyong1/jiesuan/again/reword";
    show(hint, false);
    shareHint = -1;
    shareHintShown = false;
    InfoVector* store = InfoVector::getInstance();
    const _WeChatInfo* share = store->getWeChatInfoById(stage);
    if (!threeStars || !share)
        return;
    // A negative amount means there is nothing to promise. Zero still shows the hint, though
    // update() adds a "+" amount to its message only when the value is above zero.
    shareHint = shareReward(*share, store->getWeiXinShare(stage));
    if (shareHint < 0)
        return;
    shareHintShown = true;
    show(hint, true);
    show(hint + "/xuanyao_ye", true);
    // All pictures go off first, so only those of this stage's item are turned on below.
    for (const char* part : {"daoju_1", "daoju_2", "daoju_3", "AtlasLabel_107", "jinqian_1", "coin"})
        show(hint + "/" + part, false);
    // The picture numbers do not follow the slot order of kSlotItems: extra steps, the first slot,
    // is daoju_2 and undo, the second, is daoju_1. Coins have a picture and number of their own.
    const char* picture = share->itemId == kItemExtraSteps ? "daoju_2"
                          : share->itemId == kItemUndo     ? "daoju_1"
                          : share->itemId == kItemBlizzard ? "daoju_3"
                                                           : nullptr;
    if (share->itemId == kItemCoins) {
        show(hint + "/jinqian_1", true);
        show(hint + "/coin", true);
        setNumber(hint + "/jinqian_1", shareHint);
    } else if (picture) {
        show(hint + "/AtlasLabel_107", true);
        show(hint + "/" + picture, true);
        setNumber(hint + "/AtlasLabel_107", shareHint);
    }
}

// Shows one star per call. The action's last step moves starIndex on and sets revealNextStar, and
// the next update() calls this again while the win is on screen.
void GameBalanceLayer::revealStar() {
    if (starList.empty())
        return;
    engine::ui::Widget* star = starList[static_cast<std::size_t>(starIndex)];
    star->setVisible(true);
    InfoVector::getInstance()->playEngine(EFFECT_STAR);
    if (engine::SkeletonAnimation* effect = starEffects[static_cast<std::size_t>(starIndex)]) {
        // Star and effect are both children of the result panel, so the position carries over
        // without conversion.
        effect->setPosition(star->getPosition());
        effect->setVisible(true);
        effect->setAnimation(0, "action1", false);
    }
    // Each star takes 0.3 seconds, 0.2 growing to 1.2 and 0.1 settling back to 1.0, before the
    // next is asked for.
    star->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f),
                                  engine::CallFunc::create([this] {
                                      ++starIndex;
                                      // With three stars the index goes 1, 2, 3; at 3 the list is
                                      // cleared, and the empty list is what ends the chain.
                                      // Resetting the index keeps it within range for the next
                                      // filling.
                                      if (starIndex >= static_cast<int>(starList.size())) {
                                          starIndex = 0;
                                          starList.clear();
                                      }
                                      if (!starList.empty()) {
                                          revealNextStar = true;
                                          wakeUpdate();
                                      }
                                  })}));
}

// Setting won to false makes closeResult() leave the map's opening flag alone. The panel is shared
// with the win, so stars, rewards and the win's buttons are hidden one by one.
void GameBalanceLayer::showLoss() {
    won = false;
    InfoVector* store = InfoVector::getInstance();
    store->playEngine(EFFECT_LOSE);
    setLevelTitle();
    for (const char* path : {"tongyong1/jiesuan", "loser", "tongyong2", "chilun"})
        show(path, true);
    for (const char* path : {"tongyong1/jiesuan/star1", "tongyong1/jiesuan/star2", "tongyong1/jiesuan/star3",
                             "tongyong1/jiesuan/tili", "tongyong1/jiesuan/jinqian"})
        show(path, false);

    // Emptied first because the loss is shown again after the record, and the figures would
    // otherwise pile up.
    if (engine::ui::Widget* holder = find("tongyong1/jiesuan/juese")) {
        holder->removeAllChildren();
        const int role = store->getPlayerNowRoleID();
        // A role outside the table leaves the holder empty instead of reading past its end.
        if (role >= 0 && role < static_cast<int>(kRoleSkeletons.size())) {
            const std::string name = kRoleSkeletons[role];
            auto* figure = engine::SkeletonAnimation::createWithJsonFile(
                "spine/" + name + "/skeleton.json", "spine/" + name + "/" + name + ".atlas");
            figure->setAnimation(0, "die1", true);
            figure->setScale(1.6f);
            figure->setPositionY(10);
            holder->addChild(figure);
        }
    }
    for (const char* name : {"Animation0", "Animation1", "Animation2"})
        root->playLayoutAnimation(name);

    show("tongyong1/jiesuan/next", false);
    show("tongyong1/jiesuan/again", false);
    wireButton("tongyong1/jiesuan/loserAgain", kLoserAgain);
    wireButton("tongyong2/button1", kOpenRecord);
    show("tongyong2/button2", false);
    blinkArrow();
}

// Swaps button1, which opens the record, for button2, which leaves it. The way back relies on
// previousKind, which buttonCallBack saves before showLayer() overwrites currentKind.
void GameBalanceLayer::showRecord() {
    for (const char* path : {"tongyong1/title/imgPlayer", "tongyong1/jilu", "tongyong2", "chilun"})
        show(path, true);
    root->playLayoutAnimation("Animation0");
    root->playLayoutAnimation("Animation1");
    show("tongyong2/button1", false);
    wireButton("tongyong2/button2", kLeaveRecord);
    blinkArrow();

    const std::vector<_RankingListInfo> ranking =
        InfoVector::getInstance()->getRankingListInfo(InfoVector::getInstance()->getPlayerStageNum());
    // A negative time marks an empty place, and an empty first place counts as no record at all.
    // The empty() test comes first because front() needs an element.
    const bool none = ranking.empty() || ranking.front().time < 0;
    show("tongyong1/jilu/xinxi_wu", none);
    for (int i = 0; i < 5; ++i) {
        const std::string row = "tongyong1/jilu/shuzi_" + std::to_string(i + 1);
        show(row, !none);
        // With times 12, 30 and -1 the first two rows read "12s" and "30s"; the other rows are
        // shown but not filled. The size test must precede the indexing.
        if (none || i >= static_cast<int>(ranking.size()) || ranking[static_cast<std::size_t>(i)].time < 0)
            continue;
        const _RankingListInfo& entry = ranking[static_cast<std::size_t>(i)];
        if (auto* seconds = engine::ui::findPathAs<engine::ui::Text>(root, row + "/haoshi")) {
            char text[32];
            std::snprintf(text, sizeof text, "%ds", entry.time);
            seconds->setString(text);
        }
        for (int s = 1; s <= entry.star && s <= 3; ++s)
            show(row + "/pingxing_" + std::to_string(s), true);
    }
}

// Asks won rather than currentKind, because the result can also be closed from its record, where
// the kind is kRecord. The marked props are forgotten without being handed back, unlike when the
// start panel closes.
void GameBalanceLayer::closeResult() {
    InfoVector* store = InfoVector::getInstance();
    if (won)
        store->setMapOpenOn(levelOpened);
    removeBiaoJiItem();
    leaveToMap();
}

// Leads to the map, not straight into a level: the new stage number and the window flag are stored
// before the scene is replaced. In a table of 50 levels, index 10 becomes 11 and index 49 stays
// 49.
void GameBalanceLayer::goNext() {
    InfoVector* store = InfoVector::getInstance();
    store->setPlayerStageNum(nextLevelIndex(store->getPlayerStageNum()));
    store->setMapOpenOn(levelOpened);
    store->setWindowOn(true);
    removeBiaoJiItem();
    leaveToMap();
}

// Nothing is awaited here. The watcher registered in init() wakes update(), which reports the
// share and hides the hint once getShowWeChatLayer() is set.
void GameBalanceLayer::requestShare(int stage) {
    AndroidCallBack::getInstance()->callWeiXin(stage);
}
