/*
 * Draws text by cutting one cell per character out of an atlas picture. The cell grid is worked
 * out afresh from the picture and the item size whenever it is needed, so nothing has to be
 * updated when the picture becomes available later. Setting the text fixes the label's size and
 * reports a character without a cell; drawing repeats the same index sum and skips such
 * characters.
 */
#include "engine/ui/AtlasLabel.h"

#include "engine/base/Log.h"
#include "engine/ui/WidgetLookup.h"

#include <cmath>

namespace engine::ui {

AtlasLabel* AtlasLabel::create() {
    return createWith(new AtlasLabel());
}

AtlasLabel* AtlasLabel::create(const std::string& text, const Picture& atlas, float itemWidth,
                               float itemHeight, char startChar) {
    AtlasLabel* label = create();
    label->setProperty(text, atlas, itemWidth, itemHeight, startChar);
    return label;
}

// The text goes last, because setString uses the atlas, item size and start character set above
// it.
void AtlasLabel::setProperty(const std::string& text, const Picture& atlas, float itemWidth, float itemHeight,
                             char startChar) {
    atlas_.set(atlas);
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    setString(text);
}

// Only whole cells count: a picture 100 wide with items 30 wide has 3 columns. The test for a
// positive width also keeps the division from meeting zero.
int AtlasLabel::columns() const {
    const SpriteFrame* frame = atlas_.frame();
    if (!frame || itemWidth_ <= 0)
        return 0;
    return static_cast<int>(std::floor(frame->originalSize.width / itemWidth_));
}

int AtlasLabel::cellCount() const {
    const SpriteFrame* frame = atlas_.frame();
    if (!frame || itemHeight_ <= 0)
        return 0;
    return columns() * static_cast<int>(std::floor(frame->originalSize.height / itemHeight_));
}

// The size is set before the early return, so it is right even while the picture is unavailable.
// Each byte counts as one character, so a multi-byte UTF-8 character takes several places.
void AtlasLabel::setString(const std::string& text) {
    text_ = text;
    Node::setContentSize({itemWidth_ * static_cast<float>(text_.size()), itemHeight_});
    const int cells = cellCount();
    if (cells == 0)
        return;
    for (char c : text_) {
        // Through unsigned char, codes above 127 stay positive where plain char is signed.
        const int index = static_cast<unsigned char>(c) - static_cast<unsigned char>(startChar_);
        if (index < 0 || index >= cells) {
            engine::log("UI: layout '%s': atlas label '%s' has no picture for '%c' in \"%s\"",
                        layoutNameOf(this).c_str(), getName().c_str(), c, text_.c_str());
            // Stops at the first character without a cell, so one call logs at most one line.
            return;
        }
    }
}

void AtlasLabel::draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) {
    const SpriteFrame* frame = atlas_.frame();
    const int cols = columns();
    const int cells = cellCount();
    // A cell count above 0 also means cols is above 0, which the division and remainder below
    // need.
    if (!frame || cells == 0)
        return;
    const Color4B color = drawColor(displayedOpacity, !isBright());
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const int index = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(startChar_);
        if (index < 0 || index >= cells)
            continue;
        // With start character '0' and 5 columns, '7' has index 7 and so column 2, row 1.
        const Rect cell(static_cast<float>(index % cols) * itemWidth_,
                        static_cast<float>(index / cols) * itemHeight_, itemWidth_, itemHeight_);
        // Placed by position in the text, so a skipped character leaves a gap of one item.
        const Rect box(static_cast<float>(i) * itemWidth_, 0, itemWidth_, itemHeight_);
        drawPictureRegion(list, *frame, cell, box, nodeToWorld, color);
    }
}

// `source` must be an AtlasLabel, as the cast is unchecked. The fields are copied directly,
// without setString, so nothing is logged or resized here.
void AtlasLabel::copySpecialProperties(const Widget& source) {
    const auto& label = static_cast<const AtlasLabel&>(source);
    text_ = label.text_;
    atlas_ = label.atlas_;
    itemWidth_ = label.itemWidth_;
    itemHeight_ = label.itemHeight_;
    startChar_ = label.startChar_;
}

} // namespace engine::ui
