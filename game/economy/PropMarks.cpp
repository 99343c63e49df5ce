/*
 * Works out what a tap on a prop or a closing panel adds to the stock and coins, as a MarkChange
 * that the caller must apply; nothing is stored here.
 */
#include "game/economy/PropMarks.h"

#include "game/data/EconomyTables.h"

namespace economy {

int propPrice(const _ItemInfo* item) {
    return item ? item->price : 0;
}

MarkChange tapProp(bool marked, bool heldAtOpen, int stock, int coins, int price) {
    if (marked) {
        MarkChange back = handBack(heldAtOpen, price);
        back.kind = MarkChange::Unmark;
        return back;
    }
    if (stock > 0)
        return {MarkChange::FromStock, -1, 0};
    // Stock goes first, so coins are spent only when it is empty. Coins equal to the price are
    // enough.
    if (coins >= price)
        return {MarkChange::Bought, 0, -price};
    return {};
}

MarkChange handBack(bool heldAtOpen, int price) {
    return heldAtOpen ? MarkChange{MarkChange::Unmark, 1, 0} : MarkChange{MarkChange::Unmark, 0, price};
}

} // namespace economy
