// The role overlay: buying, choosing, roles not available, and what survives a restart.

#include "game/screens/ConfirmLayer.h"
#include "game/screens/GameRoleLayer.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// Roles are bought and chosen by pressing panel buttons in the overlay, then checked on both
// sides: the store's coins and states, and the overlay's own dump. open() must come first, since
// touch() uses its panels and role() its dump section. In the store a role's state is 0 when
// owned, 1 when for sale and 2 when not yet available. A role's position in the overlay is also
// used as its id.
class Roles : public ScreenTest {
protected:
    GameRoleLayer* open() {
        roles = addOverlay(GameRoleLayer::create());
        roles->showLayer(1);
        harness->frames(20);
        return roles;
    }
    void touch(int position) { press(roles->getPanels()[static_cast<std::size_t>(position)], "buttonOk"); }
    // Answers the question a dear purchase asks first.
    void answer(const char* button) {
        std::string error;
        // A failed ASSERT here leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(harness->tap(button, error)) << error;
        harness->frames(1);
    }
    nlohmann::json role(int position) {
        return overlay()["GameRoleLayer"]["roles"][static_cast<std::size_t>(position)];
    }
    GameRoleLayer* roles = nullptr;
};

} // namespace

TEST_F(Roles, BuyingWithExactlyThePriceOwnsTheRoleAndTouchingItAgainChoosesIt) {
    const int price = store->getShopRoleInfoById(1)->price;
    store->setPlayerMoney(price);
    open();
    EXPECT_EQ(role(1)["price"], std::to_string(price));
    // The steps below need the question to appear: at a price that is not above kAskAbove there
    // would be no confirmClose to tap.
    ASSERT_GT(price, ConfirmLayer::kAskAbove);
    touch(1);
    EXPECT_EQ(store->getPlayerMoney(), price) << "asked first";
    EXPECT_EQ(store->getShopRoleState(1), 1);
    answer("confirmClose");
    EXPECT_EQ(store->getPlayerMoney(), price) << "cancelled";
    touch(1);
    answer("confirmYes");
    EXPECT_EQ(store->getPlayerMoney(), 0);
    EXPECT_NE(roles->getChildByName("purchaseEffect"), nullptr) << "the purchase shows itself";
    EXPECT_EQ(store->getShopRoleState(1), 0);
    EXPECT_EQ(store->getPlayerNowRoleID(), 0) << "bought, not yet chosen";
    EXPECT_FALSE(role(1)["inPlay"].get<bool>());
    // chuzhanOff marks a role that is owned but not chosen: role 1 now, and role 0 once role 1
    // takes its place.
    EXPECT_TRUE(shown(roles->getPanels()[1], "buttonOk/chuzhanOff"));
    EXPECT_TRUE(store->getCityLayerUpdate());
    touch(1);
    EXPECT_EQ(store->getPlayerNowRoleID(), 1);
    EXPECT_TRUE(role(1)["chosen"].get<bool>());
    EXPECT_TRUE(role(1)["inPlay"].get<bool>());
    EXPECT_FALSE(role(0)["chosen"].get<bool>());
    EXPECT_TRUE(shown(roles->getPanels()[0], "buttonOk/chuzhanOff"));
}

TEST_F(Roles, TouchingTheChosenRoleKeepsItChosen) {
    open();
    // Role 0 is already the chosen one on a new save, so this touch must not switch it off.
    touch(0);
    EXPECT_EQ(store->getPlayerNowRoleID(), 0);
    EXPECT_TRUE(role(0)["chosen"].get<bool>());
}

TEST_F(Roles, TooFewCoinsBuyNothing) {
    // One coin under the price, and no answer() follows the touch: the coins and the state must
    // stay as they were.
    store->setPlayerMoney(store->getShopRoleInfoById(1)->price - 1);
    open();
    touch(1);
    EXPECT_EQ(store->getShopRoleState(1), 1);
    EXPECT_EQ(store->getPlayerMoney(), store->getShopRoleInfoById(1)->price - 1);
}

TEST_F(Roles, ARoleNotYetAvailableHasNoButtonHoweverRichThePlayer) {
    store->setPlayerMoney(100000);
    open();
    EXPECT_EQ(role(2)["state"], 2);
    EXPECT_FALSE(role(2)["button"].get<bool>());
    EXPECT_TRUE(role(2)["comingSoon"].get<bool>());
    // There is no buttonOk to press here, and press() fails on a null widget, so the panel itself
    // is pressed.
    press(roles->getPanels()[2]);
    EXPECT_EQ(store->getShopRoleState(2), 2);
    EXPECT_EQ(store->getPlayerMoney(), 100000);
}

TEST_F(Roles, ARoleForSaleInAnotherCurrencyStaysForSale) {
    // Type 1 is the coin price, so with type 2 even 100000 coins must not buy the role.
    store->getShopRoleInfoById(1)->priceType = 2;
    store->setPlayerMoney(100000);
    open();
    touch(1);
    EXPECT_EQ(store->getShopRoleState(1), 1);
    EXPECT_EQ(store->getPlayerMoney(), 100000);
}

TEST_F(Roles, BoughtAndChosenRolesSurviveARestart) {
    store->setPlayerMoney(store->getShopRoleInfoById(1)->price);
    open();
    touch(1);
    answer("confirmYes");
    // The role is owned by now, so this touch chooses it and no question needs answering.
    touch(1);
    startRun();
    EXPECT_EQ(store->getShopRoleState(1), 0);
    EXPECT_EQ(store->getPlayerNowRoleID(), 1);
    // The overlay from before the restart belonged to the stopped game, so roles must be set again
    // before it is used.
    open();
    EXPECT_TRUE(role(1)["chosen"].get<bool>());
}
