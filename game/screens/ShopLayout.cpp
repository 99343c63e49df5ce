/*
 * Loads the layout two overlays share, keeps plain pointers to its parts and fills a horizontal
 * row with clones of one template panel. build() has to return true first: addPanel, placePanel,
 * setRowLength and jumpTo use the template and the scroll view without a null check. A panel's
 * position travels as user data on its button, from addPanel to pressedPosition, which turns a
 * press back into an index.
 */
#include "game/screens/ShopLayout.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"
#include "game/screens/BrokenScreen.h"

bool ShopLayout::build(engine::Node* layer, engine::ui::Widget::TouchCallback onClose) {
    root_ = engine::ui::loadLayout(kFile);
    if (!root_) {
        // The notice closes the overlay as its close button would.
        BrokenScreen::show(layer, BrokenScreen::faultOf(kFile), "close it", kCloseTag, std::move(onClose));
        InfoVector::getInstance()->setTouchOn(true);
        return false;
    }
    layer->addChild(root_);
    InfoVector::getInstance()->setTouchOn(true);
    root_->playLayoutAnimation("Animation0");
    for (const char* counter : {"moneyTitle", "starTitle"})
        if (engine::ui::Widget* panel = engine::ui::seekWidgetByName(root_, counter))
            if (engine::ui::Widget* add = engine::ui::getChildWidget(panel, "addNum"))
                add->setVisible(false);
    coins_ = engine::ui::findPathAs<engine::ui::AtlasLabel>(root_, "moneyTitle/num");
    stars_ = engine::ui::findPathAs<engine::ui::AtlasLabel>(root_, "starTitle/num");
    showCounters();
    template_ = engine::ui::seekWidgetByName(root_, "mianban");
    scrollView_ = engine::ui::seekAs<engine::ui::ScrollView>(root_, "scrollView");
    if (scrollView_) {
        scrollView_->setTouchEnabled(true);
        scrollView_->setBounceEnabled(true);
    }
    if (engine::ui::Widget* close = engine::ui::findWidgetByPath(root_, "imgClose/close")) {
        close->setTag(kCloseTag);
        close->addTouchEventListener(std::move(onClose));
    }
    // The layout is already in the layer and the close button wired by now, so false here leaves
    // both in place. Missing counters or a missing close button do not make it fail.
    return template_ && scrollView_;
}

// scrollView_ is a plain pointer, so this object has to go before the layout's nodes do.
ShopLayout::~ShopLayout() {
    if (scrollView_)
        scrollView_->removeAllChildren();
}

int ShopLayout::pressedPosition(engine::ui::Widget* sender, engine::ui::TouchEventType type,
                                std::size_t count) {
    if (type != engine::ui::TouchEventType::Ended)
        return -1;
    InfoVector::getInstance()->playEngine(EFFECT_BUTTON);
    const int position = sender->getUserData();
    // With a count of 5, position 4 is returned, while 5 and -1 both give -1.
    return position >= 0 && static_cast<std::size_t>(position) < count ? position : -1;
}

bool ShopLayout::closePressed(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended)
        return false;
    InfoVector::getInstance()->playEngine(EFFECT_BUTTON);
    return sender->getTag() == kCloseTag;
}

// A second call within the 0.1 s returns at once and its beforeRemoval is dropped. The callback is
// called unchecked, so it must not be empty.
void ShopLayout::removeSoon(engine::Node* layer, std::function<void()> beforeRemoval) {
    if (layer->isScheduled("remove"))
        return;
    layer->scheduleOnce(
        [layer, before = std::move(beforeRemoval)](float) {
            before();
            InfoVector::getInstance()->setTouchOn(true);
            layer->removeFromParent();
        },
        0.1f, "remove");
}

void ShopLayout::showCounters() const {
    InfoVector* store = InfoVector::getInstance();
    if (coins_)
        coins_->setString(std::to_string(store->getPlayerMoney()));
    if (stars_)
        stars_->setString(std::to_string(store->getPlayerStarNum()));
}

engine::ui::Widget* ShopLayout::addPanel(int position, engine::ui::Widget::TouchCallback onPress) {
    engine::ui::Widget* panel = template_->clone();
    panel->setAnchorPoint({0, 0});
    panel->setVisible(false);
    if (engine::ui::Widget* button = engine::ui::getChildWidget(panel, "buttonOk")) {
        button->setUserData(position);
        button->addTouchEventListener(std::move(onPress));
    }
    placePanel(panel, position);
    scrollView_->addChild(panel);
    return panel;
}

// With the anchor at the lower left corner, a 200-wide template puts position 3 at x = 600, and a
// 300-high panel in a 400-high inner row gets y = 200 - 150 = 50. A panel placed before
// setRowLength changes the height needs placing again.
void ShopLayout::placePanel(engine::ui::Widget* panel, int position) const {
    const float innerHeight = scrollView_->getInnerContainerSize().height;
    panel->setPosition(static_cast<float>(position) * template_->getContentSize().width,
                       innerHeight * 0.5f - panel->getContentSize().height * 0.5f);
}

void ShopLayout::setRowLength(int count) const {
    const engine::Size cell = template_->getContentSize();
    scrollView_->setInnerContainerSize({static_cast<float>(count) * cell.width, cell.height});
}

// A percent of 0 or less repeats the last one: after jumpTo(100), jumpTo(0) jumps to 100 again.
void ShopLayout::jumpTo(int percent) {
    if (percent > 0)
        percent_ = percent;
    scrollView_->jumpToPercentHorizontal(static_cast<float>(percent_));
}

void ShopLayout::setIcon(engine::Node* holder, const std::string& resName) {
    if (!holder)
        return;
    // Removed before the lookup, so a missing frame leaves the holder empty instead of showing the
    // previous icon.
    holder->removeChildByTag(kIconTag);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(resName + ".png");
    if (!icon)
        return; // the sprite-frame cache has logged the missing frame
    const engine::Size box = holder->getContentSize();
    icon->setPosition(box.width / 2, box.height / 2);
    holder->addChild(icon, 1, kIconTag);
}
