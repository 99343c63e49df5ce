/*
 * Shows the settings as a modal layer built from the pause panel's layout: the parts it does not
 * need are hidden and the remaining buttons are renamed, tagged and sent to one callback. That
 * callback closes the layer, flips the sound or asks before a reset. The sound state lives in
 * InfoVector, not here; a watcher set up in init rewrites the switch's caption whenever that state
 * changes, and the destructor takes the watcher off again.
 */
#include "game/screens/SettingsLayer.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"
#include "game/data/ScreenFiles.h"
#include "game/screens/BrokenScreen.h"
#include "game/screens/ConfirmLayer.h"
#include "game/screens/ProgressReset.h"
#include "game/screens/SetShown.h"
#include "game/screens/SoundControls.h"

namespace {

// The settings borrow the pause panel's frame, ribbon, sliders and buttons.
constexpr const char* kLayout = screenfile::kBalance;

enum ButtonTag : int { kClose = 1, kSoundSwitch = 2, kReset = 3 };

constexpr engine::Color4B kInk{255, 244, 214, 255};
constexpr engine::Color4B kOutline{40, 28, 20, 255};
constexpr float kTitleSize = 28;
constexpr float kResetCaptionSize = 18; // "RESET PROGRESS" within the button's 170 units
constexpr const char* kGear = "Image/ov_gear.png";
constexpr float kGearScale = 0.42f; // its 120 units to a button of about 50

} // namespace

SettingsLayer* SettingsLayer::create() {
    return createWith(new SettingsLayer());
}

// Returns null when the picture is missing, so the caller must check. The button comes back
// without a parent or a touch listener; both are left to the caller.
engine::ui::Button* SettingsLayer::createOpenButton() {
    if (!engine::FileUtils::getInstance()->isFileExist(kGear)) {
        engine::log("SettingsLayer: '%s' is missing; the screen has no settings button", kGear);
        return nullptr;
    }
    engine::ui::Button* gear = engine::ui::Button::create(engine::ui::Picture::file(kGear));
    gear->setName("settings");
    gear->setScale(kGearScale);
    gear->setPosition(kOpenButtonX, kOpenButtonY);
    return gear;
}

// The watcher's callback captures this layer, so it must be taken off before the layer is gone, or
// the next sound change would call into freed memory.
SettingsLayer::~SettingsLayer() {
    InfoVector::getInstance()->unwatchSound(watcher_);
}

bool SettingsLayer::init() {
    if (!Layer::init())
        return false;
    root_ = engine::ui::loadLayout(kLayout);
    if (!root_) {
        BrokenScreen::show(
            this, BrokenScreen::faultOf(kLayout), "close the settings", kClose,
            [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { buttonCallBack(s, t); });
        return true;
    }
    addChild(root_); // its root covers the screen and takes every touch: the settings are modal
    // The layout holds the parts of several panels. These are hidden and only the "zanting" group,
    // which has the buttons and sliders used below, is shown; setShown passes over a path that is
    // not found.
    for (const char* path :
         {"chilun", "tongyong2", "win", "loser", "tongyong1/title/imgGuanka", "tongyong1/title/imgZanting",
          "tongyong1/title/imgPlayer", "tongyong1/kaishi", "tongyong1/jiesuan", "tongyong1/jilu"})
        setShown(engine::ui::findWidgetByPath(root_, path), false);
    setShown(engine::ui::findWidgetByPath(root_, "tongyong1/zanting"), true);
    if (engine::ui::Widget* ribbon = engine::ui::findWidgetByPath(root_, "tongyong1/title")) {
        engine::Label* title = engine::Label::createWithSystemFont("SETTINGS", "Arial Bold", kTitleSize);
        title->setName("settingsTitle");
        title->setTextColor(kInk);
        title->enableOutline(kOutline, 2);
        const engine::Size box = ribbon->getContentSize();
        title->setPosition(box.width / 2, box.height / 2);
        ribbon->addChild(title);
    }
    // Finds a button by path and gives it the tag that buttonCallBack switches on. It returns null
    // if the layout lacks the button, so the result is checked before any further use.
    auto wire = [this](const char* path, int tag, const char* name) -> engine::ui::Button* {
        auto* button = engine::ui::findPathAs<engine::ui::Button>(root_, path);
        if (!button)
            return nullptr;
        button->setName(name);
        button->setTag(tag);
        button->setVisible(true);
        button->addTouchEventListener(
            [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { buttonCallBack(s, t); });
        return button;
    };
    wire("tongyong1/close", kClose, "close");
    if (engine::ui::Button* reset = wire("tongyong1/zanting/back", kReset, "resetProgress")) {
        reset->setTitleText("RESET PROGRESS");
        reset->setTitleFontSize(kResetCaptionSize);
    }
    soundSwitch_ = wire("tongyong1/zanting/again", kSoundSwitch, "soundSwitch");
    // Collects one slider row: "music" gives "tongyong1/zanting/music/derNum" for the slider and
    // "tongyong1/zanting/music/off" for its off mark.
    auto row = [this](const char* name) {
        const std::string base = std::string("tongyong1/zanting/") + name;
        return SoundControls::Row{engine::ui::findPathAs<engine::ui::Slider>(root_, base + "/derNum"),
                                  engine::ui::findWidgetByPath(root_, base + "/off")};
    };
    soundControls_ = SoundControls::create(row("music"), row("sound"));
    addChild(soundControls_);
    // Keeps the caption right when the sound is changed from elsewhere; the direct call after it
    // sets the first caption.
    watcher_ = InfoVector::getInstance()->watchSound([this] { showSwitch(); });
    showSwitch();
    root_->playLayoutAnimation("Animation0");
    return true;
}

void SettingsLayer::showSwitch() {
    if (soundSwitch_)
        soundSwitch_->setTitleText(InfoVector::getInstance()->getIsSoundOn() ? "SOUND: ON" : "SOUND: OFF");
}

void SettingsLayer::buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    // Acts on the release only, and on nothing once closing has begun.
    if (type != engine::ui::TouchEventType::Ended || closing_)
        return;
    InfoVector* store = InfoVector::getInstance();
    switch (sender->getTag()) {
    case kClose:
        store->playEngine(EFFECT_BUTTON);
        close();
        break;
    case kSoundSwitch: {
        const bool turnOn = !store->getIsSoundOn();
        if (!turnOn)
            store->playEngine(EFFECT_BUTTON); // heard before the sound goes
        // The same switch as the host's and M: the sliders and this button follow it.
        store->setMusicOpen(turnOn);
        // Turning on, the click comes after the switch, so that it is played with the sound
        // already on.
        if (turnOn)
            store->playEngine(EFFECT_BUTTON);
        break;
    }
    case kReset:
        store->playEngine(EFFECT_BUTTON);
        askReset();
        break;
    default:
        break;
    }
}

void SettingsLayer::askReset() {
    ConfirmLayer* question = ConfirmLayer::create();
    // Nothing is cleared here: the reset runs only from the callback handed to the question. That
    // callback captures nothing, so it does not depend on this layer, whose scene the reset
    // replaces.
    question->showLayer(
        kResetQuestion, [] { resetProgress(); }, kResetAnswer);
    addChild(question, 1);
}

void SettingsLayer::close() {
    // Set before the delay starts, so that further taps during the 0.1 seconds are ignored and the
    // removal is not scheduled again.
    closing_ = true;
    scheduleOnce(
        [this](float) {
            // Touches are switched back on before the removal, since removeFromParent may destroy
            // this layer and so has to come last.
            InfoVector::getInstance()->setTouchOn(true);
            removeFromParent();
        },
        0.1f, "remove");
}
