#pragma once

#include "engine/scene/Node.h"

#include <vector>

// The pause and result overlay: 0 level start, 1 pause, 2 win, 3 loss, 4 record. For now it only
// keeps which kinds it was asked to show, in order; the panels themselves come with the screens.
class GameBalanceLayer : public engine::Layer {
public:
    static GameBalanceLayer* create();

    void showLayer(int kind);
    // The kind last asked for (-1 before any), and every request in order.
    int getShownKind() const { return kinds_.empty() ? -1 : kinds_.back(); }
    const std::vector<int>& getShownKinds() const { return kinds_; }

private:
    std::vector<int> kinds_;
};
