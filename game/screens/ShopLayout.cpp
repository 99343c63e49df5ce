#include "game/screens/ShopLayout.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"

bool ShopLayout::build(engine::Node* layer, engine::ui::Widget::TouchCallback onClose) {
    root_ = engine::ui::loadLayout(kFile);
    if (!root_)
        return false;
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
    return template_ && scrollView_;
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

void ShopLayout::placePanel(engine::ui::Widget* panel, int position) const {
    const float innerHeight = scrollView_->getInnerContainerSize().height;
    panel->setPosition(static_cast<float>(position) * template_->getContentSize().width,
                       innerHeight * 0.5f - panel->getContentSize().height * 0.5f);
}

void ShopLayout::setRowLength(int count) const {
    const engine::Size cell = template_->getContentSize();
    scrollView_->setInnerContainerSize({static_cast<float>(count) * cell.width, cell.height});
}

void ShopLayout::jumpTo(int percent) {
    if (percent > 0)
        percent_ = percent;
    scrollView_->jumpToPercentHorizontal(static_cast<float>(percent_));
}

void ShopLayout::setIcon(engine::Node* holder, const std::string& resName) {
    if (!holder)
        return;
    holder->removeChildByTag(kIconTag);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(resName + ".png");
    if (!icon)
        return; // the sprite-frame cache has logged the missing frame
    const engine::Size box = holder->getContentSize();
    icon->setPosition(box.width / 2, box.height / 2);
    holder->addChild(icon, 1, kIconTag);
}
