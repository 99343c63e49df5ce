#pragma once

#include "engine/base/Geometry.h"
#include "game/data/MusicId.h"

#include <string>

namespace engine {
class Node;
}

// What a purchase shows for a moment: the coin sound and its words ("-500"), rising from a point of
// `parent` and fading. A button that cannot act says why the same way ("Not enough coins").
void showPurchaseEffect(engine::Node* parent, const std::string& words, engine::Vec2 at,
                        MusicId sound = EFFECT_COINS);
// Where a widget's centre is, in its overlay's space (overlays stand at the origin).
engine::Vec2 centreOnScreen(const engine::Node* node);
// The words of a purchase: "-500".
std::string coinsSpent(int coins);
