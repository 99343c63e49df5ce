// The sound of each thing that happens in a level, as the rules' events report it. The effects
// are rows of the sound table (MusicId); the store's switch and volumes govern them all.
#include "game/battle/GameBattleLayer.h"

#include "game/data/InfoVector.h"

int GameBattleLayer::soundOf(const rules::Event& e) {
    using rules::Event;
    switch (e.type) {
    case Event::kHeroStep:
        return EFFECT_STEP;
    case Event::kBoxPushed:
        return EFFECT_PUSH;
    case Event::kIceSlide:
        return EFFECT_SLIDE;
    case Event::kMelt:
        return EFFECT_MELT;
    case Event::kCageOpened:
        return EFFECT_CAGE;
    case Event::kSwitchUsed:
        return EFFECT_SWITCH;
    case Event::kPickedUp:
        return EFFECT_PICKUP;
    case Event::kHeroStrain:
        return EFFECT_BUMP;
    case Event::kCaught:
    case Event::kSpikesKill:
        return EFFECT_CAUGHT;
    case Event::kHeroFigure: // a bomb, a fire or a spin trap: the figure that ends the play
        return e.a == kHeroBlownUp || e.a == kHeroSpin ? EFFECT_BLAST : -1;
    case Event::kStepsAdded: // the +3 has landed on the steps panel
        return EFFECT_EXTRA;
    default:
        // The spotting sounds with its mark, the undo and the blizzard with their buttons, the end
        // with the result overlay.
        return -1;
    }
}

void GameBattleLayer::playEventSound(const rules::Event& event) {
    const int sound = soundOf(event);
    if (sound >= 0)
        InfoVector::getInstance()->playEngine(static_cast<MusicId>(sound));
}
