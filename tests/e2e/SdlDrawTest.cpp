// Drawing of the engine's draw list by the SDL backend, checked on the software renderer's pixels.

#include "SdlTestSupport.h"
#include "backends/sdl/OffscreenCanvas.h"
#include "backends/sdl/Screenshot.h"
#include "backends/sdl/TextCache.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::Vec2;

constexpr SDL_Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

Color4B color(SDL_Color c) {
    return {c.r, c.g, c.b, c.a};
}

// The canvas pixel under a design point of a 960 x 540 canvas.
Color4B at(const sdl::OffscreenCanvas& canvas, Vec2 design) {
    // Design y counts up from the bottom and canvas rows count down from the top, so (505, 220)
    // reads row 320. No scaling is needed, because this canvas has the size of the design area.
    return canvas.pixel(static_cast<int>(design.x), static_cast<int>(540 - design.y));
}

// Corners run counterclockwise from the bottom left, in design coordinates with y up.
std::vector<Vec2> rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

engine::DrawPolygon fill(Color4B c) {
    return {rect(0, 0, 960, 540), c};
}

// Gives each test its own picture folder, set as the asset root, and a canvas of the design size,
// so that one design unit is one pixel.
class SdlDraw : public EngineFixture {
protected:
    // The order of these members matters: the root takes the folder's path when it is built, and
    // goes before the folder does.
    TempFolder assets{"cagebreak-sdl-draw"};
    AssetRoot root{assets.path().string()};
    sdl::OffscreenCanvas canvas{960, 540};
};

TEST_F(SdlDraw, AMirroredSpriteInARotatedParentLandsWhereItsNodesSay) {
    // The colours go top left, top right, bottom left, bottom right, as the points checked below
    // show.
    ASSERT_TRUE(writeQuarters(assets.file("quarters.png"), 20, 10, kRed, kGreen, kBlue, kYellow));
    engine::Node* parent = addRunningNode();
    parent->setPosition(480, 270);
    parent->setRotation(90);
    engine::Sprite* sprite = engine::Sprite::create("quarters.png");
    ASSERT_TRUE(sprite);
    sprite->setScale(-10, 10);
    parent->addChild(sprite);
    canvas.draw(sdl::currentFrame(), {960, 540});

    // Worked out by hand: the top-left quarter's centre (5, 7.5) less the anchor (10, 5) is
    // (-5, 2.5), mirrored and scaled (50, 25), turned clockwise (25, -50), placed (505, 220).
    EXPECT_EQ(at(canvas, {505, 220}), color(kRed));
    // These points go through the node's own conversion, so they show that drawing and nodes
    // agree. The point worked out by hand above catches the case where both are wrong in the same
    // way.
    const struct {
        Vec2 local;
        SDL_Color expected;
    } quarters[] = {{{5, 7.5f}, kRed}, {{15, 7.5f}, kGreen}, {{5, 2.5f}, kBlue}, {{15, 2.5f}, kYellow}};
    for (const auto& q : quarters)
        EXPECT_EQ(at(canvas, sprite->convertToWorldSpace(q.local)), color(q.expected))
            << q.local.x << "," << q.local.y;
    // Scaled to 200 x 100 and then turned, the sprite covers x 430 to 530 and y 170 to 370.
    // Unturned or not, 420 lies above it.
    EXPECT_EQ(at(canvas, {480, 420}), kBlack); // outside the turned sprite
}

// Upright pictures are copied as rectangles rather than drawn as triangles: mirrored either way,
// tinted and half transparent, each quarter still lands where the node says, in its colour.
TEST_F(SdlDraw, UprightPicturesMirroredTintedAndFadedLandWhereTheirNodesSay) {
    ASSERT_TRUE(writeQuarters(assets.file("quarters.png"), 20, 10, kRed, kGreen, kBlue, kYellow));
    const struct {
        float scaleX, scaleY;
        engine::Color3B tint;
        std::uint8_t opacity;
    } cases[] = {{10, 10, {255, 255, 255}, 255},
                 {-10, 10, {255, 255, 255}, 255},
                 {10, -10, {255, 255, 255}, 255},
                 {-10, -10, {128, 255, 255}, 255},
                 {10, 10, {255, 255, 255}, 128}};
    // Each case gets a node of its own, removed at the end of the loop so that the next case's
    // frame does not show it too.
    for (const auto& c : cases) {
        engine::Node* node = addRunningNode();
        engine::Sprite* sprite = engine::Sprite::create("quarters.png");
        ASSERT_TRUE(sprite);
        sprite->setPosition(480, 270);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        node->addChild(sprite);
        canvas.draw(sdl::currentFrame(), {960, 540});
        const struct {
            Vec2 local;
            SDL_Color picture;
        } quarters[] = {{{5, 7.5f}, kRed}, {{15, 7.5f}, kGreen}, {{5, 2.5f}, kBlue}, {{15, 2.5f}, kYellow}};
        for (const auto& q : quarters) {
            // Tint and opacity each scale the channel, and over a black background nothing else is
            // added: a full channel at opacity 128 gives 128. The products are computed as int, so
            // they do not overflow a byte; the tolerance of 2 below leaves room for rounding.
            const auto expected = [&](Uint8 channel, Uint8 tint) {
                return static_cast<Uint8>(channel * tint / 255 * c.opacity / 255);
            };
            const Color4B seen = at(canvas, sprite->convertToWorldSpace(q.local));
            const std::string where = std::to_string(c.scaleX) + "," + std::to_string(c.scaleY) + " at " +
                                      std::to_string(q.local.x) + "," + std::to_string(q.local.y);
            EXPECT_NEAR(seen.r, expected(q.picture.r, c.tint.r), 2) << where;
            EXPECT_NEAR(seen.g, expected(q.picture.g, c.tint.g), 2) << where;
            EXPECT_NEAR(seen.b, expected(q.picture.b, c.tint.b), 2) << where;
        }
        // The picture is 200 x 100 around (480, 270), so its top edge is at y = 320, whichever way
        // it is mirrored.
        EXPECT_EQ(at(canvas, {480, 400}), kBlack) << "outside the picture";
        node->removeFromParent();
    }
}

TEST_F(SdlDraw, AFrameStoredTurnedAQuarterClockwiseShowsUpright) {
    // The 20 x 10 picture (red, green over blue, yellow) stored turned: its left half on top.
    ASSERT_TRUE(writeQuarters(assets.file("turned.png"), 10, 20, kBlue, kRed, kYellow, kGreen));
    engine::AffineTransform place;
    // Ten times the size with an offset of 100 puts the upright 20 x 10 picture over (100, 100) to
    // (300, 200). Each quarter is 100 x 50, and the points checked are the quarters' centres.
    place.a = place.d = 10;
    place.tx = place.ty = 100;
    engine::DrawList list;
    // The source rectangle has the stored shape, 10 x 20, while the size is the upright one, 20 x
    // 10; the flag between them says that the frame is stored turned.
    list.commands.push_back(
        engine::DrawQuad{"turned.png", {0, 0, 10, 20}, true, {20, 10}, place, {255, 255, 255, 255}});
    canvas.draw(list, {960, 540});
    EXPECT_EQ(at(canvas, {150, 175}), color(kRed));
    EXPECT_EQ(at(canvas, {250, 175}), color(kGreen));
    EXPECT_EQ(at(canvas, {150, 125}), color(kBlue));
    EXPECT_EQ(at(canvas, {250, 125}), color(kYellow));
}

TEST_F(SdlDraw, TheDesignAreaIsStretchedOverACanvasOfAnotherShape) {
    // Each axis has its own scale here, 300 / 960 and 200 / 540, so the 480 x 270 rectangle
    // becomes 150 x 100 pixels in rows 100 to 199. The two black points lie to its right and above
    // it.
    sdl::OffscreenCanvas narrow(300, 200);
    engine::DrawList list;
    list.commands.push_back(
        engine::DrawPolygon{rect(0, 0, 480, 270), color(kRed)}); // the bottom-left quarter
    narrow.draw(list, {960, 540});
    EXPECT_EQ(narrow.pixel(70, 150), color(kRed));
    EXPECT_EQ(narrow.pixel(220, 150), kBlack);
    EXPECT_EQ(narrow.pixel(70, 50), kBlack);
}

TEST_F(SdlDraw, ShowAllKeepsTheDesignAreasProportionsWithDarkMargins) {
    sdl::OffscreenCanvas wide(300, 100); // the design area is 177.8 x 100 in its middle
    engine::DrawList list;
    list.commands.push_back(fill(color(kRed)));
    // One scale serves both axes, the smaller one: 100 / 540. The margins left and right are (300
    // - 177.8) / 2, about 61 pixels, so columns 70 and 150 are inside while 55 and 245 are not.
    wide.draw(list, {960, 540}, engine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(wide.pixel(150, 50), color(kRed));
    EXPECT_EQ(wide.pixel(70, 50), color(kRed));
    EXPECT_EQ(wide.pixel(55, 50), kBlack);
    EXPECT_EQ(wide.pixel(245, 50), kBlack);
}

TEST_F(SdlDraw, ClipsShowOnlyTheirStencilOrEverythingElse) {
    // The triangle's long side is the line x + y = 500, so (350, 350) is outside it but inside its
    // bounding box. In the same way (250, 250) lies in the notch of the ell: clipping to a box
    // would fail both.
    const std::vector<Vec2> triangle{{100, 100}, {400, 100}, {100, 400}};
    const std::vector<Vec2> ell{{100, 100}, {300, 100}, {300, 200}, {200, 200}, {200, 300}, {100, 300}};
    const struct {
        const char* name;
        // Nested clips must intersect: the two rectangles share x 300 to 500. With the outer one
        // inverted, what remains is x 500 to 960.
        std::vector<engine::DrawClipBegin> clips; // nested, outermost first
        std::vector<Vec2> red, black;
    } cases[] = {
        {"triangle", {{{triangle}, false}}, {{150, 150}}, {{350, 350}, {700, 100}}},
        {"inverted triangle", {{{triangle}, true}}, {{350, 350}, {700, 100}}, {{150, 150}}},
        {"concave", {{{ell}, false}}, {{150, 250}, {250, 150}}, {{250, 250}, {350, 150}}},
        {"nested",
         {{{rect(0, 0, 500, 540)}, false}, {{rect(300, 0, 960, 540)}, false}},
         {{400, 270}},
         {{200, 270}, {700, 270}}},
        {"nested in an inverted",
         {{{rect(0, 0, 500, 540)}, true}, {{rect(300, 0, 960, 540)}, false}},
         {{700, 270}},
         {{400, 270}, {200, 270}}},
    };
    for (const auto& c : cases) {
        engine::DrawList list;
        // Clips open outermost first, and each one gets its own end after the fill, so the green
        // rectangle is drawn with none open.
        for (const engine::DrawClipBegin& clip : c.clips)
            list.commands.push_back(clip);
        list.commands.push_back(fill(color(kRed)));
        for (std::size_t i = 0; i < c.clips.size(); ++i)
            list.commands.push_back(engine::DrawClipEnd{});
        list.commands.push_back(
            engine::DrawPolygon{rect(900, 500, 950, 530), color(kGreen)}); // after the clips
        canvas.draw(list, {960, 540});
        for (Vec2 p : c.red)
            EXPECT_EQ(at(canvas, p), color(kRed)) << c.name << " at " << p.x << "," << p.y;
        for (Vec2 p : c.black)
            EXPECT_EQ(at(canvas, p), kBlack) << c.name << " at " << p.x << "," << p.y;
        // The green point lies outside what the triangle, concave and nested cases show, so there
        // a clip left open would hide it.
        EXPECT_EQ(at(canvas, {925, 515}), color(kGreen)) << c.name << ": the clip did not end";
    }
}

// A picture of one pixel stretched over a large area and cut by a clip (the tutorial's clear
// blocking buttons around its hole) keeps its own colour: the software renderer once drew it white.
TEST_F(SdlDraw, AOnePixelPictureCutByAClipKeepsItsColour) {
    constexpr SDL_Color kClear{0, 0, 0, 0};
    ASSERT_TRUE(writeQuarters(assets.file("clear.png"), 1, 1, kClear, kClear, kClear, kClear));
    ASSERT_TRUE(writeQuarters(assets.file("red.png"), 1, 1, kRed, kRed, kRed, kRed));
    // A fully transparent picture must leave the background black, and the red one must stay red;
    // together they catch a picture that loses either its colour or its transparency.
    for (const auto& [picture, expected] :
         {std::pair<const char*, Color4B>{"clear.png", kBlack}, {"red.png", color(kRed)}}) {
        engine::DrawList list;
        list.commands.push_back(engine::DrawClipBegin{{rect(300, 200, 500, 300)}, true});
        engine::DrawQuad quad;
        quad.texture = picture;
        quad.source = {0, 0, 1, 1}; // the whole picture, as a frame names it
        quad.size = {1, 1};
        quad.transform = {200, 0, 0, 400, 300, 100}; // (300, 100) to (500, 500), across the hole
        quad.color = {255, 255, 255, 255};
        list.commands.push_back(quad);
        list.commands.push_back(engine::DrawClipEnd{});
        canvas.draw(list, {960, 540});
        // The hole is as wide as the quad and splits it into a strip below, y 100 to 200, and one
        // above, y 300 to 500. The points sample both strips.
        for (const Vec2 p : {Vec2{400, 150}, Vec2{400, 400}, Vec2{320, 480}})
            EXPECT_EQ(at(canvas, p), expected) << picture << " at " << p.x << "," << p.y;
        EXPECT_EQ(at(canvas, {400, 250}), kBlack) << picture << ": the hole shows nothing";
    }
}

TEST_F(SdlDraw, OverlappingStencilPolygonsLetTranslucentDrawingThroughOnce) {
    engine::DrawList list;
    // The rectangles overlap from x 200 to 300. White at opacity 128 over black gives about 128;
    // blended a second time it would reach about 192, which is beyond the limit of 160 and unlike
    // the pixel at x = 150.
    list.commands.push_back(
        engine::DrawClipBegin{{rect(100, 100, 300, 300), rect(200, 100, 400, 300)}, false});
    list.commands.push_back(fill({255, 255, 255, 128}));
    list.commands.push_back(engine::DrawClipEnd{});
    canvas.draw(list, {960, 540});
    const Color4B once = at(canvas, {150, 200});
    EXPECT_GT(once.r, 100);
    EXPECT_LT(once.r, 160);
    EXPECT_EQ(at(canvas, {250, 200}), once); // in both polygons
}

TEST_F(SdlDraw, TextIsDrawnInItsBoxWithItsOutline) {
    // Without a font file the ink counts below could not hold, so the test stops here and says
    // what to install.
    ASSERT_FALSE(sdl::TextCache::fontFileFor("Arial").empty()) << "install fonts-liberation";
    engine::DrawText text;
    text.text = "Cagebreak";
    text.font = "Arial";
    text.fontSize = 40;
    text.box = {400, 60};
    text.align = engine::TextAlign::Center;
    text.vAlign = engine::TextVAlign::Center;
    // The box is 400 x 60 with its bottom left corner at (280, 240), so its centre is the centre
    // of the canvas.
    text.transform.tx = 280;
    text.transform.ty = 240;
    text.color = {255, 255, 255, 255};
    text.outlineColor = {255, 0, 0, 255};
    text.outlineSize = 2;
    engine::DrawList list;
    list.commands.push_back(text);
    canvas.draw(list, {960, 540});
    int white = 0, red = 0, stray = 0;
    for (int y = 0; y < 540; ++y)
        for (int x = 0; x < 960; ++x) {
            const Color4B p = canvas.pixel(x, y);
            // Rows count from the top, so design y 240 to 300 becomes rows 540 - 300 to 540 - 240,
            // which happen to be 240 to 300 again.
            const bool inBox = x >= 280 && x < 680 && y >= 540 - 300 && y < 540 - 240;
            if (!inBox && p != kBlack)
                ++stray;
            // White counts the letters' fill and red their outline. Pixels blended at the edges
            // may match neither, so the checks ask for a minimum and not for exact counts.
            white += p.r > 200 && p.g > 200 && p.b > 200;
            red += p.r > 200 && p.g < 60 && p.b < 60;
        }
    EXPECT_GT(white, 300);
    EXPECT_GT(red, 100);
    EXPECT_EQ(stray, 0);
    // Centred: the middle of the box has ink, its ends have none.
    int leftInk = 0;
    // Covers the box's full height but just its first 40 columns, where left-aligned text would
    // begin.
    for (int y = 240; y < 300; ++y)
        for (int x = 280; x < 320; ++x)
            leftInk += canvas.pixel(x, y) != kBlack;
    EXPECT_EQ(leftInk, 0);
}

TEST_F(SdlDraw, AMissingPictureIsLoggedOnceAndDrawsNothing) {
    LogCapture log;
    engine::DrawList list;
    list.commands.push_back(
        engine::DrawQuad{"Image/nope.png", {}, false, {960, 540}, {}, {255, 255, 255, 255}});
    // The list is drawn twice, and the log must hold one line in all, so a repeated message or one
    // with other words fails as well.
    canvas.draw(list, {960, 540});
    canvas.draw(list, {960, 540});
    EXPECT_EQ(log.count("SDL: missing picture 'Image/nope.png'"), 1);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(canvas.pixel(480, 270), kBlack);
}

// A frame's new pictures are decoded together, on several threads: each still lands in its own
// place, and a missing or broken one among them is logged once and draws nothing.
TEST_F(SdlDraw, PicturesFirstDrawnInOneFrameEachShowAndTheBrokenOnesAreLoggedOnce) {
    const SDL_Color colours[] = {kRed, kGreen, kBlue, kYellow, {255, 0, 255, 255}, {0, 255, 255, 255}};
    engine::DrawList list;
    // Appends a 100 x 100 quad with its bottom left corner at (x, 200). Commands are drawn in the
    // order they are added, so a later quad covers an earlier one at the same place.
    auto quadAt = [&](const std::string& path, float x) {
        engine::DrawQuad quad{path, {}, false, {100, 100}, {}, {255, 255, 255, 255}};
        quad.transform.tx = x;
        quad.transform.ty = 200;
        list.commands.push_back(quad);
    };
    // Places are 120 apart and the pictures 100 wide, so neighbours never touch, and a picture put
    // in the wrong place shows a wrong colour at the centre, x = i * 120 + 50.
    for (int i = 0; i < 6; ++i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        const SDL_Color c = colours[i];
        ASSERT_TRUE(writeQuarters(assets.file(name), 8, 8, c, c, c, c));
        quadAt(name, static_cast<float>(i) * 120);
    }
    { std::ofstream(assets.file("broken.png")) << "not a picture"; }
    quadAt("nope.png", 720);
    quadAt("broken.png", 840);
    quadAt("p2.png", 840); // the same picture again, drawn over the broken one's place
    LogCapture log;
    canvas.draw(list, {960, 540});
    canvas.draw(list, {960, 540});
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(at(canvas, {static_cast<float>(i) * 120 + 50, 250}), color(colours[i])) << "picture " << i;
    // These are the centres of the last two places, 720 + 50 and 840 + 50. The missing picture
    // leaves its place black, and the second place has the blue of p2.png, which this frame also
    // shows at x = 240.
    EXPECT_EQ(at(canvas, {770, 250}), kBlack);
    EXPECT_EQ(at(canvas, {890, 250}), color(kBlue));
    EXPECT_EQ(log.count("SDL: missing picture 'nope.png'"), 1);
    EXPECT_EQ(log.count("SDL: cannot decode picture 'broken.png'"), 1);
    // One line for the missing file and one for the undecodable one, although the list is drawn
    // twice.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SdlDraw, TheCurrentFrameIsSavedAsAPngOfTheViewsSize) {
    scene->addChild(engine::LayerColor::create({10, 200, 30, 255}));
    std::string error;
    ASSERT_TRUE(sdl::saveScreenshot(assets.file("shot.png"), error)) << error;
    SDL_Surface* shot = IMG_Load(assets.file("shot.png").c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 960);
    EXPECT_EQ(shot->h, 540);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    // Reads the top left pixel. Taking a whole Uint32 relies on the saved file loading with four
    // bytes a pixel.
    SDL_GetRGBA(*static_cast<Uint32*>(shot->pixels), shot->format, &r, &g, &b, &a);
    // The outer parentheses keep the commas of the template arguments and braces from splitting
    // the macro's arguments.
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{10, 200, 30, 255}));
    SDL_FreeSurface(shot);

    // The folder does not exist, so saving must return false and put the reason in the error text.
    EXPECT_FALSE(sdl::saveScreenshot(assets.file("no/such/folder/shot.png"), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

// A canvas keeps a frame it shows already, so it must still draw anew whatever would change the
// pixels: another list, or the same list with another asset folder's pictures.
TEST_F(SdlDraw, TheSameListRedrawsOnlyWhenItsPicturesComeFromAnotherFolder) {
    ASSERT_TRUE(writeQuarters(assets.file("p.png"), 8, 8, kRed, kRed, kRed, kRed));
    TempFolder other{"cagebreak-sdl-draw-other"};
    // Both folders hold a picture of the same name, so the draw list is identical under either
    // root and the colour alone tells which file was used.
    ASSERT_TRUE(writeQuarters(other.file("p.png"), 8, 8, kGreen, kGreen, kGreen, kGreen));
    engine::DrawList picture, blue;
    picture.commands.push_back(engine::DrawQuad{"p.png", {}, false, {960, 540}, {}, {255, 255, 255, 255}});
    blue.commands.push_back(fill(color(kBlue)));
    canvas.draw(picture, {960, 540});
    EXPECT_EQ(canvas.pixel(480, 270), color(kRed));
    canvas.draw(blue, {960, 540});
    EXPECT_EQ(canvas.pixel(480, 270), color(kBlue));
    // Blue was shown in between, so this draw must not be skipped just because the same list was
    // drawn before.
    canvas.draw(picture, {960, 540});
    EXPECT_EQ(canvas.pixel(480, 270), color(kRed));
    {
        // The second root holds until this block ends; the red pixel checked after it shows that
        // the first folder is in use again.
        AssetRoot otherRoot{other.path().string()};
        canvas.draw(picture, {960, 540});
        EXPECT_EQ(canvas.pixel(480, 270), color(kGreen));
    }
    canvas.draw(picture, {960, 540});
    EXPECT_EQ(canvas.pixel(480, 270), color(kRed));
}

// Readied for shots, the headless game decodes a screen's pictures as the screen is first drawn
// by the director, not when the shot is asked for: a picture gone from the folder by then still
// shows. A frame that changed since is drawn anew for the shot.
TEST_F(SdlDraw, AReadiedGameHasTheScreensPicturesBeforeTheShot) {
    ASSERT_TRUE(writeQuarters(assets.file("readied.png"), 8, 8, kYellow, kYellow, kYellow, kYellow));
    auto* sprite = engine::Sprite::create("readied.png");
    ASSERT_TRUE(sprite);
    sprite->setScale(12.5f); // 100 x 100 around its position
    sprite->setPosition(200, 200);
    scene->addChild(sprite);
    // The order is the point of the test: get ready, let one frame be drawn, then delete the file.
    // Without the frame in between, the picture would first be needed when its file is already
    // gone.
    sdl::prepareScreenshots();
    runFrames(1);
    std::filesystem::remove(assets.file("readied.png"));
    LogCapture log;
    std::string error;
    ASSERT_TRUE(sdl::saveScreenshot(assets.file("shot.png"), error)) << error;
    // No frame runs after the move, so the second shot has to draw the new position itself, using
    // a picture whose file is gone.
    sprite->setPosition(600, 300);
    ASSERT_TRUE(sdl::saveScreenshot(assets.file("moved.png"), error)) << error;
    // The message is built when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    const auto pixelOf = [](const std::string& path, int x, int y) {
        SDL_Surface* file = IMG_Load(path.c_str());
        // Converting to a fixed 32-bit format makes x * 4 the right byte offset, whatever format
        // the PNG loads as. A file that cannot be loaded gives null here, and freeing a null
        // surface does nothing.
        SDL_Surface* shot = file ? SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(file);
        Uint8 r = 0, g = 0, b = 0;
        if (shot) {
            Uint32 value = 0;
            // Rows are pitch bytes apart, which can be more than four times the width. Copying the
            // bytes avoids reading a Uint32 through a cast pointer.
            SDL_memcpy(&value, static_cast<Uint8*>(shot->pixels) + y * shot->pitch + x * 4, sizeof value);
            SDL_GetRGB(value, shot->format, &r, &g, &b);
            SDL_FreeSurface(shot);
        }
        // An unreadable file also comes out as black, so the black check below means something
        // because the same shot must show yellow elsewhere.
        return Color4B{r, g, b, 255};
    };
    EXPECT_EQ(pixelOf(assets.file("shot.png"), 200, 540 - 200), color(kYellow));
    // After the move the sprite covers x 550 to 650 and y 250 to 350, so its old place must be
    // black and its new centre yellow.
    EXPECT_EQ(pixelOf(assets.file("moved.png"), 200, 540 - 200), kBlack);
    EXPECT_EQ(pixelOf(assets.file("moved.png"), 600, 540 - 300), color(kYellow));
}

} // namespace
