#pragma once

// One game action's stored writes as one commit. A purchase takes the coins and gives the goods,
// a win gives its stars and its reward: killed half-way, the game must keep all of it or none.
// The store's setters write and flush as ever; while a transaction is open their flushes wait,
// and the outermost transaction flushes once when it ends, so the store commits every write of
// the action together.
class StoreTransaction {
public:
    StoreTransaction();
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // The setters' flush: at once outside a transaction, at the end of the outermost one inside.
    static void flush();
    // Whether an action's transaction is open.
    static bool open() { return depth_ > 0; }

private:
    static int depth_;
};
