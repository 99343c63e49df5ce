// On every shipped level, once its intro is over, nothing drawn for the hero, the guards and the
// objects reaches under the HUD: the three panels at the top, the pause button, the star bar and
// the prop buttons. What counts is the visible part of each picture, not its transparent margin.
#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "engine/platform/DrawList.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/WidgetLookup.h"
#include "game/app/LevelStart.h"
#include "game/battle/GameBattleLayer.h"
#include "game/battle/MapGuard.h"
#include "game/battle/MapItem.h"
#include "game/data/InfoVector.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using engine::Rect;

// The level's pictures as read from the asset folder, freed with the test.
class Pictures {
public:
    Pictures() = default;
    // The destructor frees the surfaces, so a copy would free them a second time.
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
    ~Pictures() {
        for (auto& [name, surface] : kept_)
            SDL_FreeSurface(surface);
    }
    // Loads a picture on first use and returns the kept one after that; the surface still belongs
    // to this object. A failed load leaves a null entry, so the next call tries again and reports
    // the failure again. The destructor may meet such an entry, and SDL_FreeSurface accepts null.
    SDL_Surface* get(const std::string& texture) {
        SDL_Surface*& kept = kept_[texture];
        if (!kept) {
            SDL_Surface* loaded = IMG_Load((std::string(CAGEBREAK_ASSETS) + "/" + texture).c_str());
            if (!loaded) {
                ADD_FAILURE() << texture << ": " << IMG_GetError();
                return nullptr;
            }
            // RGBA32 puts the bytes in the order R, G, B, A on any machine, and visiblePart relies
            // on that when it reads the fourth byte of a pixel as alpha.
            kept = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
        return kept;
    }

private:
    std::map<std::string, SDL_Surface*> kept_;
};

// The part of `source` (picture pixels, top-left origin; empty for the whole picture) where the
// picture is not transparent, or nothing.
std::optional<Rect> visiblePart(Pictures& pictures, const std::string& texture, Rect source) {
    SDL_Surface* picture = pictures.get(texture);
    if (!picture)
        return std::nullopt; // (a failure of the test already)
    if (source.size.width <= 0 || source.size.height <= 0)
        source = Rect(0, 0, static_cast<float>(picture->w), static_cast<float>(picture->h));
    // The box starts inside out, so the first visible pixel sets all four edges. If x1 is still -1
    // after the scan, nothing was visible.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    const auto* pixels = static_cast<const unsigned char*>(picture->pixels);
    // The scan stops at the picture's edge even if the source reaches past it. Alpha up to 32 of
    // 255 counts as transparent, so a faint rim does not widen the box.
    for (int y = static_cast<int>(source.minY()); y < static_cast<int>(source.maxY()) && y < picture->h; ++y)
        for (int x = static_cast<int>(source.minX()); x < static_cast<int>(source.maxX()) && x < picture->w;
             ++x)
            if (pixels[y * picture->pitch + x * 4 + 3] > 32)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < 0)
        return std::nullopt;
    // Both ends are pixels that belong to the box, hence the + 1: columns 3 to 7 are 5 wide.
    return Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 + 1 - x0),
                static_cast<float>(y1 + 1 - y0));
}

// The world boxes of the visible parts of the pictures a node and its children draw.
std::vector<Rect> drawnBoxes(Pictures& pictures, engine::Node* node) {
    engine::DrawList list;
    const engine::Node* parent = node->getParent();
    // Starting from the parent's world transform puts the quads in world coordinates, so boxes
    // from different branches of the scene can be compared.
    node->visit(list, parent ? parent->getNodeToWorldTransform() : engine::AffineTransform::identity(), 255);
    std::vector<Rect> boxes;
    for (const engine::DrawCommand& c : list.commands) {
        const auto* q = std::get_if<engine::DrawQuad>(&c);
        if (!q || q->color.a == 0)
            continue;
        // The visible part in the quad's own units (y up); a frame stored turned counts whole.
        float u0 = 0, v0 = 0, u1 = q->size.width, v1 = q->size.height;
        if (!q->sourceRotated) {
            Rect source = q->source;
            const std::optional<Rect> seen = visiblePart(pictures, q->texture, source);
            if (!seen)
                continue;
            // An empty source stands for the whole picture. It has to be filled in before the
            // scales below divide by its size; visiblePart did so on its own copy.
            if (source.size.width <= 0 || source.size.height <= 0) {
                const SDL_Surface* whole = pictures.get(q->texture);
                source = Rect(0, 0, static_cast<float>(whole->w), static_cast<float>(whole->h));
            }
            const float sx = q->size.width / source.size.width, sy = q->size.height / source.size.height;
            u0 = (seen->minX() - source.minX()) * sx;
            u1 = (seen->maxX() - source.minX()) * sx;
            // Picture rows count down and quad units count up, so the lowest visible row gives the
            // lower edge. With a picture 100 high drawn 50 high and rows 10 to 40 visible, v0 is
            // (100 - 40) * 0.5 = 30 and v1 is (100 - 10) * 0.5 = 45.
            v0 = (source.maxY() - seen->maxY()) * sy;
            v1 = (source.maxY() - seen->minY()) * sy;
        }
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        // All four corners are transformed because a turned or mirrored quad can have any of them
        // outermost. The result is the upright box around the quad, which for a turned one is
        // larger than the picture itself.
        for (engine::Vec2 corner :
             {engine::Vec2{u0, v0}, engine::Vec2{u1, v0}, engine::Vec2{u0, v1}, engine::Vec2{u1, v1}}) {
            const engine::Vec2 p = q->transform.apply(corner);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        boxes.emplace_back(x0, y0, x1 - x0, y1 - y0);
    }
    return boxes;
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at x =
// 100 and one starting there are apart.
bool overlap(const Rect& a, const Rect& b) {
    return a.origin.x < b.maxX() && b.origin.x < a.maxX() && a.origin.y < b.maxY() && b.origin.y < a.maxY();
}

} // namespace

TEST(HudOverlap, NoActorOfAShippedLevelIsDrawnUnderTheHud) {
    Pictures pictures;
    Harness harness(Harness::Options{CAGEBREAK_ASSETS, ""});
    harness.launch();
    std::ostringstream out, err;
    std::istringstream load("goto map\n");
    ASSERT_EQ(runScript(load, harness, out, err), 0) << err.str();
    // The count is taken after the script has opened the map, and levels are numbered from 1 up to
    // it.
    const int levels = static_cast<int>(InfoVector::getInstance()->getMapInfo().size());
    for (int level = 1; level <= levels; ++level) {
        std::istringstream go("goto level " + std::to_string(level) + "\nuntil playing\n");
        ASSERT_EQ(runScript(go, harness, out, err), 0) << err.str();
        GameBattleLayer* battle = runningBattle();
        ASSERT_NE(battle, nullptr);
        ASSERT_NE(battle->rootWidget, nullptr);
        std::vector<std::pair<std::string, Rect>> hud;
        // A name that the level's layout does not have is skipped.
        for (const char* name :
             {"title_0", "title_1", "title_2", "starBar", "pause", "Button_0", "Button_1", "Button_2"})
            if (engine::ui::Widget* w = engine::ui::seekWidgetByName(battle->rootWidget, name))
                for (const Rect& box : drawnBoxes(pictures, w))
                    hud.emplace_back(name, box);
        // With no HUD boxes the comparisons below would have nothing to fail on, and the level
        // would pass unchecked.
        ASSERT_FALSE(hud.empty());
        std::vector<std::pair<std::string, engine::Node*>> actors;
        if (battle->heroSkeleton)
            actors.emplace_back("the hero", battle->heroSkeleton);
        for (MapGuard* g : battle->guards)
            actors.emplace_back("a guard", g);
        for (MapItem* item : battle->objectNodes)
            if (item)
                actors.emplace_back("object " + std::to_string(item->getItemID()), item);
        // Compares each drawn box of each actor with each HUD box, and names the level, the actor
        // and the panel on a hit.
        for (const auto& [who, node] : actors)
            for (const Rect& box : drawnBoxes(pictures, node))
                for (const auto& [panel, area] : hud)
                    EXPECT_FALSE(overlap(box, area))
                        << "level " << level << ": " << who << " at " << box.origin.x << "," << box.origin.y
                        << " " << box.size.width << "x" << box.size.height << " under " << panel;
    }
}
