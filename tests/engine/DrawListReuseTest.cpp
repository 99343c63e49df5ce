// The director keeps its draw list from frame to frame and takes each command again: what a
// frame draws must carry nothing of what the last frame drew at the same place.
#include "engine/platform/DrawList.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>

using namespace engine;

// Fills four places, text, quad, box and clip, with values unlike the defaults, then takes text,
// quad, quad and clip again. Each reference is read or written before the next add, so nothing
// here relies on commands staying put while the list grows.
TEST(DrawListReuse, ACommandTakenAgainKeepsNothingOfTheLastFrame) {
    DrawList list;
    const AffineTransform moved{2, 0, 0, 2, 30, 40};
    DrawText& outlined = list.add<DrawText>();
    outlined.text = "a text longer than a string keeps in itself";
    outlined.font = "Arial Bold";
    outlined.fontSize = 30;
    outlined.box = {200, 40};
    outlined.align = TextAlign::Right;
    outlined.vAlign = TextVAlign::Bottom;
    outlined.transform = moved;
    outlined.color = {1, 2, 3, 4};
    outlined.outlineColor = {5, 6, 7, 255};
    outlined.outlineSize = 2;
    list.addQuad("Image/a-picture-with-a-long-path.png", {1, 2, 3, 4}, true, {5, 6}, moved, {7, 8, 9, 10});
    list.addBox(moved, {10, 10}, {0, 0, 0, 128});
    DrawClipBegin& clip = list.add<DrawClipBegin>();
    clip.stencil = {{{0, 0}, {1, 0}, {1, 1}}, {{2, 2}, {3, 2}, {3, 3}}};
    clip.inverted = true;
    ASSERT_EQ(list.commands.size(), 4u);

    list.reuse();
    EXPECT_TRUE(list.commands.empty());
    const DrawText& text = list.add<DrawText>();
    // A newly built command supplies the expected defaults, so the test need not repeat them.
    const DrawText fresh;
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(text.font, "");
    EXPECT_EQ(text.fontSize, fresh.fontSize);
    EXPECT_EQ(text.box.width, 0);
    EXPECT_EQ(text.align, fresh.align);
    EXPECT_EQ(text.vAlign, fresh.vAlign);
    EXPECT_EQ(text.transform.tx, 0);
    EXPECT_EQ(text.color, fresh.color);
    EXPECT_EQ(text.outlineColor, fresh.outlineColor) << "a label's outline must not pass to the next text";
    EXPECT_EQ(text.outlineSize, 0);
    // This place held a quad before, so its picture, source rectangle, rotation flag, transform
    // and colour must all be back at their defaults.
    const DrawQuad& quad = list.add<DrawQuad>();
    EXPECT_EQ(quad.texture, "");
    EXPECT_EQ(quad.source.size.width, 0);
    EXPECT_FALSE(quad.sourceRotated);
    EXPECT_EQ(quad.transform.a, 1);
    EXPECT_EQ(quad.color, Color4B{});
    // Another kind than last frame's at this place: a new command.
    const DrawQuad& second = list.add<DrawQuad>();
    EXPECT_EQ(second.texture, "");
    const DrawClipBegin& reused = list.add<DrawClipBegin>();
    EXPECT_FALSE(reused.inverted);
    // The stencil may keep its old polygons as long as they are empty, so their storage can be
    // used again; a leftover point would widen the next clip.
    for (const auto& polygon : reused.stencil)
        EXPECT_TRUE(polygon.empty());
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<DrawText>(list.commands[0]));
    // The third place held the box last time, so its kind must have changed.
    EXPECT_TRUE(std::holds_alternative<DrawQuad>(list.commands[2]));
}
