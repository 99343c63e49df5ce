/*
 * Describes the overlays shown over the running scene as JSON, one entry for each overlay class,
 * and lets a script wait for a given kind of balance overlay. shownLayers() finds the overlays by
 * class on each call, so no layer pointer is kept between frames. The describing functions read
 * widgets by their path in the layout; a missing widget mostly reads as not shown or as an empty
 * text, so a layout without some part still gives a full entry.
 */
#include "apps/harness/OverlayScript.h"

#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "engine/runtime/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"
#include "game/report/LevelProgress.h"
#include "game/screens/GameBalanceLayer.h"
#include "game/screens/GameRoleLayer.h"
#include "game/screens/GameShopLayer.h"
#include "game/screens/SettingsLayer.h"

namespace {

// Collects the layers in draw order, so the last one in the result is the topmost. Empty when no
// scene runs.
template <class T> std::vector<T*> shownLayers() {
    std::vector<T*> found;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        scene->forEachInDrawOrder([&](engine::Node* node) {
            if (auto* layer = dynamic_cast<T*>(node); layer && layer->isShown())
                found.push_back(layer);
        });
    return found;
}

// "parent/name" of every button shown under `root`, in draw order.
nlohmann::json shownButtons(engine::Node* root) {
    nlohmann::json names = nlohmann::json::array();
    if (!root)
        return names;
    root->forEachInDrawOrder([&](engine::Node* node) {
        // The parent's name tells apart buttons that share a name in different panels; a button
        // without a parent is listed by its bare name with no slash.
        if (dynamic_cast<engine::ui::Button*>(node) && node->isShown())
            names.push_back((node->getParent() ? node->getParent()->getName() + "/" : "") + node->getName());
    });
    return names;
}

// The lookup is quiet because a missing widget is an ordinary answer here; a logged line would end
// up in the log of the dump being made.
bool shown(engine::Node* root, const std::string& path) {
    engine::Node* w = root ? engine::ui::findWidgetByPath(root, path, engine::ui::LookupLog::Quiet) : nullptr;
    return w && w->isShown();
}

// Empty for a null root, a path that leads nowhere and a widget that is not an AtlasLabel.
std::string labelText(engine::Node* root, const std::string& path) {
    auto* w = root ? engine::ui::findWidgetByPath(root, path, engine::ui::LookupLog::Quiet) : nullptr;
    auto* label = dynamic_cast<engine::ui::AtlasLabel*>(w);
    return label ? label->getString() : "";
}

nlohmann::json balanceJson(GameBalanceLayer* b) {
    engine::ui::Widget* root = b->getRoot();
    nlohmann::json panels = nlohmann::json::array();
    // Paths whose visibility tells which parts of the overlay are up. Renaming a widget in the
    // layout makes its path read as not shown without any error, so the two must be kept in step.
    for (const char* path :
         {"tongyong1/title/imgGuanka", "tongyong1/title/imgZanting", "tongyong1/title/imgPlayer",
          "tongyong1/kaishi", "tongyong1/zanting", "tongyong1/jiesuan", "tongyong1/jilu",
          "tongyong1/jiesuan/again/reword", "tongyong1/jilu/xinxi_wu", "win", "loser", "tongyong2", "chilun"})
        if (shown(root, path)) {
            const std::string p = path;
            // Keeps the last part of the path: "tongyong1/title/imgGuanka" becomes "imgGuanka".
            // For "win" rfind returns npos, and npos + 1 wraps to 0, so the whole name is kept.
            panels.push_back(p.substr(p.rfind('/') + 1));
        }
    nlohmann::json marked = nlohmann::json::array();
    // Three booleans, for item1 to item3 in that order, so a marked second item alone gives false,
    // true, false.
    for (int n = 1; n <= 3; ++n)
        marked.push_back(shown(root, "tongyong1/kaishi/item" + std::to_string(n) + "/biaoji"));
    nlohmann::json records = nlohmann::json::array();
    for (int i = 1; i <= 5; ++i) {
        const std::string row = "tongyong1/jilu/shuzi_" + std::to_string(i);
        // Hidden rows are skipped, not listed as blanks, so a position in the records need not
        // match the row's number.
        if (!shown(root, row))
            continue;
        int rowStars = 0;
        // Counts the stars shown in the row, 0 to 3. A row with two stars shown and the time "35"
        // becomes [2, "35"].
        for (int s = 1; s <= 3; ++s)
            rowStars += shown(root, row + "/pingxing_" + std::to_string(s)) ? 1 : 0;
        auto* seconds = dynamic_cast<engine::ui::Text*>(
            engine::ui::findWidgetByPath(root, row + "/haoshi", engine::ui::LookupLog::Quiet));
        // A row can be shown with no time in it; it holds no record and is left out.
        if (seconds && !seconds->getString().empty())
            records.push_back({rowStars, seconds->getString()});
    }
    // The title is read only while its image is shown, so a text left in a hidden label is not
    // reported. In the same way shareHint is -1 unless the hint is shown.
    return {{"kind", b->currentKind},
            {"panels", panels},
            {"buttons", shownButtons(root)},
            {"title", shown(root, "tongyong1/title/imgGuanka")
                          ? labelText(root, "tongyong1/title/imgGuanka/num")
                          : ""},
            {"paused", b->paused},
            {"marked", marked},
            {"starsShown", revealedStars(*b)},
            {"coinReward", b->coinReward},
            {"tiliReward", b->tiliReward},
            {"shareHint", b->shareHintShown ? b->shareHint : -1},
            {"records", records},
            {"facts", b->factsText}};
}

// Shared by the shop and the role overlay: goes through the layer's panels, lets the caller
// describe each one and adds the button and price that both have.
template <class Layer>
nlohmann::json panelsJson(Layer* layer, const std::function<nlohmann::json(std::size_t)>& row) {
    nlohmann::json out = nlohmann::json::array();
    for (std::size_t i = 0; i < layer->getPanels().size(); ++i) {
        engine::ui::Widget* panel = layer->getPanels()[i];
        // Hidden panels are left out, but i still counts them, so it stays the index into the
        // layer's own lists. With panel 0 hidden, the first entry comes from row(1).
        if (!panel->isVisible())
            continue;
        // The callback has to return a JSON object, as two more keys are added to it.
        nlohmann::json entry = row(i);
        entry["button"] = shown(panel, "buttonOk");
        entry["price"] = shown(panel, "buttonOk/money") ? labelText(panel, "buttonOk/money") : "";
        out.push_back(entry);
    }
    return out;
}

// Relies on the listed rows standing in the same order as the panels, since one index is used for
// both.
nlohmann::json shopJson(GameShopLayer* shop) {
    return {{"articles", panelsJson(shop,
                                    [shop](std::size_t i) {
                                        const _ShopItemInfo* row = shop->getListedRows()[i];
                                        return nlohmann::json{{"item", row->itemId}, {"quantity", row->num}};
                                    })},
            {"scrollPercent",
             shop->getScrollView() ? shop->getScrollView()->getScrollPercentHorizontal() : 0.0f}};
}

// The holder being shown is not enough: it must also have a child, so an empty holder does not
// count.
bool comingSoon(engine::ui::Widget* panel) {
    engine::Node* holder = engine::ui::getChildWidget(panel, "weikaiqi", engine::ui::LookupLog::Quiet);
    return holder && holder->getChildrenCount() > 0 && holder->isShown();
}

// Panels and listed roles are matched by index, as in the shop. The state comes from the
// InfoVector store, while the other flags come from the widgets, so a dump can show the two
// disagreeing.
nlohmann::json roleJson(GameRoleLayer* roles) {
    return {{"roles", panelsJson(roles, [roles](std::size_t i) {
                 engine::ui::Widget* panel = roles->getPanels()[i];
                 return nlohmann::json{
                     {"id", roles->getListedRoles()[i]->id},
                     {"state", InfoVector::getInstance()->getShopRoleState(roles->getListedRoles()[i]->id)},
                     {"chosen", shown(panel, "xuanzhong")},
                     {"inPlay", shown(panel, "buttonOk/chuzhanOn")},
                     {"comingSoon", comingSoon(panel)}};
             })}};
}

nlohmann::json settingsJson(SettingsLayer* settings) {
    // Null means that the slider was not found, which keeps it apart from a slider standing at 0.
    auto percent = [settings](const char* row) -> nlohmann::json {
        engine::ui::Widget* root = settings->getRoot();
        auto* slider = root ? engine::ui::findPathAs<engine::ui::Slider>(
                                  root, std::string("tongyong1/zanting/") + row + "/derNum")
                            : nullptr;
        return slider ? nlohmann::json(slider->getPercent()) : nlohmann::json(nullptr);
    };
    const engine::ui::Button* soundSwitch = settings->getSoundSwitch();
    return {{"soundSwitch", soundSwitch ? soundSwitch->getTitleText() : ""},
            {"music", percent("music")},
            {"effects", percent("sound")}};
}

} // namespace

// With two shown layers of one class the later one overwrites the earlier, so the topmost is
// described. Null when no overlay is shown.
nlohmann::json overlaySection(Harness&) {
    nlohmann::json out = nlohmann::json::object();
    for (GameBalanceLayer* b : shownLayers<GameBalanceLayer>())
        out["GameBalanceLayer"] = balanceJson(b);
    for (GameShopLayer* s : shownLayers<GameShopLayer>())
        out["GameShopLayer"] = shopJson(s);
    for (GameRoleLayer* r : shownLayers<GameRoleLayer>())
        out["GameRoleLayer"] = roleJson(r);
    for (SettingsLayer* settings : shownLayers<SettingsLayer>())
        out["SettingsLayer"] = settingsJson(settings);
    return out.empty() ? nlohmann::json(nullptr) : out;
}

void installOverlayScript(Harness& harness) {
    harness.addDumpSection("overlay", overlaySection);
    registerUntilCondition("balance",
                           [](Harness&, const std::vector<std::string>& w) -> std::function<bool()> {
                               // Here w holds only the condition's own words, so KIND is w[0]; in
                               // a script command w[0] is the command's name.
                               if (w.size() != 1)
                                   throw ScriptError{"usage: until balance KIND [max SECONDS]"};
                               const int kind = scriptInt(w[0], "KIND");
                               // The number is parsed once, so a bad KIND fails before any
                               // waiting. It is captured by value because the returned function
                               // outlives this call, and the layers are looked up again on each
                               // test because they come and go while frames run.
                               return [kind] {
                                   for (GameBalanceLayer* b : shownLayers<GameBalanceLayer>())
                                       if (b->currentKind == kind)
                                           return true;
                                   return false;
                               };
                           });
}
