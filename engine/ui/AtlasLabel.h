#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A line of characters drawn from a character-atlas picture: cells of itemWidth x itemHeight, left
// to right and then top to bottom, the first cell showing `startChar` and each next cell the next
// character code. Its size always follows its text (characters x itemWidth by itemHeight).
// A character without a cell is left blank and logged when the text is set.
class AtlasLabel : public Widget {
public:
    static constexpr const char* kTypeName = "AtlasLabel";
    static AtlasLabel* create();
    static AtlasLabel* create(const std::string& text, const Picture& atlas, float itemWidth,
                              float itemHeight, char startChar);

    void setProperty(const std::string& text, const Picture& atlas, float itemWidth, float itemHeight,
                     char startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const Picture& getAtlas() const { return atlas_.picture(); }
    float getItemWidth() const { return itemWidth_; }
    float getItemHeight() const { return itemHeight_; }
    char getStartChar() const { return startChar_; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

protected:
    AtlasLabel() = default;
    Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& source) override;

private:
    // The cell count of the atlas, or 0 while its picture is not available.
    int cellCount() const;
    int columns() const;

    std::string text_;
    PictureSlot atlas_;
    float itemWidth_ = 0;
    float itemHeight_ = 0;
    char startChar_ = '0';
};

} // namespace engine::ui
