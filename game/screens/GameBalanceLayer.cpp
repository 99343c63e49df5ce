#include "game/screens/GameBalanceLayer.h"

GameBalanceLayer* GameBalanceLayer::create() {
    return createWith(new GameBalanceLayer());
}

void GameBalanceLayer::showLayer(int kind) {
    kinds_.push_back(kind);
}
