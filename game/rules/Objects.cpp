// What happens when the hero's step leads into a cell that is not empty floor: refusal, walking
// onto the object, the switch, pushes (the heavy box needs the pick-up, the ice box slides on),
// the objects that change by themselves every frame (spikes, pressure plates), and how the undo
// puts the objects back from a grid snapshot.
#include "game/rules/Play.h"

#include <array>

namespace rules {

namespace {

// The animation numbers of the objects the rules look at.
constexpr int kDoorOpening = 3;
constexpr int kSwitchOn = 2;
constexpr int kSpikesRising = 1;
constexpr int kSpikesLowering = 2;
constexpr int kPlateUp = 1;
constexpr int kPlatePressed = 2;

bool iceSlidesOver(const Cell& c) {
    const KindTraits& k = kindTraits(c.base);
    return c.top == cell::kNothingOnTop && (c.base == cell::kFloor || k.takesPushedBox || k.slidingFloor);
}

// Moves whatever is moved from `from` to `to` in the grid: the top content if there is one, else
// the base content.
void transferContent(Cell& from, Cell& to) {
    const bool topMoves = from.top != cell::kNothingOnTop;
    const int moved = topMoves ? from.top : from.base;
    if (to.base == cell::kFloor) {
        to.base = moved;
        to.top = cell::kNothingOnTop;
    } else {
        to.top = moved;
    }
    if (!topMoves)
        from.base = cell::kFloor;
    from.top = cell::kNothingOnTop;
}

bool rectsTouch(float ax, float ay, float aw, float ah, float bx, float by, float bw, float bh) {
    return !(ax + aw < bx || bx + bw < ax || ay + ah < by || by + bh < ay);
}

} // namespace

int Play::objectTagged(int tag) const {
    for (std::size_t i = 0; i < s.objects.size(); ++i)
        if (s.objects[i].tag == tag)
            return static_cast<int>(i);
    return -1;
}

void Play::heroMoveMapItemLogic() {
    const Cell& next = at(s.hero.next);
    const int kind = next.base;
    const int touchType = touchTypeOf(kind);
    const bool somethingOnTop = next.top != cell::kNothingOnTop;
    if (touchType == kTouchBlocks) {
        heroNotMove();
    } else if (touchType == kTouchPushed) {
        heroMoveXiangZiMoveLogic();
    } else if (touchType == kTouchOwnRule && somethingOnTop) {
        // The box on a trap is pushed on; raised spikes, or a box resting on some other object,
        // stop the hero.
        if (takesPushedBoxNow(kind))
            heroMoveXiangZiMoveLogic();
        else
            heroNotMove();
    } else if (touchType == kTouchOwnRule) {
        if (kind == cell::kSwitch)
            useSwitch();
        else
            heroGoItemLogic();
    } else {
        heroNotMove(); // a touch type the rules do not know
    }
}

// The hero does not enter the switch's cell: it stands beside it, and the closed door opens for good.
void Play::useSwitch() {
    if (s.hero.action != kHeroStand)
        setHeroAction(kHeroStand, s.path.back().direction);
    heroRunningOver();
    s.hero.next = s.hero.cell;
    if (s.shape->switchObject >= 0) {
        Object& sw = s.objects[static_cast<std::size_t>(s.shape->switchObject)];
        if (sw.action != kSwitchOn) {
            sw.action = kSwitchOn;
            emit(Event::kSwitchUsed, s.shape->switchObject);
        }
    }
    if (s.shape->door >= 0) {
        Object& door = s.objects[static_cast<std::size_t>(s.shape->door)];
        if (door.action != kDoorOpening) {
            door.action = kDoorOpening;
            at(door.cell).base = cell::kExitDoor;
            emit(Event::kDoorOpened, s.shape->door);
        }
    }
}

bool Play::stillSliding(int object) const {
    const Object& o = s.objects[static_cast<std::size_t>(object)];
    if (o.sliding || !o.slidePath.empty())
        return true;
    for (const Timer& timer : s.timers)
        if (timer.kind == Timer::kBoxSlide && timer.a == object && !timer.removed)
            return true;
    return false;
}

bool Play::takesPushedBoxNow(int kind) const {
    return kindTraits(kind).takesPushedBox && (kind != cell::kSpikes || s.spikeState == 1);
}

void Play::heroGoItemLogic() {
    heroMoveReady(kWalkStep);
    heroChangeGeziID();
    startHeroMove(Timer::kHeroWalk, t.walk, s.hero.next);
    emit(Event::kHeroStep, s.hero.cell, s.hero.next, framesOf(t.walk, t.frameSeconds));
}

void Play::heroMoveXiangZiMoveLogic() {
    const int d = s.path[static_cast<std::size_t>(s.pathIndex)].direction;
    s.pushTarget = neighbour(s.hero.next, d);
    if (s.pushTarget == -1) {
        // The box stands at the edge of the grid.
        if (s.hero.action != kHeroStand)
            setHeroAction(kHeroStand, s.hero.direction);
        heroRunningOver();
        s.hero.next = s.hero.cell;
        return;
    }
    const Cell& target = at(s.pushTarget);
    const bool free = target.top == cell::kNothingOnTop;
    // Objects, walls and the sliding floors take no pushed box.
    const bool push =
        target.base == cell::kFloor ? !guardHolds(s.pushTarget) : free && takesPushedBoxNow(target.base);
    if (push)
        heroPushRun();
    else
        heroNotMove();
}

void Play::heroPushRun() {
    const int d = s.path[static_cast<std::size_t>(s.pathIndex)].direction;
    const int box = objectTagged(s.hero.next);
    // An ice box that still slides is not pushed: the hero walks faster than ice slides and could
    // catch it between two cells of its slide.
    if (box < 0 || (s.objects[static_cast<std::size_t>(box)].kind == cell::kHeavyBox && !s.hasPickup) ||
        stillSliding(box)) {
        heroNotMove();
        return;
    }
    const int target = s.pushTarget;
    heroMoveReady(kPushStep);
    const float duration = s.objects[static_cast<std::size_t>(box)].kind == cell::kIceBox ? t.slide : t.push;
    startHeroMove(Timer::kHeroPush, duration, s.hero.next);
    start(Timer::kBoxPush, duration, box, target, d);
    emit(Event::kHeroPush, s.hero.cell, s.hero.next, framesOf(duration, t.frameSeconds));
    emit(Event::kBoxPushed, box, s.hero.next, target);
    itemChangeGeziID(box);
    heroChangeGeziID();
}

void Play::itemChangeGeziID(int box) {
    if (s.pushTarget == -1)
        return;
    s.objects[static_cast<std::size_t>(box)].tag = s.pushTarget;
    transferContent(at(s.hero.next), at(s.pushTarget));
}

void Play::pushArrivedHero() {
    setHeroAction(kHeroStand, s.hero.direction);
    s.hero.cell = s.hero.next;
    if (at(s.hero.next).top == cell::kHero)
        heroGeziIDFLogic();
    heroRunningOver(); // a push always ends the move
}

void Play::pushArrivedBox(int object, int target, int direction) {
    Object& box = s.objects[static_cast<std::size_t>(object)];
    box.cell = target;
    emit(Event::kBoxArrived, object, target);
    if (box.kind == cell::kIceBox) {
        if (at(target).top != cell::kNothingOnTop)
            xiangziGeziIDFLogic(object);
        if (box.shown) {
            // The ice slides on the way it was pushed, even if the hero has turned since (a spin
            // trap under the box turns the hero as the push ends).
            box.sliding = true;
            box.slideDirection = direction;
            s.slidingIceBoxes.push_back(object);
            bingXZMoveReady(object);
        }
    }
    s.pushTarget = -1;
}

void Play::xiangziGeziIDFLogic(int object) {
    Object& box = s.objects[static_cast<std::size_t>(object)];
    Cell& c = at(box.cell);
    if (c.base != cell::kFireTrap || c.top != cell::kIceBox)
        return;
    // The ice melts on the fire and puts it out.
    box.shown = false;
    box.tag = -1; // gone: a box pushed onto this cell later is the one found there
    for (int fire : s.shape->fireTraps)
        if (s.objects[static_cast<std::size_t>(fire)].cell == box.cell)
            s.objects[static_cast<std::size_t>(fire)].shown = false;
    c.base = cell::kFloor;
    c.top = cell::kNothingOnTop;
    box.sliding = false;
    box.slidePath.clear();
    emit(Event::kMelt, object, box.cell);
}

void Play::bingXZMoveReady(int object) {
    Object& box = s.objects[static_cast<std::size_t>(object)];
    box.slidePath.clear();
    int from = box.cell;
    while (true) {
        const int next = neighbour(from, box.slideDirection);
        if (next == -1 || !iceSlidesOver(at(next)))
            break;
        box.slidePath.push_back(next);
        from = next;
    }
}

void Play::bingXZMovePath(int object) {
    Object& box = s.objects[static_cast<std::size_t>(object)];
    box.sliding = false;
    if (box.slidePath.empty())
        return;
    box.slideNext = box.slidePath[static_cast<std::size_t>(box.slideIndex)];
    if (guardHolds(box.slideNext)) {
        stopSlideBefore(box, box.slideNext);
        return;
    }
    box.tag = box.slideNext;
    transferContent(at(box.cell), at(box.slideNext));
    start(Timer::kBoxSlide, t.slide, object);
    emit(Event::kIceSlide, object, box.cell, box.slideNext);
}

void Play::slideArrived(int object) {
    Object& box = s.objects[static_cast<std::size_t>(object)];
    ++box.slideIndex;
    if (box.slideIndex == static_cast<int>(box.slidePath.size())) {
        box.slideIndex = 0;
        box.slidePath.clear();
    }
    if (!box.slidePath.empty())
        box.sliding = true;
    box.cell = box.slideNext;
    emit(Event::kBoxArrived, object, box.cell);
    if (at(box.cell).top != cell::kNothingOnTop)
        xiangziGeziIDFLogic(object);
}

// The spikes' animation changes: the one it replaces ends at once (risen spikes kill, lowered
// ones do not).
void Play::spikeAnimation(int which) {
    if (s.spikeAnimationPlaying)
        s.spikeDeadly = s.spikeAnimation == kSpikesRising;
    s.spikeAnimation = which;
    s.spikeAnimationPlaying = true;
    s.spikeAnimationTime = 0;
    for (int trap : s.shape->spikes)
        s.objects[static_cast<std::size_t>(trap)].action = which;
}

[[gnu::noinline]] void Play::advanceSpikes() {
    if (s.spikeState == 0) {
        if (s.spikeFrames == t.spikesUpFrames) {
            s.spikeState = 1;
            if (!s.shape->spikes.empty()) {
                spikeAnimation(kSpikesLowering);
                emit(Event::kSpikesDown);
            }
            s.spikeFrames = 0;
        }
        // Raised spikes kill once per phase, and only once their rising animation has finished.
        for (int trap : s.shape->spikes) {
            const CellBox& b = box(s.objects[static_cast<std::size_t>(trap)].cell);
            const float left = static_cast<float>(b.x - b.width / 2);
            const float bottom = static_cast<float>(b.y - b.height / 2);
            if (rectsTouch(s.hero.x, s.hero.y, 2, 2, left, bottom, static_cast<float>(b.width),
                           static_cast<float>(b.height)) &&
                s.spikeDeadly) {
                s.spikeDeadly = false;
                cancelHeroTimers();
                blame(LossCause::Spikes);
                emit(Event::kSpikesKill, s.hero.cell);
                setHeroAction(kHeroDie, s.hero.direction);
                heroRunningOver();
            }
        }
    } else if (s.spikeFrames == t.spikesDownFrames) {
        s.spikeState = 0;
        if (!s.shape->spikes.empty()) {
            spikeAnimation(kSpikesRising);
            emit(Event::kSpikesUp);
        }
        s.spikeFrames = 0;
    }
}

[[gnu::noinline]] void Play::followPlates() {
    for (int plate : s.shape->plates) {
        Object& o = s.objects[static_cast<std::size_t>(plate)];
        const int wanted = o.cell == s.hero.cell ? kPlatePressed : kPlateUp;
        if (o.action != wanted) {
            o.action = wanted;
            emit(Event::kPlate, plate, wanted);
        }
    }
}

void Play::restoreLastSnapshot() {
    if (s.snapshots.empty())
        return;
    const Snapshot& snapshot = s.snapshots.back(); // taken off once the actors are back
    const int n = cellCount();
    for (int i = 0; i < n; ++i)
        s.cells[static_cast<std::size_t>(i)] = snapshot.cells[static_cast<std::size_t>(i)];
    // The door opens once and nothing closes it again, also not an undo of the move that opened it.
    if (s.shape->door >= 0) {
        const Object& door = s.objects[static_cast<std::size_t>(s.shape->door)];
        if (door.action == kDoorOpening && at(door.cell).base == cell::kClosedDoor)
            at(door.cell).base = cell::kExitDoor;
    }
    // Objects are matched to the snapshot's cells by their order within each kind, afresh at each
    // undo; those the snapshot has no cell for (used up before it was taken) are hidden.
    std::array<int, cell::kKinds> counters{};
    auto placeFromList = [&](const std::vector<int>& list, int kind, int id) -> int {
        int& counter = counters[static_cast<std::size_t>(kind)];
        if (counter >= static_cast<int>(list.size()))
            return -1; // more cells of the kind than objects: the grid was never like this
        const int object = list[static_cast<std::size_t>(counter)];
        Object& o = s.objects[static_cast<std::size_t>(object)];
        // An ice box may still be sliding from the undone move: it stops where the grid puts it.
        cancelObjectTimers(object);
        o.sliding = false;
        o.slidePath.clear();
        o.slideIndex = 0;
        o.cell = id;
        o.tag = id;
        o.shown = true;
        ++counter;
        emit(Event::kObjectRestored, object, id);
        return object;
    };
    auto restore = [&](int id, int content, bool base) {
        if (content == cell::kHero) {
            const CellBox& b = box(id);
            s.hero.x = static_cast<float>(b.x);
            s.hero.y = static_cast<float>(b.y);
            s.hero.direction = snapshot.heroDirection;
            s.hero.cell = s.hero.next = id;
            emit(Event::kHeroPlaced, id);
            setHeroAction(kHeroStand, s.hero.direction);
        } else if (cell::isBox(content)) {
            placeFromList(s.shape->boxesByKind[static_cast<std::size_t>(content - cell::kWoodenBox)], content,
                          id);
        } else if (base && content == cell::kCage) {
            const int cage = objectTagged(kItemTagBase + id);
            if (cage >= 0 && !s.objects[static_cast<std::size_t>(cage)].shown) {
                ++s.cagesLeft;
                Object& o = s.objects[static_cast<std::size_t>(cage)];
                o.cell = id;
                o.shown = true;
                o.tag = kItemTagBase + id;
                emit(Event::kObjectRestored, cage, id);
            }
        } else if (base && (content == cell::kFireTrap || content == cell::kBomb)) {
            const int object =
                placeFromList(content == cell::kFireTrap ? s.shape->fireTraps : s.shape->bombs, content, id);
            if (object >= 0)
                s.objects[static_cast<std::size_t>(object)].tag = kItemTagBase + id;
        }
    };
    for (int id = 0; id < n; ++id) {
        const Cell c = at(id);
        restore(id, c.base, true);
        restore(id, c.top, false);
    }
    auto hideRest = [&](const std::vector<int>& list, int kind) {
        for (std::size_t i = static_cast<std::size_t>(counters[static_cast<std::size_t>(kind)]);
             i < list.size(); ++i) {
            const int object = list[i];
            cancelObjectTimers(object);
            s.objects[static_cast<std::size_t>(object)].shown = false;
            s.objects[static_cast<std::size_t>(object)].tag = -1; // a used-up object answers for no cell
            emit(Event::kObjectHidden, object);
        }
    };
    for (int kind = cell::kWoodenBox; kind <= 6; ++kind)
        hideRest(s.shape->boxesByKind[static_cast<std::size_t>(kind - cell::kWoodenBox)], kind);
    hideRest(s.shape->fireTraps, cell::kFireTrap);
    hideRest(s.shape->bombs, cell::kBomb);
    s.snapshots.pop_back();
    emit(Event::kUndone, static_cast<int>(s.snapshots.size()));
}

void stopSlideBefore(Object& box, int next) {
    box.sliding = false;
    box.slideNext = next;
    box.slideIndex = 0;
    box.slidePath.clear();
}

} // namespace rules
