#pragma once

#include "engine/scene/Node.h"
#include "game/screens/ShopLayout.h"

#include <vector>

struct _ShopRoleInfo;

// The role overlay: every role of the role table in a scrolling row. An owned role can be chosen
// to go into levels, a role for sale bought with coins, and a role not yet available shows a
// "coming soon" picture and no button. Shares its layout with the item shop.
class GameRoleLayer : public engine::Layer {
public:
    // A new scene holding a new role overlay.
    static engine::Scene* createScene();
    // A new role overlay, empty until showLayer fills it.
    static GameRoleLayer* create();

    // Builds the overlay scrolled to `percent` (0 keeps the start of the row).
    void showLayer(int percent);
    // Fills every role's panel by its state (chosen or not, its price, or "coming soon") and the
    // coin and star counters.
    void updateScrollView();
    // A role's button: an owned role becomes the hero of every level, a role for sale is bought
    // with coins when they reach.
    void buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // The close button: the overlay goes 0.1 s later.
    void shopButtonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // The roles listed, in row order, and the panel of each.
    const std::vector<_ShopRoleInfo*>& getListedRoles() const { return roles_; }
    const std::vector<engine::ui::Widget*>& getPanels() const { return panels_; }

private:
    // Empties the list as the overlay goes (ShopLayout::removeSoon removes it).
    void _RemoveFromParent(float dt);

    ShopLayout layout_;
    std::vector<_ShopRoleInfo*> roles_;
    std::vector<engine::ui::Widget*> panels_;
};
