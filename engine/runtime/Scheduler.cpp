#include "engine/runtime/Scheduler.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

bool waits(const Node* target) {
    return target && target->isPaused();
}

} // namespace

void Scheduler::scheduleUpdate(Node* target, int priority, Callback callback) {
    for (UpdateEntry& e : updates_)
        if (!e.removed && e.target == target)
            return;
    // Stable insertion by priority keeps equal priorities in order of scheduling.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    if (updating_)
        at = updates_.end(); // never disturb the running loop; re-sorted by sweep()
    updates_.insert(at, UpdateEntry{target, priority, std::move(callback)});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& e : updates_)
        if (e.target == target)
            e.removed = true;
    sweep();
}

void Scheduler::schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    for (Timer& t : timers_)
        if (!t.removed && t.target == target && t.key == key) {
            t.interval = interval;
            return;
        }
    timers_.push_back(Timer{target, key, std::move(callback), interval, delay, repeat});
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (Timer& t : timers_)
        if (t.target == target && t.key == key)
            t.removed = true;
    sweep();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.removed && t.target == target && t.key == key; });
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (UpdateEntry& e : updates_)
        if (e.target == target)
            e.removed = true;
    for (Timer& t : timers_)
        if (t.target == target)
            t.removed = true;
    sweep();
}

void Scheduler::unscheduleAll() {
    for (UpdateEntry& e : updates_)
        e.removed = true;
    for (Timer& t : timers_)
        t.removed = true;
    sweep();
}

void Scheduler::update(float dt) {
    updating_ = true;
    const std::size_t updateCount = updates_.size();
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        // Copy the callback: it may unschedule itself, which must not destroy it mid-call.
        if (updates_[i].removed || waits(updates_[i].target))
            continue;
        Callback callback = updates_[i].callback;
        callback(dt);
    }
    for (std::size_t i = 0; i < timerCount; ++i)
        if (!timers_[i].removed && !waits(timers_[i].target))
            tick(i, dt);
    updating_ = false;
    sweep();
}

void Scheduler::tick(std::size_t index, float dt) {
    // Callbacks may schedule more timers and so move the list: the timer is reached by its index,
    // which stays valid because entries are only appended or marked while the scheduler runs.
    auto timer = [this, index]() -> Timer& { return timers_[index]; };
    const auto fire = [&] {
        Timer& t = timer();
        ++t.timesFired;
        if (t.repeat != kRepeatForever && t.timesFired > t.repeat)
            t.removed = true;
        const auto since = static_cast<float>(t.sinceFired);
        t.sinceFired = 0;
        Callback callback = t.callback;
        callback(since);
    };
    timer().elapsed += dt;
    timer().sinceFired += dt;
    if (!timer().delayDone && timer().delay > 0) {
        if (timer().elapsed < timer().delay - kTimeEpsilon)
            return;
        timer().delayDone = true;
        timer().elapsed -= timer().delay;
        fire();
        return;
    }
    timer().delayDone = true;
    if (timer().interval <= 0) {
        timer().elapsed = 0;
        fire();
        return;
    }
    // A long frame may cover several intervals: fire once for each.
    while (!timer().removed && timer().elapsed >= timer().interval - kTimeEpsilon) {
        timer().elapsed -= timer().interval;
        fire();
    }
}

void Scheduler::sweep() {
    if (updating_)
        return;
    std::vector<UpdateEntry> keptUpdates;
    for (UpdateEntry& e : updates_)
        if (!e.removed)
            keptUpdates.push_back(std::move(e));
    std::stable_sort(keptUpdates.begin(), keptUpdates.end(),
                     [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    std::vector<Timer> keptTimers;
    for (Timer& t : timers_)
        if (!t.removed)
            keptTimers.push_back(std::move(t));
    // Destroy dropped callbacks only after the lists are consistent again.
    std::vector<UpdateEntry> oldUpdates;
    std::vector<Timer> oldTimers;
    oldUpdates.swap(updates_);
    oldTimers.swap(timers_);
    updates_ = std::move(keptUpdates);
    timers_ = std::move(keptTimers);
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queued_.push_back(std::move(fn));
}

void Scheduler::runFunctionsQueued() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        batch.swap(queued_);
    }
    for (auto& fn : batch)
        fn();
}

} // namespace engine
