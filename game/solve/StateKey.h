#pragma once
// What the search compares states by: everything that decides the rest of a play, and nothing that
// only counts or shows it (the frame number, the level clock, the moves used so far and the stars
// they earn, the undo's snapshots). Two states with the same key play on alike, move for move.
//
// Keys are 128-bit digests: two different states share one with a chance of about n² / 2^129 for n
// states, far below one in a billion billion for the largest search here.
#include "game/rules/LevelState.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace solve {

struct Key {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        return static_cast<std::size_t>(k.a ^ (k.b * 0x9e3779b97f4a7c15ull));
    }
};

// A table from keys to small values, kept in one flat array (open addressing, probed in turn): the
// searches keep millions of keys, and one allocation per key was a good part of their time.
template <typename Value> class KeyTable {
public:
    Value* find(const Key& key) {
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask()) {
            Slot& slot = slots_[i];
            if (!slot.used)
                return nullptr;
            if (slot.key == key)
                return &slot.value;
        }
    }
    const Value* find(const Key& key) const { return const_cast<KeyTable*>(this)->find(key); }
    std::size_t count(const Key& key) const { return find(key) ? 1 : 0; }
    // The value filed under `key`, and whether it is new (else the one filed before, unchanged).
    std::pair<Value*, bool> emplace(const Key& key, const Value& value) {
        if (2 * (size_ + 1) > slots_.size())
            grow();
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask()) {
            Slot& slot = slots_[i];
            if (!slot.used) {
                slot = Slot{key, value, true};
                ++size_;
                return {&slot.value, true};
            }
            if (slot.key == key)
                return {&slot.value, false};
        }
    }
    std::size_t size() const { return size_; }

private:
    struct Slot {
        Key key;
        Value value{};
        bool used = false;
    };
    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t slotOf(const Key& key) const { return static_cast<std::size_t>(key.a) & mask(); }
    void grow() {
        std::vector<Slot> old(slots_.empty() ? 64 : 2 * slots_.size());
        old.swap(slots_);
        size_ = 0;
        for (const Slot& slot : old)
            if (slot.used)
                emplace(slot.key, slot.value);
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

// The whole state, as the search tells states apart.
Key stateKey(const rules::LevelState& state);

// The whole state but the hero's cell, position and figure: states that differ only in where the
// hero stands have the same grid key.
Key gridKey(const rules::LevelState& state);

// Where the play stands between moves: the cells, the hero's cell, the objects, the pick-up and the
// cages left (not the hero's figure, nor the guards, the spikes or the timers).
Key placeKey(const rules::LevelState& state);

// What the grid shows: the cells, the hero and the objects (where they are, what is used up), the
// pick-up and the cages left. Two optimal lines are the same set of moves when every move of one
// leaves the grid as the same move of the other does.
std::uint64_t boardKey(const rules::LevelState& state);

} // namespace solve
