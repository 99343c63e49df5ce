/*
 * Plays a sound and floats a short text up from a point, and supplies the two values such a call
 * needs: the amount as words and a node's centre in world space.
 */
#include "game/screens/PurchaseEffect.h"

#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "game/data/InfoVector.h"

std::string coinsSpent(int coins) {
    std::string words = std::to_string(coins);
    words.insert(words.begin(), '-');
    return words;
}

engine::Vec2 centreOnScreen(const engine::Node* node) {
    // A fixed point stands in when there is no node to measure.
    if (!node)
        return {480, 270};
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

void showPurchaseEffect(engine::Node* parent, const std::string& words, engine::Vec2 at, MusicId sound) {
    // Played before the parent is checked, so the sound is heard even when no words can be shown.
    InfoVector::getInstance()->playEngine(sound);
    if (!parent)
        return;
    engine::Label* label = engine::Label::createWithSystemFont(words, "Arial", 30);
    label->setName("purchaseEffect");
    label->setTextColor({255, 222, 90, 255});
    label->enableOutline({60, 36, 10, 255}, 3);
    label->setPosition(at);
    parent->addChild(label, 500);
    // The label rises 60 units in 0.8 seconds, stays opaque for the first 0.4 and fades over the
    // rest, then removes itself, so the caller keeps no pointer to it.
    label->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::EaseSineOut::create(engine::MoveBy::create(0.8f, {0, 60})),
              engine::Sequence::create({engine::DelayTime::create(0.4f), engine::FadeOut::create(0.4f)})}),
         engine::CallFunc::create([label] { label->removeFromParentAndCleanup(true); })}));
}
