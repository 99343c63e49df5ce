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

namespace {

bool before(int priority, std::uint64_t order, int otherPriority, std::uint64_t otherOrder) {
    return priority != otherPriority ? priority < otherPriority : order < otherOrder;
}

} // namespace

void Scheduler::scheduleUpdate(Node* target, int priority) {
    TargetEntries& mine = byTarget_[target];
    if (mine.update)
        return;
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->order = ++scheduledUpdates_;
    UpdateEntry* added = entry.get();
    mine.update = added;
    if (updating_ || updatesInOrder_ != updates_.size()) {
        // Never disturb the running loop: filed by priority when the frame's step ends.
        updates_.push_back(std::move(entry));
        awake_.reserve(updates_.capacity());
        dirty_ = true;
        return;
    }
    // Stable insertion by priority keeps equal priorities in order of scheduling.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates_.insert(at, std::move(entry));
    updatesInOrder_ = updates_.size();
    awake_.reserve(updates_.capacity());
    added->filed = true;
    awake_.insert(awake_.begin() + static_cast<std::ptrdiff_t>(awakePlace(*added)), added);
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end() || !found->second.update)
        return;
    UpdateEntry* entry = found->second.update;
    found->second.update = nullptr;
    if (found->second.timers.empty())
        byTarget_.erase(found);
    remove(*entry);
}

std::size_t Scheduler::awakePlace(const UpdateEntry& entry) const {
    auto at = std::lower_bound(awake_.begin(), awake_.end(), &entry,
                               [](const UpdateEntry* a, const UpdateEntry* b) {
                                   return before(a->priority, a->order, b->priority, b->order);
                               });
    return static_cast<std::size_t>(at - awake_.begin());
}

void Scheduler::setUpdateIdle(Node* target, bool idle) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end() || !found->second.update)
        return;
    UpdateEntry& entry = *found->second.update;
    if (entry.asleep && !entry.removed)
        endSleep(entry, lastSkipped(entry));
    if (entry.idle == idle || entry.removed)
        return;
    entry.idle = idle;
    if (!entry.filed) // scheduled during this frame: listed when the frame's step ends
        return;
    if (idle)
        leaveAwake(entry);
    else
        joinAwake(entry);
}

void Scheduler::leaveAwake(UpdateEntry& entry) {
    const std::size_t place = awakePlace(entry);
    awake_.erase(awake_.begin() + static_cast<std::ptrdiff_t>(place));
    if (place < nextAwake_)
        --nextAwake_;
}

void Scheduler::joinAwake(UpdateEntry& entry) {
    // One woken behind the loop waits for the next frame; so does the one being called (set idle
    // and woken again by its own update), which is where the loop stands after it.
    const std::size_t place = awakePlace(entry);
    awake_.insert(awake_.begin() + static_cast<std::ptrdiff_t>(place), &entry);
    if (place < nextAwake_ || &entry == calling_)
        ++nextAwake_;
}

std::uint64_t Scheduler::lastSkipped(const UpdateEntry& entry) const {
    // Every frame before this one, and this one too unless the frame's updates are under way and
    // have not reached the entry's place yet.
    const bool ahead =
        updating_ && calling_ && before(calling_->priority, calling_->order, entry.priority, entry.order);
    return frame_ - (ahead ? 1 : 0);
}

bool Scheduler::sleepUpdate(Node* target, unsigned frames) {
    UpdateEntry* entry = calling_;
    if (!entry || entry->target != target || entry->removed || entry->idle || frames == 0)
        return false; // only from the target's own update
    entry->asleep = true;
    entry->idle = true;
    entry->wakeFrame = frame_ + frames + 1;
    entry->skippedThrough = entry->takenThrough = frame_;
    leaveAwake(*entry);
    if (sleepers_.empty() || entry->wakeFrame < nextWake_)
        nextWake_ = entry->wakeFrame;
    sleepDt_ = frameDt_; // every sleeper fell asleep in a frame of this time (see wakeSleepers)
    sleepers_.push_back(entry);
    return true;
}

void Scheduler::endSleep(UpdateEntry& entry, std::uint64_t skippedThrough) {
    entry.skippedThrough = skippedThrough;
    entry.asleep = false;
    sleepers_.erase(std::find(sleepers_.begin(), sleepers_.end(), &entry));
}

void Scheduler::wakeUpdate(Node* target) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end() || !found->second.update || !found->second.update->asleep)
        return;
    UpdateEntry& entry = *found->second.update;
    if (entry.removed)
        return;
    endSleep(entry, lastSkipped(entry));
    entry.idle = false;
    joinAwake(entry);
}

unsigned Scheduler::takeSkippedUpdates(const Node* target, bool& asleep) {
    asleep = false;
    auto found = byTarget_.find(target);
    if (found == byTarget_.end() || !found->second.update)
        return 0;
    UpdateEntry& entry = *found->second.update;
    if (entry.asleep && !entry.removed) {
        asleep = true;
        entry.skippedThrough = lastSkipped(entry);
    }
    const auto skipped = static_cast<unsigned>(entry.skippedThrough - entry.takenThrough);
    entry.takenThrough = entry.skippedThrough;
    return skipped;
}

void Scheduler::wakeSleepers(float dt) {
    // Before the frame's updates: a woken one is called in this frame at its place. A frame of
    // another time wakes every sleeper, so that the frames a sleep skips all had the same time.
    const bool all = dt != sleepDt_;
    nextWake_ = std::numeric_limits<std::uint64_t>::max();
    for (std::size_t i = 0; i < sleepers_.size();) {
        UpdateEntry& entry = *sleepers_[i];
        if (!entry.removed && (all || entry.wakeFrame <= frame_)) {
            endSleep(entry, frame_ - 1); // takes it out of sleepers_; called in this frame
            entry.idle = false;
            joinAwake(entry);
            continue;
        }
        nextWake_ = std::min(nextWake_, entry.wakeFrame);
        ++i;
    }
}

void Scheduler::schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    TargetEntries& mine = byTarget_[target];
    for (Timer* t : mine.timers)
        if (t->key == key) {
            t->interval = interval;
            return;
        }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->callback = std::move(callback);
    timer->key = key;
    timer->interval = interval;
    timer->delay = delay;
    timer->repeat = repeat;
    mine.timers.push_back(timer.get());
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end())
        return;
    for (Timer* t : found->second.timers)
        if (t->key == key) {
            forgetTimer(*t);
            remove(*t);
            return;
        }
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    auto found = byTarget_.find(target);
    return found != byTarget_.end() && std::any_of(found->second.timers.begin(), found->second.timers.end(),
                                                   [&](const Timer* t) { return t->key == key; });
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) {
        forgetLateUpdates(target);
        return;
    }
    // Taken out first: freeing a callback may run a destructor that schedules or unschedules.
    TargetEntries mine = std::move(found->second);
    byTarget_.erase(found);
    forgetLateUpdates(target);
    if (mine.update)
        remove(*mine.update);
    for (Timer* t : mine.timers)
        remove(*t);
}

void Scheduler::unscheduleAll() {
    byTarget_.clear();
    std::fill(late_.begin(), late_.end(), nullptr); // the list may be being run
    // By index: a freed callback may schedule more.
    for (std::size_t i = 0; i < updates_.size(); ++i)
        remove(*updates_[i]);
    for (std::size_t i = 0; i < timers_.size(); ++i)
        remove(*timers_[i]);
    if (!updating_)
        compact();
}

void Scheduler::forgetTimer(Timer& timer) {
    auto found = byTarget_.find(timer.target);
    if (found == byTarget_.end())
        return;
    std::vector<Timer*>& timers = found->second.timers;
    timers.erase(std::remove(timers.begin(), timers.end(), &timer), timers.end());
    if (timers.empty() && !found->second.update)
        byTarget_.erase(found);
}

void Scheduler::remove(UpdateEntry& entry) {
    if (entry.removed)
        return;
    entry.removed = true;
    dirty_ = true;
}

void Scheduler::remove(Timer& timer) {
    if (timer.removed)
        return;
    timer.removed = true;
    dirty_ = true;
    if (!updating_) // else the callback may be the one running: freed when the step ends
        drop(timer);
}

void Scheduler::drop(Timer& timer) {
    Callback dropped = std::move(timer.callback);
    timer.callback = nullptr;
}

void Scheduler::update(float dt) {
    ++frame_;
    frameDt_ = dt;
    if (!sleepers_.empty() && (frame_ >= nextWake_ || dt != sleepDt_))
        wakeSleepers(dt);
    updating_ = true;
    // awake_ may change under the loop (an update sets another idle or wakes it): nextAwake_
    // follows it. Updates scheduled meanwhile are not in it before the step ends.
    for (nextAwake_ = 0; nextAwake_ < awake_.size();) {
        UpdateEntry* e = awake_[nextAwake_++];
        calling_ = e;
        if (!e->removed && !e->target->isPaused()) // an update's target is a node, never null
            e->target->update(dt);
    }
    calling_ = nullptr;
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* t = timers_[i].get();
        if (!t->removed && !waits(t->target))
            tick(*t, dt);
    }
    updating_ = false;
    if (dirty_)
        compact();
}

void Scheduler::tick(Timer& timer, float dt) {
    const auto fire = [&] {
        ++timer.timesFired;
        if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) {
            forgetTimer(timer);
            remove(timer);
        }
        const auto since = static_cast<float>(timer.sinceFired);
        timer.sinceFired = 0;
        timer.callback(since);
    };
    timer.elapsed += dt;
    timer.sinceFired += dt;
    if (!timer.delayDone && timer.delay > 0) {
        if (timer.elapsed < timer.delay - kTimeEpsilon)
            return;
        timer.delayDone = true;
        timer.elapsed -= timer.delay;
        fire();
        return;
    }
    timer.delayDone = true;
    if (timer.interval <= 0) {
        timer.elapsed = 0;
        fire();
        return;
    }
    // A long frame may cover several intervals: fire once for each.
    while (!timer.removed && timer.elapsed >= timer.interval - kTimeEpsilon) {
        timer.elapsed -= timer.interval;
        fire();
    }
}

void Scheduler::compact() {
    dirty_ = false;
    // Callbacks of timers removed during the frame are freed only now; freeing one may remove
    // or add entries, which the loop below then takes in too.
    for (std::size_t i = 0; i < timers_.size(); ++i)
        if (timers_[i]->removed)
            drop(*timers_[i]);
    const auto removed = [](const auto& e) { return e->removed; };
    std::erase_if(sleepers_, [](const UpdateEntry* e) { return e->removed; });
    const std::size_t inOrderRemoved = static_cast<std::size_t>(std::count_if(
        updates_.begin(), updates_.begin() + static_cast<std::ptrdiff_t>(updatesInOrder_), removed));
    std::erase_if(updates_, removed);
    std::erase_if(timers_, removed);
    // Updates scheduled during the frame go after the ones of equal priority already there.
    std::size_t inOrder = updatesInOrder_ - inOrderRemoved;
    for (; inOrder < updates_.size(); ++inOrder) {
        const int priority = updates_[inOrder]->priority;
        const auto begin = updates_.begin();
        auto at =
            std::upper_bound(begin, begin + static_cast<std::ptrdiff_t>(inOrder), priority,
                             [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
        std::rotate(at, begin + static_cast<std::ptrdiff_t>(inOrder),
                    begin + static_cast<std::ptrdiff_t>(inOrder) + 1);
    }
    updatesInOrder_ = updates_.size();
    awake_.clear();
    for (const auto& e : updates_) {
        e->filed = true;
        if (!e->idle)
            awake_.push_back(e.get());
    }
    if (dirty_ && !updating_)
        compact();
}

void Scheduler::forgetLateUpdates(const Node* target) {
    for (Node*& requested : late_)
        if (requested == target)
            requested = nullptr;
}

void Scheduler::runLateUpdates() {
    // Those asked for meanwhile are added behind and wait for the next frame. By index: a late
    // update may clean up or destroy a target further on, which nulls it here.
    const std::size_t asked = late_.size();
    for (std::size_t i = 0; i < asked; ++i)
        if (Node* target = late_[i])
            target->lateUpdate();
    if (late_.size() == asked)
        late_.clear();
    else
        late_.erase(late_.begin(), late_.begin() + static_cast<std::ptrdiff_t>(asked));
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queued_.push_back(std::move(fn));
    anyQueued_.store(true, std::memory_order_release);
}

void Scheduler::runFunctionsQueued() {
    if (!anyQueued_.load(std::memory_order_acquire))
        return;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        anyQueued_.store(false, std::memory_order_relaxed);
        running_.swap(queued_);
    }
    for (auto& fn : running_)
        fn();
    running_.clear();
}

void Scheduler::forgetQueuedFunctions() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        anyQueued_.store(false, std::memory_order_relaxed);
        dropped.swap(queued_);
    }
    // Freed outside the lock: a function's captures may queue again as they go.
}

} // namespace engine
