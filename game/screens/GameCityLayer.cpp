/*
 * Builds the world map from a layout file, wires its level and side buttons, and keeps stamina
 * running while the map is shown. The init method finds the widgets, places the avatar, draws the
 * stars and then settles stamina, and later steps read what earlier ones set. InfoVector holds the
 * state shared with other screens: the touch gate, the requests for an opening effect or a start
 * panel, and the flag that update polls. A pending opening runs from setCityMapButton through the
 * effect to mapOpen_StateEvent, the avatar's walk and the panel. The countdown is loaded on
 * arrival, moved by the tick and saved by the destructor.
 */
#include "game/screens/GameCityLayer.h"

#include "game/screens/SceneOf.h"

#include "engine/action/Actions.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"
#include "game/data/ScreenFiles.h"
#include "game/data/StoreTransaction.h"
#include "game/screens/BrokenScreen.h"
#include "game/screens/Caption.h"
#include "game/screens/GameBalanceLayer.h"
#include "game/screens/GameMenuLayer.h"
#include "game/screens/GameRoleLayer.h"
#include "game/screens/GameShopLayer.h"
#include "game/screens/OverlayZOrder.h"
#include "game/screens/PurchaseEffect.h"
#include "game/screens/SettingsLayer.h"
#include "game/util/CTools.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The destructor stops the tick by this same key, so both uses must keep sharing it.
const char* const kTickKey = "updateTiLiTime";
constexpr float kTickSeconds = 1.0f;
constexpr float kEffectTimeScale = 0.5f; // the opening effect plays at half speed
constexpr float kAvatarWalkSeconds = 1.0f;
constexpr float kIdleSeconds = 0.7f;
// Besides driving the bob, this height sets how far above its spot avatarLevel still accepts the
// avatar.
constexpr float kIdleRise = 10.0f;
constexpr float kIdleScale = 1.1f;
constexpr float kStarScale = 1.1f;
// Where the three stars stand around a button's centre: left, middle (higher), right.
const engine::Vec2 kStarOffsets[] = {{-40, 18}, {0, 45}, {40, 18}};

std::tm localNow() {
    const std::time_t now = engine::Clock::current().now();
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string numberText(int value) {
    return CTools::getInstance()->intToChar(value, false);
}

// A null label is skipped, so callers can pass the result of a failed layout lookup straight in.
void setNumber(engine::ui::AtlasLabel* label, int value) {
    if (label)
        label->setString(numberText(value));
}

} // namespace

engine::Scene* GameCityLayer::createScene() {
    return sceneOf<GameCityLayer>();
}

GameCityLayer* GameCityLayer::create() {
    return createWith(new GameCityLayer());
}

bool GameCityLayer::init() {
    InfoVector* store = InfoVector::getInstance();
    store->playMusic(MUSIC_MENU);
    root_ = engine::ui::loadLayout(screenfile::kCityMap);
    if (!root_) { // an empty screen still ticks and credits stamina, and a tap leads to the title
        root_ = engine::ui::Panel::create();
        BrokenScreen::show(this, BrokenScreen::faultOf(screenfile::kCityMap), "the title", 0,
                           [](engine::ui::Widget*, engine::ui::TouchEventType type) {
                               if (type == engine::ui::TouchEventType::Ended)
                                   engine::Director::getInstance()->replaceScene(
                                       GameMenuLayer::createScene());
                           });
    }
    addChild(root_);
    scrollView_ = engine::ui::seekAs<engine::ui::ScrollView>(root_, "mapScrollView");
    if (scrollView_) {
        // The map is looked up inside the scroll view, so without the scroll view map_ stays null
        // too, and with it the avatar and every level button.
        scrollView_->setTouchEnabled(true);
        map_ = engine::ui::seekWidgetByName(scrollView_, "map");
    }
    // Needs map_ already set, because the effect becomes its child, and must run before
    // setCityMapButton, which may start the effect.
    initEffect();
    touxiang_ = map_ ? engine::ui::seekWidgetByName(map_, "touxiang") : nullptr;
    // The avatar is the chosen role's face (the layout's picture is the first role's).
    const int role = InfoVector::getInstance()->getPlayerNowRoleID();
    // The layout's own picture stays when the role is 0 or less, the widget is not an image, or
    // the file does not exist. Role 2 looks for "Image/touxiang_2.png".
    if (auto* avatar = dynamic_cast<engine::ui::ImageView*>(touxiang_); avatar && role > 0) {
        const std::string picture = "Image/touxiang_" + std::to_string(role) + ".png";
        if (engine::FileUtils::getInstance()->isFileExist(picture))
            avatar->loadTexture(engine::ui::Picture::file(picture));
    }

    // The level count comes from the level table, not from the layout, so a level may have no
    // button.
    levels_ = static_cast<int>(store->getMapInfo().size());
    const _PlayerInfo* player = store->getPlayerInfo();
    // A level the last win opened is open already (the win stored it); the avatar starts on the
    // level won and walks there once the opening has played.
    const int open = player ? player->winStageNum : 0;
    // With winStageNum at 4 and an opening pending, the avatar starts over btnMap3 and later walks
    // to btnMap4; with none pending it starts over btnMap4. The max keeps the start at level 0
    // when winStageNum is 0.
    const int avatarStart = store->getMapOpenOn() ? std::max(0, open - 1) : open;
    // One slot per level, null where the button is missing, so that an index into the list is
    // always the level number.
    buttons_.assign(static_cast<std::size_t>(levels_), nullptr);
    for (int i = 0; i < levels_ && map_; ++i) {
        engine::ui::Widget* button = engine::ui::seekWidgetByName(map_, "btnMap" + std::to_string(i));
        buttons_[static_cast<std::size_t>(i)] = button;
        if (!button)
            continue;
        // The tag carries the level number: mapButtonCallBack reads it both to test for a locked
        // level and to choose the level to play.
        button->setTag(i);
        button->addTouchEventListener(
            [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { mapButtonCallBack(s, t); });
        if (i == avatarStart && touxiang_)
            touxiang_->setPosition(avatarSpot(button));
    }
    // The bob is made of relative moves, so the avatar has to stand on its spot before it starts.
    setTouXiangMove();
    setCityMapButton();
    scrollToOpenLevel();

    for (auto [name, tag] : {std::pair{"btn_role", kRoleButton}, std::pair{"btn_item", kShopButton}})
        if (engine::ui::Widget* w = engine::ui::getChildWidget(root_, name))
            listenAsCityButton(w, tag);
    // With an opening pending, the request is left set for mapOpen_StateEvent, which shows the
    // panel after the walk. Clearing the flag before opening makes one request open one panel.
    if (!store->getMapOpenOn() && store->getWindowOn()) {
        store->setWindowOn(false);
        openLevelPanel();
    }
    if (engine::ui::Widget* heart = engine::ui::getChildWidget(root_, "xin"))
        store->setHeartPoint(heart->getPosition());
    if (engine::ui::Widget* plus = engine::ui::findWidgetByPath(root_, "title/tiliKuang/Button_37"))
        listenAsCityButton(plus, kStaminaShopButton);
    if (engine::ui::Button* gear = SettingsLayer::createOpenButton()) {
        listenAsCityButton(gear, kSettingsButton);
        root_->addChild(gear);
    }
    // The labels must be found before anything is written to them, and the time away credited
    // before the stamina and the countdown are shown, or the first display would hold the old
    // values.
    findLabels();
    creditTimeAway();
    showStamina();
    showCountdown();
    schedule([this](float dt) { updateTiLiTime(dt); }, kTickSeconds, kTickKey);
    scheduleUpdate();
    return true;
}

GameCityLayer::~GameCityLayer() {
    unschedule(kTickKey);
    const std::time_t now = engine::Clock::current().now();
    const std::tm local = localNow();
    InfoVector* store = InfoVector::getInstance();
    StoreTransaction leave; // the clock and the moment it was left belong together
    // Saves the local calendar fields together with the unfinished countdown; creditTimeAway
    // resumes from that rest. The month is stored as std::tm counts it, with January as 0.
    store->saveDateTili({local.tm_sec, local.tm_min, local.tm_hour, local.tm_mday, local.tm_mon,
                         countdown_.minutes, countdown_.seconds});
    store->saveTiliLeftAt(static_cast<long long>(now));
}

void GameCityLayer::findLabels() {
    moneyLabel_ = engine::ui::findPathAs<engine::ui::AtlasLabel>(root_, "title/moneyKuang/AtlasLabel_34");
    setNumber(moneyLabel_, InfoVector::getInstance()->getPlayerMoney());
    tiliLabel_ = engine::ui::findPathAs<engine::ui::AtlasLabel>(root_, "title/tiliKuang/AtlasLabel_31");
    tiliBar_ = engine::ui::findPathAs<engine::ui::LoadingBar>(root_, "title/tiliKuang/ProgressBar_30");
    // The cap's label is a child of the bar, so it can only be found once the bar has been.
    maxLabel_ =
        tiliBar_ ? engine::ui::getChildAs<engine::ui::AtlasLabel>(tiliBar_, "AtlasLabel_33") : nullptr;
    timePanel_ = engine::ui::getChildWidget(root_, "time");
    if (timePanel_) {
        whenNum_ = engine::ui::getChildAs<engine::ui::AtlasLabel>(timePanel_, "whenNum");
        secondNum_ = engine::ui::getChildAs<engine::ui::AtlasLabel>(timePanel_, "secondNum");
        // Hidden at first; the first tick that finds stamina below its cap shows it.
        timePanel_->setVisible(false);
    }
}

// Placing the avatar, walking it and recognising its level all go through this one position, so
// they agree when the offset changes. The result is in the coordinates of the button's parent.
engine::Vec2 GameCityLayer::avatarSpot(const engine::ui::Widget* button) const {
    return button->getPosition() + engine::Vec2{0, kAvatarAbove};
}

engine::ui::Widget* GameCityLayer::getLevelButton(int level) const {
    // Callers may pass winStageNum unchecked: a value equal to the number of levels is past the
    // end and gives null.
    if (level < 0 || level >= static_cast<int>(buttons_.size()))
        return nullptr;
    return buttons_[static_cast<std::size_t>(level)];
}

// Can be run again on a map already drawn: open buttons get fresh stars and the end sign gets a
// new text. Without a player record nothing is changed.
void GameCityLayer::setCityMapButton() {
    InfoVector* store = InfoVector::getInstance();
    const _PlayerInfo* player = store->getPlayerInfo();
    if (!player)
        return;
    const int open = player->winStageNum;
    for (int i = 0; i < levels_; ++i) {
        engine::ui::Widget* button = getLevelButton(i);
        if (!button)
            continue;
        if (i > open) {
            // Greyed, but a tap on it says what opens it.
            button->setBright(false);
            button->setTouchEnabled(true);
            continue;
        }
        button->setBright(true);
        button->setTouchEnabled(true);
        // Old stars go first; otherwise a second call would stack new ones on them and shownStars
        // would count both.
        button->removeAllChildren();
        const engine::Size size = button->getContentSize();
        // Truncated to whole units: a width of 95 gives 47.5 - 2 = 45.5, which becomes 45.
        const engine::Vec2 centre{std::trunc(size.width * 0.5f - 2), std::trunc(size.height * 0.5f)};
        const int best = store->getMapMaxStarNum(i);
        for (int k = 0; k < 3; ++k) {
            // A best of 2 gives the left and middle places the "mapStar1.png" frame and the right
            // one "mapStar0.png".
            const char* frame = k < best ? "mapStar1.png" : "mapStar0.png";
            engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(frame);
            if (!star)
                continue;
            star->setScale(kStarScale);
            star->setPosition(centre + kStarOffsets[k]);
            // The frame name doubles as the node's name, which is what shownStars compares.
            star->setName(frame);
            button->addChild(star, 1);
        }
        if (i == open && store->getMapOpenOn()) {
            // Closes the touch gate for the whole opening. It is opened again by the arrival step
            // in mapOpen_StateEvent, which acts only while openingButton_ is set.
            store->setTouchOn(false);
            openingButton_ = button;
            if (openEffect_) {
                openEffect_->setPosition(button->getPosition());
                openEffect_->setAnimation(0, "animation", false);
                openEffect_->setVisible(true);
            }
        }
    }
    showMapEnd();
}

// After the last level the road ends at a sign with the stars won over all the levels.
void GameCityLayer::showMapEnd() {
    // With no levels, or no button for the last one, there is nothing to place the sign beside, so
    // none is shown.
    engine::ui::Widget* last = levels_ > 0 ? getLevelButton(levels_ - 1) : nullptr;
    engine::Node* road = last ? last->getParent() : nullptr;
    if (!road)
        return;
    InfoVector* store = InfoVector::getInstance();
    int stars = 0;
    for (int i = 0; i < levels_; ++i)
        stars += store->getMapMaxStarNum(i);
    // Three stars per level make the total: 10 levels with 17 stars won read "17 of 30 stars".
    const std::string text =
        "The end, for now\n" + std::to_string(stars) + " of " + std::to_string(3 * levels_) + " stars";
    // A sign from an earlier call is found by its name and only gets the new text. As a sibling of
    // the last button it scrolls along with the map.
    auto* sign = dynamic_cast<engine::Label*>(road->getChildByName("mapEnd"));
    if (!sign) {
        sign = caption(text, 20, 3);
        sign->setName("mapEnd");
        sign->setAlignment(engine::TextAlign::Center, engine::TextVAlign::Center);
        sign->setPosition(last->getPositionX() + 120, last->getPositionY());
        road->addChild(sign, last->getLocalZOrder());
    }
    sign->setString(text);
}

void GameCityLayer::scrollToOpenLevel() {
    const _PlayerInfo* player = InfoVector::getInstance()->getPlayerInfo();
    const engine::ui::Widget* button = player ? getLevelButton(player->winStageNum) : nullptr;
    if (!scrollView_ || !button)
        return;
    // The map is wider than the screen: it opens with the newest level (where the avatar stands
    // and a level opens) in the middle of the view, as far as the map's ends allow.
    const float spare = scrollView_->getInnerContainerSize().width - scrollView_->getContentSize().width;
    // A map no wider than the view has nothing to scroll, and a spare of 0 would be a division by
    // zero below.
    if (spare <= 0)
        return;
    // The left edge that centres the button, as a share of the spare width. With a map 3000 wide,
    // a view of 1000 and a button at 1500, left is 1000 of 2000 spare, so 50 percent. A button at
    // 300 gives -200, which is clamped to 0.
    const float left = button->getPositionX() - scrollView_->getContentSize().width / 2;
    scrollView_->jumpToPercentHorizontal(std::clamp(left / spare, 0.0f, 1.0f) * 100);
}

// Counts what is drawn on the button rather than asking the store. Brightness tells an open level
// from a locked one, and a missing button also gives -1.
int GameCityLayer::shownStars(int level) const {
    const engine::ui::Widget* button = getLevelButton(level);
    if (!button || !button->isBright())
        return -1;
    int stars = 0;
    for (const engine::Node* child : button->getChildren())
        stars += child->getName() == "mapStar1.png" ? 1 : 0;
    return stars;
}

int GameCityLayer::avatarLevel() const {
    if (!touxiang_)
        return -1;
    for (int i = 0; i < levels_; ++i) {
        const engine::ui::Widget* button = getLevelButton(i);
        if (!button)
            continue;
        // The avatar bobs up to kIdleRise above its spot while it stands there.
        const engine::Vec2 off = touxiang_->getPosition() - avatarSpot(button);
        // Half a unit of slack on each side allows for rounding, so the height may lie between
        // -0.5 and 10.5 above the spot.
        if (std::fabs(off.x) < 0.5f && off.y > -0.5f && off.y < kIdleRise + 0.5f)
            return i;
    }
    return -1;
}

void GameCityLayer::initEffect() {
    openEffect_ =
        engine::SkeletonAnimation::createWithJsonFile("effect/Open/skeleton.json", "effect/Open/open.atlas");
    openEffect_->setVisible(false);
    openEffect_->setTimeScale(kEffectTimeScale);
    openEffect_->setAnimationListener(
        [this](engine::SkeletonAnimation* s, const engine::SkeletonEvent& e) { mapOpen_StateEvent(s, e); });
    // As a child of the map the effect can take a button's position directly and scrolls with it;
    // the fallback parent keeps it in the scene when there is no map.
    if (map_)
        map_->addChild(openEffect_, 10);
    else
        addChild(openEffect_, 10);
}

void GameCityLayer::setTouXiangMove() {
    if (!touxiang_)
        return;
    // The two loops run side by side, each 1.4 s per round. The moves cancel out, so the avatar
    // returns to its spot. Calling this again without stopping the old actions would add a second
    // bob, which is why mapOpen_StateEvent stops them first.
    touxiang_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(kIdleSeconds, {0, kIdleRise}),
                                  engine::MoveBy::create(kIdleSeconds, {0, -kIdleRise})})));
    touxiang_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(kIdleSeconds, kIdleScale), engine::ScaleTo::create(kIdleSeconds, 1.0f)})));
}

void GameCityLayer::mapOpen_StateEvent(engine::SkeletonAnimation*, const engine::SkeletonEvent& event) {
    // An End event counts only while a level is being opened.
    if (event.type != engine::SkeletonEventType::End || !openingButton_)
        return;
    InfoVector* store = InfoVector::getInstance();
    store->playEngine(EFFECT_BUTTON);
    openEffect_->setVisible(false);
    // Runs once the avatar has arrived. It restarts the bob, opens the touch gate and clears the
    // opening request so that the next map does not replay it. Clearing openingButton_ makes
    // isOpeningEffectRunning false.
    auto arrived = [this] {
        setTouXiangMove();
        InfoVector* s = InfoVector::getInstance();
        s->setTouchOn(true);
        s->setMapOpenOn(false);
        openingButton_ = nullptr;
        if (s->getWindowOn()) {
            s->setWindowOn(false);
            // The start panel asked for is that of the newly opened level, so that level is made
            // current before the panel is built.
            if (const _PlayerInfo* player = s->getPlayerInfo())
                s->setPlayerStageNum(player->winStageNum);
            openLevelPanel();
        }
    };
    // With no avatar to walk, the arrival step runs at once; without it the touch gate would stay
    // closed.
    if (!touxiang_) {
        arrived();
        return;
    }
    // The endless bob would pull against the walk, so it is stopped. It may stop in mid-swing: the
    // scale is reset here, and the walk goes to an absolute position, so a leftover rise does not
    // carry over.
    touxiang_->stopAllActions();
    touxiang_->setScale(1.0f);
    touxiang_->runAction(
        engine::Sequence::create({engine::MoveTo::create(kAvatarWalkSeconds, avatarSpot(openingButton_)),
                                  engine::CallFunc::create(arrived)}));
}

// Does not choose the level itself; a caller that wants a particular one calls setPlayerStageNum
// first.
void GameCityLayer::openLevelPanel() {
    GameBalanceLayer* panel = GameBalanceLayer::create();
    panel->showLayer(GameBalanceLayer::kLevelStart);
    addChild(panel, kOverlayZOrder);
}

// Touch events other than Ended leave the gate as it is. Closing it on the accepted tap keeps a
// second tap from putting another panel on top, and the callers leave it closed when they show
// one.
bool GameCityLayer::acceptTap(engine::ui::TouchEventType type) {
    InfoVector* store = InfoVector::getInstance();
    if (type != engine::ui::TouchEventType::Ended || !store->getTouchOn())
        return false;
    store->playEngine(EFFECT_BUTTON);
    store->setTouchOn(false);
    return true;
}

void GameCityLayer::mapButtonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    InfoVector* store = InfoVector::getInstance();
    const _PlayerInfo* player = store->getPlayerInfo();
    // Locked levels are handled before acceptTap, so the hint appears without closing the gate.
    // Tags count from 0: the button with tag 4 opens after four wins, hence "Win level 4 first".
    if (player && sender->getTag() > player->winStageNum) {
        if (type == engine::ui::TouchEventType::Ended && store->getTouchOn())
            showPurchaseEffect(this, "Win level " + std::to_string(sender->getTag()) + " first",
                               centreOnScreen(sender), EFFECT_DENIED);
        return;
    }
    if (!acceptTap(type))
        return;
    InfoVector::getInstance()->setPlayerStageNum(sender->getTag());
    openLevelPanel();
}

void GameCityLayer::listenAsCityButton(engine::ui::Widget* button, int tag) {
    button->setTag(tag);
    button->addTouchEventListener(
        [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { cityButtonCallBack(s, t); });
}

void GameCityLayer::cityButtonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    if (!acceptTap(type))
        return;
    switch (sender->getTag()) {
    case kRoleButton: {
        GameRoleLayer* roles = GameRoleLayer::create();
        roles->showLayer(ShopLayout::kScrollStart);
        addChild(roles, kOverlayZOrder);
        break;
    }
    // Both buttons open the same shop tab; the tag only decides whether the list starts at its
    // beginning or its end.
    case kShopButton:
    case kStaminaShopButton: {
        // The stamina packs stand at the end of the shop's list.
        GameShopLayer* shop = GameShopLayer::create();
        shop->showLayer(GameShopLayer::kItemTab,
                        sender->getTag() == kShopButton ? ShopLayout::kScrollStart : ShopLayout::kScrollEnd);
        addChild(shop, kOverlayZOrder);
        break;
    }
    case kSettingsButton:
        addChild(SettingsLayer::create(), kOverlayZOrder);
        break;
    default:
        break;
    }
}

void GameCityLayer::creditTimeAway() {
    InfoVector* store = InfoVector::getInstance();
    const _PlayerInfo* player = store->getPlayerInfo();
    // At a full bar there is nothing to credit, and the first tick sets the countdown to a full
    // period.
    if (!player || player->tiliNum >= player->tiliMaxNum)
        return;
    const _DATETILI stored = store->loadDateTili();
    const std::optional<long long> leftAt = store->loadTiliLeftAt();
    // The stored moment is preferred; the calendar fields serve only when no moment was saved.
    const stamina::TimeAway away = leftAt ? stamina::awayFromMoment(*leftAt, engine::Clock::current().now())
                                          : stamina::awayFromFields(stored, localNow());
    switch (away.kind) {
    case stamina::TimeAway::Kind::Fill:
        store->setPlayerTiLi(player->tiliMaxNum);
        break;
    case stamina::TimeAway::Kind::Seconds: {
        // Continues the saved countdown over the seconds away. A rest of 4 min 30 s goes in as
        // 270, and the last argument is the room left below the cap: 12 of 30 leaves 18.
        const stamina::Credit credit =
            stamina::runCountdown(away.seconds, stored.restMinute * 60 + stored.restSecond,
                                  player->tiliMinutes, player->tiliMaxNum - player->tiliNum);
        if (credit.points > 0)
            store->addPlayerTiLi(credit.points);
        countdown_ = credit.countdown;
        break;
    }
    case stamina::TimeAway::Kind::None:
        // No time to credit: the countdown goes on from where it was saved.
        countdown_ = {stored.restMinute, stored.restSecond};
        break;
    }
    // Looks at the stamina again after the credit, through the same pointer. On reaching the cap
    // the countdown returns to a full period: 5 minutes per point gives 4 min 60 s, which is 300
    // s.
    if (player->tiliNum >= player->tiliMaxNum) {
        store->setPlayerTiLi(player->tiliMaxNum);
        countdown_ = {player->tiliMinutes - 1, 60};
    }
}

void GameCityLayer::showStamina() {
    InfoVector* store = InfoVector::getInstance();
    const int tili = store->getPlayerTiLi();
    const int max = store->getPlayerMaxTiLi();
    setNumber(tiliLabel_, tili);
    setNumber(maxLabel_, max);
    if (tiliBar_) // a cap of 0 (a damaged save) shows an empty bar rather than dividing by it
        tiliBar_->setPercent(max > 0 ? static_cast<float>(tili * 100 / max) : 0.0f);
}

void GameCityLayer::showCountdown() {
    setNumber(whenNum_, countdown_.minutes);
    if (!secondNum_)
        return;
    // Appended rather than "0" + text: GCC 12 warns falsely (-Wrestrict) on the latter at -O3.
    std::string seconds = countdown_.seconds <= 9 ? "0" : "";
    seconds += numberText(countdown_.seconds);
    secondNum_->setString(seconds);
}

bool GameCityLayer::isCountdownShown() const {
    return timePanel_ && timePanel_->isVisible();
}

// Counts down with a borrow: 3:00 becomes 2:59. From 0:00 the minutes fall below zero as well, so
// a point is added and, with 5 minutes per point, the clock restarts at 4:59.
void GameCityLayer::updateTiLiTime(float) {
    InfoVector* store = InfoVector::getInstance();
    const _PlayerInfo* player = store->getPlayerInfo();
    if (!player)
        return;
    if (player->tiliNum < player->tiliMaxNum) {
        if (timePanel_)
            timePanel_->setVisible(true);
        if (--countdown_.seconds < 0) {
            countdown_.seconds = 59;
            if (--countdown_.minutes < 0) {
                countdown_.minutes = player->tiliMinutes - 1;
                store->addPlayerTiLi(1);
                showStamina();
            }
        }
        showCountdown();
    } else {
        // While stamina is full the countdown is held at a full period, so the first point spent
        // starts a whole wait.
        countdown_ = {player->tiliMinutes - 1, 60};
        if (timePanel_)
            timePanel_->setVisible(false);
    }
}

void GameCityLayer::update(float) {
    InfoVector* store = InfoVector::getInstance();
    if (!store->getCityLayerUpdate())
        return;
    // Cleared on use, so each request causes one refresh rather than a redraw every frame.
    store->setCityLayerUpdate(false);
    showStamina();
    setNumber(moneyLabel_, store->getPlayerMoney());
}
