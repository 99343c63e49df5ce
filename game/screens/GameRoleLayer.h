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
    enum RoleState { kOwned = 0, kForSale = 1, kNotAvailable = 2 };

    static engine::Scene* createScene();
    static GameRoleLayer* create();

    // Builds the overlay scrolled to `percent` (0 keeps the start of the row).
    void showLayer(int percent);
    void updateScrollView();
    void buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void shopButtonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    const std::vector<_ShopRoleInfo*>& getListedRoles() const { return roles_; }
    const std::vector<engine::ui::Widget*>& getPanels() const { return panels_; }

private:
    // Empties the list as the overlay goes (ShopLayout::removeSoon removes it).
    void _RemoveFromParent(float dt);

    ShopLayout layout_;
    std::vector<_ShopRoleInfo*> roles_;
    std::vector<engine::ui::Widget*> panels_;
};
