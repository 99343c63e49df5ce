#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Per-frame updates and timers. A paused node's entries wait (Node::pause); a null target never
// pauses. Entries added while the scheduler runs start in the next frame.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max() - 1;

    // One per-frame update per target (a node, never null), a call of target->update(dt); lower
    // priority runs first, equal ones in order of scheduling.
    void scheduleUpdate(Node* target, int priority);
    void unscheduleUpdate(Node* target);
    // An idle update keeps its place in that order but is not called, and costs nothing a frame,
    // until it is woken. Woken during the updates of a frame, it is called in that frame when its
    // place is still ahead, just as a call that does nothing while idle would have been. Only for
    // a target whose update does nothing while idle.
    void setUpdateIdle(Node* target, bool idle);
    // Called by a target from its own update: its update is not called in the next `frames`
    // frames, then called again as before (an update that knows it would do nothing in them but
    // count, such as a figure's clock). The sleep ends early, at the same place in the order, when
    // the target wakes it (wakeUpdate), when it is set idle or woken by setUpdateIdle, or at the
    // start of a frame whose time differs from the one it fell asleep in.
    bool sleepUpdate(Node* target, unsigned frames); // false if it cannot sleep now
    void wakeUpdate(Node* target);
    // The frames whose update the target's sleep has skipped so far (this one counted once its
    // place in the order has passed), and not yet taken: the target adds them up, in order, before
    // anything reads or changes what they count. `asleep` tells whether it sleeps on.
    unsigned takeSkippedUpdates(const Node* target, bool& asleep);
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

    // Calls target->lateUpdate() once, in this frame, after its actions and the functions queued
    // for the main thread (runLateUpdates): work that must see the frame's movements done. Asked
    // again during the late updates, it runs in the next frame. A target cleaned up or destroyed
    // before then is not called.
    void requestLateUpdate(Node* target) { late_.push_back(target); }
    void runLateUpdates();

    // For other threads: runs fn on the main thread, in the director's frame.
    void performFunctionInMainThread(std::function<void()> fn);
    void runFunctionsQueued();
    // Drops what other threads queued and no frame has run yet (a reset of the game: a report for
    // the old game must not reach the new one).
    void forgetQueuedFunctions();

private:
    // Entries live on the heap and never move, so a callback keeps running even when it schedules
    // more (which grows the lists). A removed entry is marked and skipped; a timer's callback is
    // freed at once outside a frame, else when the frame's scheduler step ends, and the lists drop
    // the marked entries once a frame. So nothing is sorted or copied in a frame where nothing
    // changed.
    struct UpdateEntry {
        Node* target;
        int priority;
        std::uint64_t order; // of scheduling: places equal priorities
        bool removed = false;
        bool idle = false;
        bool filed = false;  // in the sorted front of updates_ (and so in awake_ unless idle)
        bool asleep = false; // idle until wakeFrame (sleepUpdate)
        std::uint64_t wakeFrame = 0;
        std::uint64_t skippedThrough = 0; // the last frame skipped so far: a frame_ number
        std::uint64_t takenThrough = 0;   // the last frame skipped and taken by the target
    };
    struct Timer {
        Node* target;
        Callback callback;
        bool removed = false;
        std::string key;
        double interval;
        double delay;
        unsigned repeat;
        double elapsed = 0;
        double sinceFired = 0; // what the callback is told: time since it last ran
        unsigned timesFired = 0;
        bool delayDone = false;
    };
    struct TargetEntries {
        UpdateEntry* update = nullptr;
        std::vector<Timer*> timers;
    };
    void tick(Timer& timer, float dt);
    void remove(UpdateEntry& entry);
    void remove(Timer& timer);
    // Frees the callback (and what it holds).
    static void drop(Timer& timer);
    void forgetTimer(Timer& timer);
    void forgetLateUpdates(const Node* target);
    // Where the entry stands, or would stand, in awake_.
    std::size_t awakePlace(const UpdateEntry& entry) const;
    // Takes the entry out of awake_ or puts it back at its place.
    void leaveAwake(UpdateEntry& entry);
    void joinAwake(UpdateEntry& entry);
    // The last frame a sleeping entry has skipped by now.
    std::uint64_t lastSkipped(const UpdateEntry& entry) const;
    // Ends a sleep (out of sleepers_): the frames skipped stop counting at the one given.
    void endSleep(UpdateEntry& entry, std::uint64_t skippedThrough);
    // At a frame's start: ends the sleeps due now, or every sleep if the frame's time differs.
    void wakeSleepers(float dt);
    // Drops the marked entries, files updates scheduled during a frame by priority and lists the
    // awake ones again.
    void compact();

    std::vector<std::unique_ptr<UpdateEntry>> updates_; // by priority, then order of scheduling
    std::size_t updatesInOrder_ = 0;                    // the sorted front of updates_
    // The filed updates that are not idle, in the same order: what a frame calls. Removed ones stay
    // (and are skipped) until the lists are compacted.
    std::vector<UpdateEntry*> awake_;
    std::size_t nextAwake_ = 0;      // during the updates: the place in awake_ of the next one to call
    UpdateEntry* calling_ = nullptr; // during the updates: the one called last
    std::uint64_t scheduledUpdates_ = 0;
    std::uint64_t frame_ = 0; // frames run (update calls), this one counted from its start
    float frameDt_ = 0;       // this frame's time
    std::vector<UpdateEntry*> sleepers_;
    std::uint64_t nextWake_ = 0;                 // the earliest wakeFrame of sleepers_
    float sleepDt_ = 0;                          // the time of the frames they sleep through
    std::vector<std::unique_ptr<Timer>> timers_; // in order of scheduling
    std::unordered_map<const Node*, TargetEntries> byTarget_;
    bool updating_ = false;
    bool dirty_ = false;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queued_;
    std::atomic<bool> anyQueued_{false};         // so that a frame with nothing queued takes no lock
    std::vector<std::function<void()>> running_; // the batch of queued functions being run
    std::vector<Node*> late_;                    // in order of request; a removed target is null
};

} // namespace engine
