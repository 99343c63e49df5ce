#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Node;
}

// A screen or overlay whose layout cannot be read must not lock the player in. It shows what is
// wrong in one line across the top of the screen (the loader has logged it), and a tap on it takes
// the player on: back to the map or the title, or the overlay closes. The notice is a widget
// named "brokenScreen", given `tag` and `onTap` as a button of the screen would be.
class BrokenScreen {
public:
    static constexpr const char* kName = "brokenScreen";

    // The layout's own fault ("UI/cityMap/cityMap.json: missing file"), read again for the line.
    static std::string faultOf(const std::string& layoutPath);
    // Adds the notice to `layer` and returns it; `wayOn` says where a tap leads ("the title").
    static engine::ui::Widget* show(engine::Node* layer, const std::string& fault, const std::string& wayOn,
                                    int tag, engine::ui::Widget::TouchCallback onTap);
};
