/*
 * Checks how picture sizes are read from file bytes and what sprites and labels hand to the
 * renderer. Most scene tests build a node, add it to the fixture's scene and turn that scene into
 * a DrawList with drawnBy; they then unpack the command and map local corners through its
 * transform to see where they land. Picture sizes and sprite frames live in caches that outlast a
 * test, so tests that count log lines or need a miss empty the cache first.
 */
#include "engine/scene/Sprite.h"
#include "FixtureAssets.h"
#include "engine/platform/DrawList.h"
#include "engine/scene/Label.h"
#include "engine/scene/PictureSize.h"
#include "support/EngineFixture.h"
#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each TEST_F, so every scene test gets its own assets. The
// PictureSizeTest cases use plain TEST and have to make theirs.
class SpriteTest : public EngineFixture {
protected:
    FixtureAssets assets;
};

} // namespace

TEST(PictureSizeTest, ReadsThePngHeaderAndRefusesOtherBytes) {
    FixtureAssets assets;
    // A failed lookup is remembered too. If an earlier test had already asked for one of these
    // names, its log line would be missing and the count below would be wrong.
    forgetPictureSizes();
    EXPECT_EQ(pictureSize("sheets/picture.png"), Size(20, 10));
    EXPECT_EQ(pictureSize("sheets/sheet.png"), Size(64, 32));
    LogCapture log;
    EXPECT_FALSE(pictureSize("sheets/notapng.png"));
    EXPECT_FALSE(pictureSize("sheets/nothere.png"));
    EXPECT_FALSE(pictureSize("sheets/nothere.png")); // cached: logged once
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("sheets/notapng.png"), std::string::npos);
    EXPECT_NE(log.lines[1].find("sheets/nothere.png"), std::string::npos);
    // A header cut short is not a picture.
    EXPECT_FALSE(pngSizeFromBytes(std::string_view("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0", 22)));
}

// The web page's pictures are WebP files under the PNGs' names: the size comes from each of the
// three WebP headers (the first 30 bytes of files cwebp wrote for a 301 x 17 picture).
TEST(PictureSizeTest, ReadsEachKindOfWebpHeader) {
    // The length is given because the header contains zero bytes; a view made from the pointer
    // alone would end at the first one.
    const std::string_view lossy(
        "\x52\x49\x46\x46\x5c\x00\x00\x00\x57\x45\x42\x50\x56\x50\x38\x20\x50\x00\x00"
        "\x00\xf0\x04\x00\x9d\x01\x2a\x2d\x01\x11\x00",
        30);
    const std::string_view extended("\x52\x49\x46\x46\x90\x00\x00\x00\x57\x45\x42\x50\x56\x50\x38\x58\x0a\x00"
                                    "\x00\x00\x10\x00\x00\x00\x2c\x01\x00\x10\x00\x00",
                                    30);
    const std::string_view lossless("\x52\x49\x46\x46\x2c\x00\x00\x00\x57\x45\x42\x50\x56\x50\x38\x4c\x20\x00"
                                    "\x00\x00\x2f\x2c\x01\x04\x10\x0f\x30\x0a\x83\x3c",
                                    30);
    // Each header goes through both the WebP reader and the general one, which must agree, while
    // the PNG reader must refuse it.
    for (std::string_view bytes : {lossy, extended, lossless}) {
        EXPECT_EQ(webpSizeFromBytes(bytes), Size(301, 17));
        EXPECT_EQ(pictureSizeFromBytes(bytes), Size(301, 17));
        EXPECT_FALSE(pngSizeFromBytes(bytes));
        EXPECT_FALSE(webpSizeFromBytes(bytes.substr(0, 29))); // cut short
    }
    std::string wrongStart(lossy);
    wrongStart[23] = 0; // not the frame's start code
    EXPECT_FALSE(webpSizeFromBytes(wrongStart));
    // Starts again from the good header, so the chunk name is the only thing wrong with it.
    std::string unknownChunk(lossy);
    unknownChunk[15] = 'Q';
    EXPECT_FALSE(webpSizeFromBytes(unknownChunk));
}

TEST_F(SpriteTest, PictureSpriteDrawsOneQuadWithItsFullTransformColourAndOpacity) {
    Sprite* sprite = Sprite::create("sheets/picture.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    sprite->setPosition(100, 50);
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(128);
    scene->addChild(sprite);

    DrawList list = drawnBy(scene);
    ASSERT_EQ(list.commands.size(), 1u);
    // The reference points into the list, so the list has to be kept in a variable while the quad
    // is read. std::get throws if the command is of another kind.
    const auto& quad = std::get<DrawQuad>(list.commands[0]);
    EXPECT_EQ(quad.texture, "sheets/picture.png");
    EXPECT_EQ(quad.source, Rect(0, 0, 20, 10));
    EXPECT_EQ(quad.size, Size(20, 10));
    // The colour supplies the first three components and the opacity becomes the alpha.
    EXPECT_EQ(quad.color, (Color4B{10, 20, 30, 128}));
    // Anchored at its centre: the local box runs from (90, 45) to (110, 55).
    expectNear(quad.transform.apply({0, 0}), {90, 45});
    expectNear(quad.transform.apply({20, 10}), {110, 55});
}

TEST_F(SpriteTest, NegativeScaleXMirrorsAboutTheAnchor) {
    Sprite* sprite = Sprite::create("sheets/picture.png");
    sprite->setPosition(100, 50);
    sprite->setScaleX(-1);
    scene->addChild(sprite);
    const DrawList list = drawnBy(scene);
    const auto& quad = std::get<DrawQuad>(list.commands.at(0));
    // The anchor is at local x 10, so x lands at 100 - (x - 10): 0 goes to 110 and 20 to 90. The y
    // values stay at 45 and 55.
    expectNear(quad.transform.apply({0, 0}), {110, 45});
    expectNear(quad.transform.apply({20, 10}), {90, 55});
}

TEST_F(SpriteTest, MissingPictureGivesAnEmptySpriteThatDrawsNothing) {
    forgetPictureSizes();
    LogCapture log;
    Sprite* sprite = Sprite::create("sheets/missing.png");
    // A missing picture still yields a usable node, whereas a missing frame name yields null.
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->hasPicture());
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_TRUE(log.contains("sheets/missing.png"));
    scene->addChild(sprite);
    EXPECT_TRUE(drawnBy(scene).commands.empty());
}

TEST_F(SpriteTest, FrameSpriteUsesTheFrameRectOffsetAndRotation) {
    SpriteFrame frame;
    frame.texture = "sheets/sheet.png";
    frame.rect = {40, 2, 10, 16}; // stored turned: shows 16 wide, 10 high
    frame.rotated = true;
    frame.offset = {2, 3};
    frame.originalSize = {20, 14};
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint({0, 0});
    scene->addChild(sprite);
    // The content size is the untrimmed original size, not the 16 by 10 part that is drawn.
    EXPECT_EQ(sprite->getContentSize(), Size(20, 14));
    const DrawList list = drawnBy(scene);
    const auto& quad = std::get<DrawQuad>(list.commands.at(0));
    EXPECT_EQ(quad.source, Rect(40, 2, 10, 16));
    EXPECT_TRUE(quad.sourceRotated);
    // The stored 10 by 16 rectangle has its sides swapped once it is turned upright.
    EXPECT_EQ(quad.size, Size(16, 10));
    // With anchor and position at zero, the quad's corner is the offset itself, so the offset
    // counts from the corner of the original box, not from its centre.
    expectNear(quad.transform.apply({0, 0}), {2, 3});
}

TEST_F(SpriteTest, MissingFrameGivesNullAndOneLogLine) {
    // The cache is a shared instance; a frame of this name loaded earlier would make the lookup
    // succeed.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    LogCapture log;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("mapStar1.png"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("mapStar1.png"), std::string::npos);
}

TEST_F(SpriteTest, LabelDrawsItsTextInItsBoxWithColourAndOutline) {
    Label* label = Label::createWithSystemFont("Drag the hero", "Arial", 30);
    label->setDimensions(250, 130);
    label->setAnchorPoint({0, 0});
    label->setPosition(40, 5);
    label->setAlignment(TextAlign::Left, TextVAlign::Top);
    label->setTextColor({89, 73, 13, 255});
    label->enableOutline({89, 73, 13, 200}, 1);
    label->setOpacity(51); // a fifth
    scene->addChild(label);

    DrawList list = drawnBy(scene);
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& text = std::get<DrawText>(list.commands[0]);
    EXPECT_EQ(text.text, "Drag the hero");
    EXPECT_EQ(text.font, "Arial");
    EXPECT_EQ(text.fontSize, 30);
    EXPECT_EQ(text.box, Size(250, 130));
    EXPECT_EQ(text.align, TextAlign::Left);
    EXPECT_EQ(text.vAlign, TextVAlign::Top);
    EXPECT_EQ(text.color, (Color4B{89, 73, 13, 51}));
    // Opacity scales the outline's own alpha: 200 * 51 / 255 = 40. The text's alpha of 255 becomes
    // 51 in the same way.
    EXPECT_EQ(text.outlineColor, (Color4B{89, 73, 13, 40}));
    EXPECT_EQ(text.outlineSize, 1);
    expectNear(text.transform.apply({0, 0}), {40, 5});
}

TEST_F(SpriteTest, LabelWithoutDimensionsEstimatesItsBoxFromTheText) {
    Label* label = Label::createWithSystemFont("ab\nabcd", "Arial", 20);
    // The longest line sets the width: 4 characters at 0.55 of the font size give 44. Two lines at
    // 1.2 of it give a height of 48.
    EXPECT_NEAR(label->getContentSize().width, 4 * 0.55f * 20, 1e-3f);
    EXPECT_NEAR(label->getContentSize().height, 2 * 1.2f * 20, 1e-3f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    // A zero height leaves that side to the estimate while the width stays fixed, so one line of
    // text gives 100 by 24.
    label->setDimensions(100, 0);
    label->setString("x");
    EXPECT_EQ(label->getContentSize().width, 100);
    EXPECT_NEAR(label->getContentSize().height, 24, 1e-3f);
}
