/*
 * Shows one panel of a shared prompt layout and closes the prompt after a single button press.
 * showLayer picks the panel and wires its buttons, each carrying its action as user data;
 * buttonCallBack reads that action and schedules _RemoveFromParent, which runs the closing
 * callback and detaches the layer. An optional note over the message is refreshed by a timer.
 */
#include "game/screens/TiShiLayer.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"
#include "game/data/ScreenFiles.h"
#include "game/screens/BrokenScreen.h"
#include "game/screens/GameShopLayer.h"
#include "game/screens/OverlayZOrder.h"
#include "game/screens/SetShown.h"

namespace {

const char* const kLayout = screenfile::kPrompt;
constexpr float kNoteY = 246; // in the small panel's top band, over its message
constexpr float kNoteSize = 17;
constexpr float kNoteEvery = 1.0f;

} // namespace

TiShiLayer* TiShiLayer::create() {
    return createWith(new TiShiLayer());
}

bool TiShiLayer::init() {
    if (!Layer::init())
        return false;
    root_ = engine::ui::loadLayout(kLayout);
    // A missing layout still counts as success, so the layer exists to carry the notice. root_
    // stays null, and showLayer and showNote test for that.
    if (!root_) {
        // The notice closes the prompt as its close button would.
        BrokenScreen::show(
            this, BrokenScreen::faultOf(kLayout), "close the prompt", 0,
            [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { buttonCallBack(s, t); });
        return true;
    }
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* backdrop = engine::LayerColor::create({0, 0, 0, 150}, screen.width, screen.height);
    addChild(backdrop, -1);
    // The root covers the screen and takes every touch that misses the buttons: the prompt is modal.
    root_->setTouchEnabled(true);
    addChild(root_);
    return true;
}

// A null parent or a missing button is passed over silently, so showLayer can call this without
// checking the layout first.
void TiShiLayer::wire(engine::ui::Widget* parent, const char* name, int action) {
    engine::ui::Widget* button = parent ? engine::ui::getChildWidget(parent, name) : nullptr;
    if (!button)
        return;
    button->setUserData(action);
    button->addTouchEventListener([this](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
        buttonCallBack(sender, type);
    });
}

void TiShiLayer::showLayer(int kind) {
    kind_ = kind;
    if (!root_)
        return; // the notice of the broken layout stands in
    engine::ui::Widget* info = engine::ui::getChildWidget(root_, "tankuang_1");
    engine::ui::Widget* notice = engine::ui::getChildWidget(root_, "tankuang_11");
    engine::ui::Widget* infoText = info ? engine::ui::getChildWidget(info, "ceng_4") : nullptr;
    setShown(info, false);
    setShown(notice, false);
    setShown(infoText, false);
    engine::ui::Widget* message = notice ? engine::ui::getChildWidget(notice, "tankuang_12") : nullptr;
    // Coins and stamina share one panel and differ in which of the two message children is shown
    // and in what happens to "tankuang_fou1".
    auto showMessage = [&](bool coins) {
        setShown(notice, true);
        if (message) {
            setShown(engine::ui::getChildWidget(message, "tankuang_13"), coins);
            setShown(engine::ui::getChildWidget(message, "mai_tili"), !coins);
        }
        wire(notice, "tankuang_guan1", kActionClose);
        wire(notice, "tankuang_shi1", kActionClose);
    };
    switch (kind) {
    case kNotEnoughCoins:
        showMessage(true);
        // No code here shows this button again, so a prompt is meant to be given its kind once.
        setShown(notice ? engine::ui::getChildWidget(notice, "tankuang_fou1") : nullptr, false);
        break;
    case kNotEnoughStamina:
        showMessage(false);
        wire(notice, "tankuang_fou1", kActionShop);
        break;
    case kInformation:
        setShown(info, true);
        setShown(infoText, true);
        wire(info, "tankuang_guan", kActionClose);
        break;
    default:
        // Nothing to show: the prompt would stand over its caller with no way to close it.
        engine::log("TiShiLayer: there is no prompt of kind %d", kind);
        // The caller may add the prompt to its parent only after showLayer returns, and a removal
        // right now would come too early. The scheduler runs it later.
        scheduleOnce([this](float dt) { _RemoveFromParent(dt); }, 0.0f, "_RemoveFromParent");
        break;
    }
}

void TiShiLayer::buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended || closing_)
        return;
    // One press closes the prompt; a second finger in the 0.1 s before it goes acts no more.
    closing_ = true;
    InfoVector* store = InfoVector::getInstance();
    store->playEngine(EFFECT_BUTTON);
    // Only the closing action clears promptPauseOn; opening the shop leaves it as it was. Both
    // actions go on to the removal below.
    if (sender->getUserData() == kActionShop)
        openShop();
    else
        store->promptPauseOn = false;
    scheduleOnce([this](float dt) { _RemoveFromParent(dt); }, 0.1f, "_RemoveFromParent");
}

void TiShiLayer::openShop() {
    // The item shop at its stamina articles, beside the prompt, so that it stays when the prompt goes.
    engine::Node* parent = getParent();
    GameShopLayer* shop = GameShopLayer::create();
    // Without a parent or a shop nothing opens, yet the prompt still closes, because the caller
    // schedules the removal either way.
    if (!parent || !shop)
        return;
    shop->showLayer(GameShopLayer::kItemTab, ShopLayout::kScrollEnd);
    parent->addChild(shop, kOverlayZOrder);
}

void TiShiLayer::_RemoveFromParent(float) {
    // The callback is moved into a local, so it stays alive while it runs even if it sets a new
    // onClosed_. It runs while the prompt is still attached; the removal comes last because it may
    // destroy this object.
    if (std::function<void()> closed = std::move(onClosed_))
        closed();
    removeFromParent();
}

// `words` is called at once and then every second until the prompt goes, so whatever it captures
// has to live that long. A later call replaces the words and reuses the label.
void TiShiLayer::showNote(std::function<std::string()> words) {
    engine::ui::Widget* panel = root_ ? engine::ui::getChildWidget(root_, "tankuang_11") : nullptr;
    if (!panel || !words)
        return;
    noteWords_ = std::move(words);
    if (!note_) {
        note_ = engine::Label::createWithSystemFont("", "Arial Bold", kNoteSize);
        note_->setName("promptNote");
        note_->setTextColor({255, 244, 214, 255});
        note_->enableOutline({40, 28, 20, 255}, 2);
        // Centred across the panel: a width of 400 gives x = 200.
        note_->setPosition(panel->getContentSize().width / 2, kNoteY);
        panel->addChild(note_);
    }
    // The timer first fires after a full interval, so without this call the label would stay empty
    // for a second.
    refreshNote();
    schedule([this](float) { refreshNote(); }, kNoteEvery, "note");
}

void TiShiLayer::refreshNote() {
    if (note_ && noteWords_)
        note_->setString(noteWords_());
}

std::string TiShiLayer::getNote() const {
    return note_ && note_->isVisible() ? note_->getString() : "";
}
