#pragma once

struct _ItemInfo;

// The level-start panel's props: a prop is marked for the next level from the player's own stock,
// else bought with coins at its price; unmarked (or still marked when the panel closes) it is
// handed back the way it came. The panel writes each change in one commit and draws it.
namespace economy {

// A prop's price in coins outside a level (0 for a row the item table lacks).
int propPrice(const _ItemInfo* item);

struct MarkChange {
    enum Kind { Unmark, FromStock, Bought, Nothing } kind = Nothing;
    int items = 0; // added to the prop's count
    int coins = 0; // added to the coins
    bool operator==(const MarkChange&) const = default;
};

// A tap on a prop's slot. `heldAtOpen`: the player had the prop when the panel opened, so a mark
// takes it from (and gives it back to) the stock, not the coins.
MarkChange tapProp(bool marked, bool heldAtOpen, int stock, int coins, int price);
// What a prop still marked gives back when the panel closes without a start.
MarkChange handBack(bool heldAtOpen, int price);

} // namespace economy
