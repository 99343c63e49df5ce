#include "game/screens/BrokenScreen.h"

#include "engine/runtime/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kAboveEverything = 10000;
constexpr float kStripHeight = 72;

} // namespace

std::string BrokenScreen::faultOf(const std::string& layoutPath) {
    const auto layout = engine::ui::readLayoutAsset(layoutPath);
    return layout ? layoutPath + ": cannot be shown" : layout.error;
}

engine::ui::Widget* BrokenScreen::show(engine::Node* layer, const std::string& fault,
                                       const std::string& wayOn, int tag,
                                       engine::ui::Widget::TouchCallback onTap) {
    // The loader has logged the fault; the screen shows it once more, with the way on.
    const std::string line = "broken content: " + fault + "; tap to go on to " + wayOn;
    // A strip across the top of the screen: it takes only the taps on itself, so whatever still
    // works below it (a level's grid) goes on working.
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    const engine::Size strip{screen.width, kStripHeight};
    engine::ui::Panel* notice = engine::ui::Panel::create();
    notice->setName(kName);
    notice->setTag(tag);
    notice->setContentSize(strip);
    notice->setPosition(0, screen.height - strip.height);
    notice->setBackgroundColor({0, 0, 0, 200});
    notice->setTouchEnabled(true);
    notice->addTouchEventListener(std::move(onTap));
    engine::ui::Text* text = engine::ui::Text::create(line, "Arial", 20);
    text->setContentSize({strip.width - 40, strip.height});
    text->setTextHorizontalAlignment(engine::TextAlign::Center);
    text->setTextVerticalAlignment(engine::TextVAlign::Center);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(strip.width / 2, strip.height / 2);
    notice->addChild(text);
    layer->addChild(notice, kAboveEverything);
    return notice;
}
