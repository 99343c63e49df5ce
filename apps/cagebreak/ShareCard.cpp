#include "apps/cagebreak/ShareCard.h"

#include "backends/sdl/Screenshot.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// The band is a sixth of the screen's height: 90 of the 540 design units.
constexpr float kBandShare = 1.0f / 6;
constexpr int kStarCount = 3;
const char* const kStarLit = "Image/ov_star.png";
const char* const kStarUnlit = "Image/ov_star_empty.png";
const engine::Color4B kBandColour{28, 32, 48, 255};
const engine::Color4B kRuleColour{236, 190, 72, 255};

engine::Label* caption(const std::string& text, float fontSize, float x, float y) {
    auto* label = engine::Label::createWithSystemFont(text, "Arial Bold", fontSize);
    label->setTextColor({255, 244, 214, 255});
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, y);
    return label;
}

// The band, width x height design units with its origin at the bottom left: the game's name and
// the level number on the left, the three stars (lit as won) on the right.
engine::Node* captionBand(float width, float height, int levelNumber, int stars) {
    auto* band = engine::LayerColor::create(kBandColour, width, height);
    auto* rule = engine::LayerColor::create(kRuleColour, width, height * 0.05f);
    rule->setPosition(0, height * 0.95f);
    band->addChild(rule);
    const float margin = height * 0.3f;
    band->addChild(caption("CAGEBREAK", height * 0.2f, margin, height * 0.7f));
    band->addChild(caption("LEVEL " + std::to_string(levelNumber), height * 0.4f, margin, height * 0.34f));
    const float starSize = height * 0.7f;
    for (int i = 0; i < kStarCount; ++i) {
        engine::Sprite* star = engine::Sprite::create(i < stars ? kStarLit : kStarUnlit);
        const engine::Size picture = star->getContentSize();
        if (picture.width > 0 && picture.height > 0)
            star->setScale(starSize / std::max(picture.width, picture.height));
        star->setPosition(width - margin - (static_cast<float>(kStarCount - 1 - i) + 0.5f) * starSize * 1.15f,
                          height * 0.47f);
        band->addChild(star);
    }
    return band;
}

} // namespace

ShareCard composeShareCard(int levelNumber, int stars) {
    ShareCard card;
    auto* director = engine::Director::getInstance();
    const engine::Size design = director->getWinSize(), frame = sdl::shownFrameSize();
    if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0)
        return card; // nothing to draw: writing it reports the missing size
    const int screenHeight = static_cast<int>(std::lround(frame.height));
    card.width = static_cast<int>(std::lround(frame.width));
    card.bandHeight = static_cast<int>(std::lround(frame.height * kBandShare));
    card.height = screenHeight + card.bandHeight;
    // The band in design units at the screen's own vertical scale, so the screen is not squeezed.
    const float band = design.height * static_cast<float>(card.bandHeight) / static_cast<float>(screenHeight);
    card.design = {design.width, design.height + band};
    if (engine::Scene* scene = director->getRunningScene()) {
        engine::AffineTransform raised;
        raised.ty = band;
        scene->visit(card.list, raised, 255);
    }
    captionBand(design.width, band, levelNumber, stars)
        ->visit(card.list, engine::AffineTransform::identity(), 255);
    return card;
}

bool writeShareCard(const std::string& path, int levelNumber, int stars, std::string& error) {
    const ShareCard card = composeShareCard(levelNumber, stars);
    return sdl::savePicture(card.list, card.design, card.width, card.height, path, error);
}
