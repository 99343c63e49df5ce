#pragma once

#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame updates and timers. A paused node's entries wait (Node::pause); a null target never
// pauses. Entries added while the scheduler runs start in the next frame.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max() - 1;

    // One per-frame update per target; lower priority runs first, equal ones in order of scheduling.
    void scheduleUpdate(Node* target, int priority, Callback callback);
    void unscheduleUpdate(Node* target);
    // Calls back every `interval` seconds (every frame for 0), first after `delay` if that is
    // positive, `repeat` + 1 times in all. Scheduling the same key again replaces its interval.
    void schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();

    // One frame: the per-frame updates, then the timers.
    void update(float dt);

    // For other threads: runs fn on the main thread, in the director's frame.
    void performFunctionInMainThread(std::function<void()> fn);
    void runFunctionsQueued();

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        Callback callback;
        bool removed = false;
    };
    struct Timer {
        Node* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        unsigned repeat;
        double elapsed = 0;
        double sinceFired = 0; // what the callback is told: time since it last ran
        unsigned timesFired = 0;
        bool delayDone = false;
        bool removed = false;
    };
    void tick(std::size_t index, float dt);
    void sweep();

    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    bool updating_ = false;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queued_;
};

} // namespace engine
