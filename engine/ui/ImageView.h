#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// One picture stretched over the widget's box (its own size unless a size was set).
class ImageView : public Widget {
public:
    static constexpr const char* kTypeName = "Image";
    static ImageView* create();
    static ImageView* create(const Picture& picture);

    void loadTexture(const Picture& picture);
    const Picture& getPicture() const { return picture_.picture(); }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

protected:
    ImageView() = default;
    Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& source) override;

private:
    PictureSlot picture_;
};

} // namespace engine::ui
