#pragma once
// Callbacks to tell when something changes, each kept under the number it was given, by which its
// watcher stops watching.
#include <functional>
#include <map>
#include <utility>

class Watchers {
public:
    int add(std::function<void()> watcher) {
        list_[next_] = std::move(watcher);
        return next_++;
    }
    void remove(int id) { list_.erase(id); }
    // Tells every watcher. From a copy: a watcher may stop watching (its panel closes) while it is told.
    void tell() {
        const auto watchers = list_;
        for (const auto& [id, watcher] : watchers)
            if (list_.count(id))
                watcher();
    }

private:
    std::map<int, std::function<void()>> list_;
    int next_ = 0;
};
