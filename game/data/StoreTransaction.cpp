/*
 * Counts nested transactions in one shared depth, so that only the outermost end reaches the
 * store's flush.
 */
#include "game/data/StoreTransaction.h"

#include "engine/platform/KeyValueStore.h"

int StoreTransaction::depth_ = 0;

StoreTransaction::StoreTransaction() {
    ++depth_;
}

StoreTransaction::~StoreTransaction() {
    // The count must drop first: flush() does nothing while it is above 0.
    if (--depth_ == 0)
        flush();
}

void StoreTransaction::flush() {
    if (depth_ == 0)
        engine::KeyValueStore::getInstance()->flush();
}
