#include "game/battle/PlayedAssetsCheck.h"

#include "game/battle/LevelEffects.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/LoadResult.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "game/data/KindTraits.h"
#include "game/data/LevelFiles.h"
#include "game/data/RoleSkeletons.h"
#include "game/data/TableReader.h"
#include "game/data/TableSchema.h"
#include "game/rules/Timing.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace {

// How far a file's length may lie from the rules' value (the files write milliseconds).
constexpr float kLengthTolerance = 0.001f;

std::string seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(s));
    return text;
}

class Checker {
public:
    std::vector<std::string> lines;

    // A skeleton "<folder>/<name>/skeleton.json" with its atlas, and the animations a level plays
    // of it; null when it does not load.
    std::shared_ptr<const engine::SkeletonData> figure(const std::string& folder, const std::string& name,
                                                       const std::string& atlas,
                                                       const std::vector<std::string>& animations,
                                                       const std::string& what) {
        const std::string file = folder + "/" + name + "/skeleton.json";
        auto data = engine::sharedSkeletonData(file, folder + "/" + name + "/" + atlas);
        if (!data) {
            lines.push_back(file + ": " + what + " does not load");
            return nullptr;
        }
        for (const std::string& animation : animations)
            if (!data->findAnimation(animation))
                lines.push_back(file + ": " + what + " has no animation '" + animation + "'");
        return data;
    }

    // The length of an animation the rules take as a duration, against the rules' standard value.
    void lasts(const std::shared_ptr<const engine::SkeletonData>& data, const std::string& animation,
               float rules, const std::string& duration) {
        const engine::SkeletonAnimationData* found = data ? data->findAnimation(animation) : nullptr;
        if (found)
            compare(data->file, animation, found->duration, rules, duration);
    }

    void compare(const std::string& file, const std::string& animation, float length, float rules,
                 const std::string& duration) {
        if (std::fabs(length - rules) > kLengthTolerance)
            lines.push_back(file + ": '" + animation + "' lasts " + seconds(length) + "; " + duration +
                            " takes " + seconds(rules) + " in the rules");
    }
};

// Names with a number after them: "die0", "die1", "die2" for ("die", 3).
std::vector<std::string> numbered(std::initializer_list<std::pair<const char*, int>> names) {
    std::vector<std::string> all;
    for (const auto& [stem, count] : names)
        for (int i = 0; i < count; ++i)
            all.push_back(stem + std::to_string(i));
    return all;
}

// The action numbers an object of a kind takes: doors open (1 or 2, then 3), the switch is pressed
// (1, 2), the spikes rise and lower (1, 2), a plate goes down and up (1, 2); the rest keep action 1.
std::vector<int> actionsOf(int kind) {
    switch (kind) {
    case cell::kExitDoor:
        return {1, 3};
    case cell::kClosedDoor:
        return {2, 3};
    case cell::kSwitch:
    case cell::kSpikes:
    case cell::kPressurePlate:
        return {1, 2};
    default:
        return {1};
    }
}

// The animations an object of `kind` plays (a door on any of the four edges of the grid).
std::vector<std::string> objectAnimations(int kind) {
    std::vector<std::string> names;
    for (int a : actionsOf(kind))
        switch (kindTraits(kind).animation) {
        case ItemAnimation::LoopFirst:
        case ItemAnimation::OnceFirst:
            return {"action1"};
        case ItemAnimation::LoopAction:
        case ItemAnimation::OnceAction:
            names.push_back("action" + std::to_string(a));
            break;
        case ItemAnimation::OnceActionEdge:
            for (int edge = 0; edge < 4; ++edge)
                names.push_back("action" + std::to_string(a) + "-" + std::to_string(edge));
            break;
        case ItemAnimation::None:
            return {};
        }
    return names;
}

template <class Record> std::vector<Record> readTable(const TableSchema<Record>& schema) {
    std::vector<Record> rows;
    forEachTableRow(schema.file, TableHeader::Skip, [&](const CVSRow& row) {
        Record record{};
        fillRecord(schema, record, row);
        rows.push_back(std::move(record));
    });
    return rows;
}

void checkFigures(Checker& c, const rules::Timing& standard) {
    const std::vector<std::string> hero =
        numbered({{"baozha", 3}, {"die", 3}, {"jump", 3}, {"running", 3}, {"sokoban", 3}, {"standby", 3}});
    for (const char* role : kRoleSkeletons) {
        std::vector<std::string> animations = hero;
        animations.push_back("zhuan");
        const auto data = c.figure("spine", role, std::string(role) + ".atlas", animations,
                                   std::string("the hero ") + role);
        c.lasts(data, "baozha1", standard.blownUp, "the hero blown up");
        c.lasts(data, "die1", standard.caught, "the hero caught");
        c.lasts(data, "zhuan", standard.spin, "the hero spun");
    }
    c.figure("spine", "shouwei_1", "shouwei_1.atlas",
             numbered({{"walk", 4}, {"runing", 4}, {"jumping", 4}, {"standby", 3}, {"baozha", 3}}),
             "the guard");
}

// The effects the level screen plays: the cage opening, the undo, the +3, a guard frozen, an ice
// box's steam and a bomb's blast.
void checkEffects(Checker& c, const rules::Timing& standard) {
    auto effect = [&](const levelfx::Effect& e, const char* what) {
        return c.figure("effect", e.folder, e.atlas, {e.animation}, what);
    };
    effect(levelfx::kCage, "the cage effect");
    const auto undo = effect(levelfx::kUndo, "the undo effect");
    c.lasts(undo, levelfx::kUndo.animation, standard.undoEffect, "the undo");
    const auto add3 = effect(levelfx::kExtraSteps, "the +3 effect");
    c.lasts(add3, levelfx::kExtraSteps.animation, standard.extraStepsEffect, "the +3");
    effect(levelfx::kIce, "the freeze effect");
    effect(levelfx::kSteam, "the steam effect");
    effect(levelfx::kBlast, "the blast effect");
}

void checkIntro(Checker& c, const rules::Timing& standard) {
    const std::string file = "UI/tishi_1/tishi_1.json";
    auto read = engine::ui::readLayoutAsset(file);
    if (!read) {
        c.lines.push_back(file + ": the intro box does not load");
        return;
    }
    const engine::RefPtr<engine::ui::Widget> layout = *read.value;
    for (const auto& animation : layout->getLayoutAnimations())
        if (animation->getName() == "Animation0") {
            c.compare(file, "Animation0", animation->getTotalTime(), standard.intro, "the intro");
            return;
        }
    c.lines.push_back(file + ": the intro box has no animation 'Animation0'");
}

// Every object kind a map places, drawn as its row of Info/MapItemInfo.csv says.
void checkObjects(Checker& c, int levels, const rules::Timing& standard) {
    std::map<int, int> firstLevelOf; // kind -> the first level that places it
    for (int level = levels; level >= 1; --level)
        for (const std::vector<int>& row : readLevelMap(level).codes)
            for (int code : row)
                if (cell::placesObject(code))
                    firstLevelOf[code] = level;
    // Kinds may share a figure (the two doors) or a picture: each file is checked once, for every
    // animation any of its kinds plays, and named with the first kind that uses it.
    struct Figure {
        std::string what;
        std::set<std::string> animations;
        bool spikes = false;
    };
    std::map<std::string, Figure> figures;
    std::map<std::string, std::string> pictures;
    const std::vector<_MapItemInfo> kinds = readTable(mapItemInfoSchema());
    for (const auto& [kind, level] : firstLevelOf) {
        if (kind >= static_cast<int>(kinds.size()))
            continue; // the rules' check names the map
        const _MapItemInfo& info = kinds[static_cast<std::size_t>(kind)];
        const std::string what =
            "object kind " + std::to_string(kind) + " (placed by " + rules::mapFileOf(level) + ")";
        if (info.showType == kShowPicture)
            pictures.emplace("Image/" + info.resName + ".png", what);
        if (info.showType != kShowSkeleton)
            continue;
        // Cages come in three looks.
        const std::vector<std::string> names =
            kind == cell::kCage
                ? std::vector<std::string>{info.resName + "0", info.resName + "1", info.resName + "2"}
                : std::vector<std::string>{info.resName};
        for (const std::string& name : names) {
            Figure& figure = figures.emplace(name, Figure{what, {}, false}).first->second;
            for (const std::string& animation : objectAnimations(kind))
                figure.animations.insert(animation);
            figure.spikes = figure.spikes || kind == cell::kSpikes;
        }
    }
    for (const auto& [picture, what] : pictures)
        if (!engine::FileUtils::getInstance()->isFileExist(picture))
            c.lines.push_back(picture + ": the picture of " + what + " is missing");
    for (const auto& [name, figure] : figures) {
        const auto data =
            c.figure("spine", name, name + ".atlas", {figure.animations.begin(), figure.animations.end()},
                     "the figure of " + figure.what);
        if (figure.spikes) {
            c.lasts(data, "action1", standard.spikesRise, "the spikes' rise");
            c.lasts(data, "action2", standard.spikesLower, "the spikes' fall");
        }
    }
}

} // namespace

std::vector<std::string> checkPlayedAssets() {
    const rules::Timing standard;
    Checker c;
    checkFigures(c, standard);
    checkEffects(c, standard);
    checkIntro(c, standard);
    int levels = 0;
    forEachTableRow(mapInfoSchema().file, TableHeader::Skip, [&](const CVSRow&) { ++levels; });
    checkObjects(c, levels, standard);
    return c.lines;
}
