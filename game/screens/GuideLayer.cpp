#include "game/screens/GuideLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "game/data/InfoVector.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace {

const char* const kHand = "Image/GuideHand.png";
const char* const kPressingHand = "Image/GuideHand2.png";
const char* const kTextBoxPicture = "Image/GuideBox.png";
const char* const kDotPicture = "Image/GuideDian.png";
const char* const kArrowPicture = "Image/GuideJianTou.png";
const char* const kClearPicture = "Image/touMing.png";

constexpr engine::Color4B kBackdropColour{0, 0, 0, 190};
// The text box's words: in the box's own space, from its bottom left corner.
const engine::Color4B kTextColour{89, 73, 13, 255};
const engine::Color4B kTextOutline{89, 73, 13, 0}; // clear: the outline only thickens the letters
constexpr float kTextOutlineSize = 1;
const char* const kTextFont = "Arial";
constexpr float kTextSize = 30;
constexpr float kTextWidth = 250, kTextHeight = 130;
constexpr float kTextLeft = 40, kTextBottom = 5;

// Draw order inside the overlay: the dots under the arrow under the hand, the picture or box above
// them, the buttons that keep touches from the level above everything.
constexpr int kDotZ = 3;
constexpr int kArrowZ = 4;
constexpr int kHandZ = 5;
constexpr int kWordsZ = 10; // the text inside its box
constexpr int kPictureZ = 20;
constexpr int kBlockingZ = 200;

// How far above its cells a hole is lit, for the figures that stand in them.
constexpr int kFigureRise = 30;
// A dragging hole over a row of cells reaches a little higher than the cells.
constexpr int kDragHoleRaise = 5;
// The dots and the arrow run this far above the hole's middle.
constexpr int kDotRise = 20;
// One run of the dots takes this long, whatever their number.
constexpr float kDotRunSeconds = 1.0f;
constexpr float kHandPointingDown = 180;

// The hand in the upper half: it rests large, presses (smaller, the pressing picture), drags along
// the hole, lets go, and starts again.
constexpr float kHandRestScale = 1.2f;
constexpr float kHandPressScale = 0.8f;
constexpr float kBeforePress = 0.5f;
constexpr float kPressSeconds = 0.3f;
constexpr float kHoldBeforeDrag = 0.3f;
constexpr float kDragSeconds = 1.0f;
constexpr float kHoldAfterDrag = 0.5f;
constexpr float kAfterLift = 0.5f;
// The hand in the lower half sweeps from the first cell to the last and back, each way this long.
constexpr float kSweepSeconds = 0.3f;
// The gliding hand fades out on its way to the door, then shows again at the hero.
constexpr float kGlideSeconds = 0.9f;
constexpr float kReappearSeconds = 0.1f;

engine::Vec2 at(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

GuideLayer* GuideLayer::create() {
    return createWith(new GuideLayer());
}

engine::LayerColor* GuideLayer::makeBackdrop() const {
    engine::LayerColor* backdrop = engine::LayerColor::create(kBackdropColour, screen_.width, screen_.height);
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition(0, 0);
    return backdrop;
}

void GuideLayer::showLayer(int index, int type, std::vector<_GeziInfo*> cells) {
    cells_ = std::move(cells);
    removeAllChildren();
    dots_.clear();
    hand_ = arrow_ = nullptr;
    clipping_ = nullptr;
    type_ = type;
    hole_ = {};
    screen_ = engine::Director::getInstance()->getWinSize();

    container_ = engine::ui::Panel::create();
    container_->setContentSize(screen_);
    container_->setAnchorPoint({0, 0});
    container_->setPosition(0, 0);
    container_->setTouchEnabled(false);
    addChild(container_);

    engine::LayerColor* backdrop = makeBackdrop();
    tapAway_ = false;
    if (type == kItemPicture || type == kTextBox) {
        // It takes every touch; after a short moment a tap ends it, as its time running out would.
        runAction(engine::Sequence::create({engine::DelayTime::create(kTapAwayDelay),
                                            engine::CallFunc::create([this] { tapAway_ = true; })}));
        container_->addTouchEventListener([this](engine::ui::Widget*, engine::ui::TouchEventType t) {
            if (t == engine::ui::TouchEventType::Ended && tapAway_)
                InfoVector::getInstance()->setGuideItemUpdate(true);
        });
    }
    switch (type) {
    case kItemPicture:
        showItemPicture(index, backdrop);
        break;
    case kTextBox:
        showTextBox(index, backdrop);
        break;
    case kDragHole:
    case kPointedHole:
        if (cells_.size() >= 2 && cells_[0] && cells_[1]) {
            showHole(type, backdrop);
            break;
        }
        // A hole needs its two cells; without them the step is shown dark and takes every touch.
        engine::log("GuideLayer: a type %d step needs two cells, it was given %zu", type, cells_.size());
        container_->setTouchEnabled(true);
        container_->addChild(backdrop);
        break;
    default:
        engine::log("GuideLayer: there is no tutorial overlay of type %d", type);
        container_->setTouchEnabled(true);
        container_->addChild(backdrop);
        break;
    }
}

void GuideLayer::showItemPicture(int index, engine::LayerColor* backdrop) {
    InfoVector* store = InfoVector::getInstance();
    if (itemRows_.empty())
        itemRows_ = store->getGuideItemInfo();
    container_->setTouchEnabled(true);
    // Marked at once: the picture counts as seen from the moment it is put up.
    store->setGuideItemType(store->getPlayerStageNum(), true);
    container_->addChild(backdrop);
    if (index < 0 || index >= static_cast<int>(itemRows_.size())) {
        engine::log("GuideLayer: Info/GuideItemInfo.csv has no row %d", index);
        return;
    }
    const std::string frame = itemRows_[static_cast<std::size_t>(index)]->resName + ".png";
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame)) {
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(screen_.width / 2, screen_.height / 2);
        container_->addChild(picture, kPictureZ);
    }
}

void GuideLayer::showTextBox(int index, engine::LayerColor* backdrop) {
    if (stepRows_.empty())
        stepRows_ = InfoVector::getInstance()->getGuideOperationInfo();
    container_->setTouchEnabled(true);
    container_->addChild(backdrop);
    engine::Sprite* box = engine::Sprite::create(kTextBoxPicture);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(screen_.width / 2, screen_.height / 2);
    container_->addChild(box, kPictureZ);
    if (index < 0 || index >= static_cast<int>(stepRows_.size())) {
        engine::log("GuideLayer: Info/GuideOperationInfo.csv has no row %d", index);
        return;
    }
    engine::Label* text = engine::Label::createWithSystemFont(
        stepRows_[static_cast<std::size_t>(index)]->text, kTextFont, kTextSize);
    text->setDimensions(kTextWidth, kTextHeight);
    text->setPosition(kTextLeft, kTextBottom);
    text->setAnchorPoint({0, 0});
    text->setAlignment(engine::TextAlign::Left, engine::TextVAlign::Top);
    text->setTextColor(kTextColour);
    text->enableOutline(kTextOutline, kTextOutlineSize);
    box->addChild(text, kWordsZ);
}

void GuideLayer::showHole(int type, engine::LayerColor* backdrop) {
    if (stepRows_.empty())
        stepRows_ = InfoVector::getInstance()->getGuideOperationInfo();
    clipping_ = engine::ClippingNode::create();
    clipping_->setInverted(true);
    clipping_->setAnchorPoint({0, 0});
    clipping_->setPosition(0, 0);
    clipping_->addChild(backdrop);

    // The hole runs from the top left corner of the left (or, in one column, the upper) cell to
    // the bottom right corner of the other.
    const _GeziInfo& a = *cells_[0];
    const _GeziInfo& b = *cells_[1];
    const bool aFirst = a.posX < b.posX || (a.posX == b.posX && a.posY >= b.posY);
    const _GeziInfo& first = aFirst ? a : b;
    const _GeziInfo& second = aFirst ? b : a;
    int left = first.posX - first.width / 2;
    int top = first.posY + first.height / 2;
    int right = second.posX + second.width / 2;
    int bottom = second.posY - second.height / 2;
    if (type == kDragHole && a.posX != b.posX)
        top += kDragHoleRaise;
    // Two cells on a slant would give a hole turned inside out; it is kept the right way round.
    if (right < left)
        std::swap(left, right);
    if (top < bottom)
        std::swap(top, bottom);
    const int width = right - left;
    const int height = top - bottom;
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    hole_ = engine::Rect(static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(width),
                         static_cast<float>(height));

    // The light covers the cells the touches reach and, above them, the figures that stand in
    // them (a figure is drawn up to about half a cell over its cell).
    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawSolidRect(at(-width / 2, -height / 2), at(width / 2, height / 2 + kFigureRise),
                           {0, 0, 0, 0});
    stencil->setPosition(at(cx, cy));
    clipping_->setStencil(stencil);

    addBlockingButtons(left, top, right, bottom);
    if (type == kDragHole)
        showPressAndDrag(left, top, right, bottom);
    else
        showGlidingHand();
    container_->addChild(clipping_);
}

void GuideLayer::addBlockingButtons(int left, int top, int right, int bottom) {
    const int screenW = static_cast<int>(screen_.width);
    const int screenH = static_cast<int>(screen_.height);
    const int width = right - left;
    const struct {
        int x, y, w, h;
    } covers[] = {
        {0, 0, left, screenH},                // left of the hole
        {right, 0, screenW - right, screenH}, // right of the hole
        {left, 0, width, bottom},             // below the hole
        {left, top, width, screenH - bottom}, // above the hole, past the top edge
    };
    for (int i = 0; i < static_cast<int>(std::size(covers)); ++i) {
        const engine::ui::Picture clear = engine::ui::Picture::file(kClearPicture);
        engine::ui::Button* button = engine::ui::Button::create(clear, clear);
        button->setAnchorPoint({0, 0});
        button->setPosition(at(covers[i].x, covers[i].y));
        button->setScale(static_cast<float>(covers[i].w), static_cast<float>(covers[i].h));
        button->setUserData(i);
        button->addTouchEventListener(
            [this](engine::ui::Widget* sender, engine::ui::TouchEventType t) { buttonCallback(sender, t); });
        // Outside the clipping node: a clear picture has nothing to cut, and the window's renderer
        // fills a clipped piece of it white.
        container_->addChild(button, kBlockingZ);
    }
}

void GuideLayer::showPressAndDrag(int left, int top, int right, int bottom) {
    const _GeziInfo& a = *cells_[0];
    const _GeziInfo& b = *cells_[1];
    const int width = right - left;
    const int cy = (top + bottom) / 2;
    hand_ = engine::Sprite::create(kHand);
    hand_->setPosition(at(left, cy));
    hand_->setRotation(kHandPointingDown);
    container_->addChild(hand_, kHandZ);

    const int count = b.col - a.col;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* dot = engine::Sprite::create(kDotPicture);
        dot->setAnchorPoint({0, 0.5f});
        dot->setPosition(at(a.posX + i * a.width, cy + kDotRise));
        engine::trace("点的坐标是多少-------->%f", static_cast<double>(dot->getPositionX()));
        dot->setVisible(false);
        container_->addChild(dot, kDotZ);
        dots_.push_back(dot);
    }
    arrow_ = engine::Sprite::create(kArrowPicture);
    arrow_->setPosition(at(a.posX + a.width, cy + kDotRise));
    arrow_->setVisible(false);
    container_->addChild(arrow_, kArrowZ);
    // The dots' clock runs as long as the hole is up (made once): each run of the hand starts a run
    // of dots on its next tick.
    dotRun_ = false;
    if (!dots_.empty())
        schedule([this](float dt) { jiantouUpdate(dt); }, kDotRunSeconds / static_cast<float>(dots_.size()),
                 "jiantouUpdate");

    if (static_cast<float>(cy) > screen_.height / 2) {
        // In the upper half the hand shows the gesture itself: press, drag along the hole, let go.
        // Its two pictures are looked up once.
        const engine::Vec2 start = at(left + a.width / 2, cy);
        hand_->setPosition(start);
        hand_->setRotation(0);
        hand_->setScale(kHandRestScale);
        engine::Sprite* hand = hand_;
        const engine::SpriteFrame open = hand_->getSpriteFrame();
        const engine::SpriteFrame pressing = engine::spriteFrameForPicture(kPressingHand).value_or(open);
        hand_->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::DelayTime::create(kBeforePress),
            engine::ScaleTo::create(kPressSeconds, kHandPressScale),
            engine::CallFunc::create([hand, pressing] { hand->setSpriteFrame(pressing); }),
            engine::DelayTime::create(kHoldBeforeDrag),
            engine::CallFunc::create([this] { startDotRun(); }),
            engine::MoveBy::create(kDragSeconds, at(width - a.width, 0)),
            engine::DelayTime::create(kHoldAfterDrag),
            engine::CallFunc::create([hand, open] { hand->setSpriteFrame(open); }),
            engine::DelayTime::create(kAfterLift),
            engine::CallFunc::create([hand, start] {
                hand->setPosition(start);
                hand->setScale(kHandRestScale);
            }),
        })));
    } else {
        // In the lower half the hand, pointing up into the cells, sweeps from the first to the last
        // (never under the grid, where it would leave the screen).
        hand_->setRotation(0);
        hand_->setPosition(at(left + a.width / 2, cy));
        hand_->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveTo::create(kSweepSeconds, at(left + a.width / 2, cy)),
                                      engine::MoveTo::create(kSweepSeconds, at(right - b.width / 2, cy))})));
    }
}

void GuideLayer::startDotRun() {
    // Cells that are not left to right of each other give no dots, and so no run.
    if (dots_.empty())
        return;
    dotIndex_ = 0;
    dotRun_ = true;
}

void GuideLayer::jiantouUpdate(float) {
    if (!dotRun_)
        return;
    if (dotIndex_ < static_cast<int>(dots_.size())) {
        engine::Sprite* dot = dots_[static_cast<std::size_t>(dotIndex_)];
        arrow_->setVisible(true);
        dot->setVisible(true);
        arrow_->setPositionX(dot->getPositionX() + dot->getContentSize().width);
        ++dotIndex_;
        return;
    }
    dotIndex_ = 0;
    dotRun_ = false;
    for (engine::Sprite* dot : dots_)
        dot->setVisible(false);
    arrow_->setVisible(false);
}

void GuideLayer::showGlidingHand() {
    // From the second cell (where the hero stands) to the first (the door), over the lit cells.
    const engine::Vec2 from = at(cells_[1]->posX, cells_[1]->posY);
    const engine::Vec2 to = at(cells_[0]->posX, cells_[0]->posY);
    hand_ = engine::Sprite::create(kHand);
    hand_->setPosition(from);
    container_->addChild(hand_, kHandZ);
    engine::Sprite* hand = hand_;
    hand_->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::Spawn::create(
            {engine::MoveTo::create(kGlideSeconds, to), engine::FadeOut::create(kGlideSeconds)}),
        engine::CallFunc::create([hand, from] { hand->setPosition(from); }),
        engine::FadeIn::create(kReappearSeconds),
    })));
}

void GuideLayer::buttonCallback(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended)
        return;
    ++touchCount_;
    engine::trace("截取到touch事件了呀~~~~~~~~~~~~~~~%d~~~~~~~~~~id:~~~~~~%d", touchCount_,
                  sender->getUserData());
}
