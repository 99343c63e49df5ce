#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {

// What the engine hands a backend to draw: plain data in design space, no backend types.
// Every transform maps the item's local box (origin bottom left, y up) to design space.

struct DrawQuad {
    std::string texture; // asset path of the picture
    Rect source; // pixels of the picture to use (top-left origin, as stored); empty size means the whole
                 // picture
    bool sourceRotated = false; // the sheet stores the frame turned 90 degrees clockwise: turn `source` back
                                // a quarter turn counter-clockwise, so its stored height becomes the width
    Size size;                  // local box the picture fills
    AffineTransform transform;
    Color4B color; // tint; alpha is the displayed opacity
    bool operator==(const DrawQuad&) const = default;
};

struct DrawPolygon {
    std::vector<Vec2> points; // design space
    Color4B color;
    bool operator==(const DrawPolygon&) const = default;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct DrawText {
    std::string text;
    std::string font;
    float fontSize = 12;
    Size box; // local box the text is laid out in
    TextAlign align = TextAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    AffineTransform transform;
    Color4B color;
    Color4B outlineColor{0, 0, 0, 0};
    float outlineSize = 0;
    bool operator==(const DrawText&) const = default;
};

// Until the matching DrawClipEnd, only what lies inside (or, inverted, outside) the stencil shows.
struct DrawClipBegin {
    std::vector<std::vector<Vec2>> stencil; // polygons in design space
    bool inverted = false;
    bool operator==(const DrawClipBegin&) const = default;
};
struct DrawClipEnd {
    bool operator==(const DrawClipEnd&) const = default;
};

using DrawCommand = std::variant<DrawQuad, DrawPolygon, DrawText, DrawClipBegin, DrawClipEnd>;

// A command made ready for new contents: every field back to its default, but the texts, points
// and stencil polygons keep the storage they have.
inline void clearKeepingStorage(DrawQuad& q) {
    q.texture.clear();
    q.source = {};
    q.sourceRotated = false;
    q.size = {};
    q.transform = {};
    q.color = {};
}
inline void clearKeepingStorage(DrawPolygon& p) {
    p.points.clear();
    p.color = {};
}
inline void clearKeepingStorage(DrawText& t) {
    t.text.clear();
    t.font.clear();
    t.fontSize = 12;
    t.box = {};
    t.align = TextAlign::Left;
    t.vAlign = TextVAlign::Top;
    t.transform = {};
    t.color = {};
    t.outlineColor = {0, 0, 0, 0};
    t.outlineSize = 0;
}
// The stencil's polygons stay (emptied), so that a clip of as many polygons allocates nothing.
inline void clearKeepingStorage(DrawClipBegin& c) {
    for (std::vector<Vec2>& polygon : c.stencil)
        polygon.clear();
    c.inverted = false;
}
inline void clearKeepingStorage(DrawClipEnd&) {}

struct DrawList {
    std::vector<DrawCommand> commands;

    // A new command of kind T, with default contents, at the end of the list. After reuse(), the
    // command that stood at the same place in the last list is taken again when it is of the same
    // kind, so its texts and points keep their storage: drawing the frame the last one drew (the
    // usual case) allocates nothing.
    template <class T> T& add() {
        const std::size_t at = commands.size();
        if (at < recycled_.size() && std::holds_alternative<T>(recycled_[at])) {
            commands.push_back(std::move(recycled_[at]));
            T& command = std::get<T>(commands.back());
            clearKeepingStorage(command);
            return command;
        }
        return std::get<T>(commands.emplace_back(std::in_place_type<T>));
    }
    // A picture, as a DrawQuad of these contents (see add()).
    void addQuad(const std::string& texture, const Rect& source, bool sourceRotated, Size size,
                 const AffineTransform& transform, Color4B color) {
        DrawQuad& q = add<DrawQuad>();
        q.texture = texture;
        q.source = source;
        q.sourceRotated = sourceRotated;
        q.size = size;
        q.transform = transform;
        q.color = color;
    }
    // A polygon of the four corners of a local box under a transform (see add()).
    void addBox(const AffineTransform& toWorld, Size box, Color4B color) {
        DrawPolygon& p = add<DrawPolygon>();
        p.points.assign({toWorld.apply({0, 0}), toWorld.apply({box.width, 0}),
                         toWorld.apply({box.width, box.height}), toWorld.apply({0, box.height})});
        p.color = color;
    }
    // Empties the list for the next frame, keeping its commands for add() to take again.
    void reuse() {
        recycled_.swap(commands);
        commands.clear();
    }

private:
    std::vector<DrawCommand> recycled_;
};

} // namespace engine
