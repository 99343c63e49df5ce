#pragma once
// The objects of one kind, as indexes into a state's `objects`. The lists never change once a
// level is loaded, so they stand in the level's shape, which every copy of a state shares; a state
// holds only where its lists are, and copying it copies no list.
#include <cstddef>
#include <vector>

namespace rules {

class ObjectList {
public:
    ObjectList() = default;
    // `list` must live as long as the state that holds this: it is a list of the state's shape.
    explicit ObjectList(const std::vector<int>& list) : list_(&list) {}

    operator const std::vector<int>&() const { return list_ ? *list_ : kNone; }
    const std::vector<int>& list() const { return *this; }
    std::vector<int>::const_iterator begin() const { return list().begin(); }
    std::vector<int>::const_iterator end() const { return list().end(); }
    std::size_t size() const { return list().size(); }
    bool empty() const { return list().empty(); }
    int operator[](std::size_t i) const { return list()[i]; }

private:
    static inline const std::vector<int> kNone;
    const std::vector<int>* list_ = nullptr;
};

} // namespace rules
