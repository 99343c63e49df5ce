#include "game/app/EscapeKey.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/ui/Widget.h"

#include <string>
#include <typeinfo>

namespace {

// The finger that key presses use, apart from the mouse's and the touch screen's.
constexpr int kKeyFinger = 0x7fff;

// A layer of the game's own (not the engine's plain or coloured layer) other than the screen.
bool isOverlay(engine::Node* node, const engine::Node* screen) {
    return node != screen && dynamic_cast<engine::Layer*>(node) && typeid(*node) != typeid(engine::Layer) &&
           !dynamic_cast<engine::LayerColor*>(node) && !dynamic_cast<engine::Scene*>(node);
}

bool has(const std::string& name, const char* word) {
    return name.find(word) != std::string::npos;
}

// A close button: "close", or "guan" (close, in the layouts' pinyin: "tankuang_guan"), which
// is not the "guanka" of a level title.
bool isCloseButton(const std::string& name) {
    return has(name, "close") || (has(name, "guan") && !has(name, "guanka") && !has(name, "Guanka"));
}

bool isPauseButton(const std::string& name) {
    return name == "pause";
}

bool isHintButton(const std::string& name) {
    return name == "hint";
}

// The last visible, touchable widget under root (in draw order) whose name is of the kind.
engine::ui::Widget* findButton(engine::Node* root, bool (*ofKind)(const std::string&)) {
    engine::ui::Widget* found = nullptr;
    root->forEachInDrawOrder([&](engine::Node* node) {
        auto* widget = dynamic_cast<engine::ui::Widget*>(node);
        if (widget && widget->isTouchEnabled() && ofKind(widget->getName()) && widget->isShown())
            found = widget;
    });
    return found;
}

void press(engine::ui::Widget* button) {
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->queueTouch(engine::TouchPhase::Began, kKeyFinger, centre);
    events->queueTouch(engine::TouchPhase::Ended, kKeyFinger, centre);
}

} // namespace

void pressEscape() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    engine::Node* screen = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (isOverlay(child, nullptr)) {
            screen = child;
            break;
        }
    if (!screen)
        return;
    engine::Node* top = nullptr;
    screen->forEachInDrawOrder([&](engine::Node* node) {
        if (isOverlay(node, screen) && node->isShown())
            top = node;
    });
    engine::ui::Widget* button = top ? findButton(top, isCloseButton) : findButton(screen, isPauseButton);
    if (button)
        press(button);
}

void pressHintKey() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    for (engine::Node* screen : scene->getChildren()) {
        if (!isOverlay(screen, nullptr))
            continue;
        bool covered = false;
        screen->forEachInDrawOrder(
            [&](engine::Node* node) { covered = covered || (isOverlay(node, screen) && node->isShown()); });
        if (covered)
            return; // an overlay (the pause, a prompt) is over the level: the finger would land on it
        if (engine::ui::Widget* button = findButton(screen, isHintButton))
            press(button);
        return;
    }
}

void installEscapeKey() {
    engine::Director::getInstance()->getEventDispatcher()->addKeyListener([](engine::KeyCode key) {
        if (key == engine::KeyCode::Escape)
            pressEscape();
        else if (key == engine::KeyCode::H)
            pressHintKey();
    });
}
