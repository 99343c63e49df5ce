#include "game/solve/StateKey.h"

#include <cstring>

namespace solve {

namespace {

std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

// Two independent 64-bit lanes over a stream of words. Fields are packed into the words at a fixed
// width each (a cell in 16 bits, a number in 32, a flag in one), in an order the state's own shape
// decides, so the stream still tells every two states apart while most keys take a few dozen words.
class Digest {
public:
    void cell(int base, int top) {
        // Map codes run from -2 to the kinds' count and a cell's top from -1 to 6: a byte each.
        put(static_cast<std::uint64_t>(static_cast<std::uint8_t>(base + 2)) |
                static_cast<std::uint64_t>(static_cast<std::uint8_t>(top + 2)) << 8,
            16);
    }
    void number(int v) { put(static_cast<std::uint32_t>(v), 32); }
    void flag(bool v) { put(v ? 1u : 0u, 1); }
    void real(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof v);
        put(bits, 32);
    }
    void real(double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof v);
        put(bits & 0xffffffffu, 32);
        put(bits >> 32, 32);
    }
    void cells(const std::vector<int>& list) {
        number(static_cast<int>(list.size()));
        for (int c : list)
            number(c);
    }
    void cells(const rules::CellLine& line) {
        number(static_cast<int>(line.size()));
        for (int c : line)
            number(c);
    }
    Key key() {
        if (used_ > 0)
            word(pending_);
        return Key{mix(a_), mix(b_ ^ 0x2545f4914f6cdd1dull)};
    }

private:
    // Appends the low `width` bits of `bits` (width 1 to 32) to the stream.
    void put(std::uint64_t bits, int width) {
        if (used_ + width > 64) {
            word(pending_);
            pending_ = 0;
            used_ = 0;
        }
        pending_ |= bits << used_;
        used_ += width;
    }
    void word(std::uint64_t w) {
        a_ = mix(a_ ^ (w + 0x9e3779b97f4a7c15ull));
        b_ = mix(b_ + w * 0xd6e8feb86659fd93ull + 0x632be59bd9b4e019ull);
    }

    std::uint64_t a_ = 0x243f6a8885a308d3ull;
    std::uint64_t b_ = 0x13198a2e03707344ull;
    std::uint64_t pending_ = 0;
    int used_ = 0;
};

// The cells, the hero's marker left out when `withoutHero`.
void addCells(Digest& d, const rules::LevelState& s, bool withoutHero) {
    const int n = s.shape->cellCount();
    for (int i = 0; i < n; ++i) {
        const rules::Cell& c = s.cells[static_cast<std::size_t>(i)];
        const bool hero = withoutHero && i == s.hero.cell;
        d.cell(hero && c.base == cell::kHero ? cell::kFloor : c.base,
               hero && c.top == cell::kHero ? cell::kNothingOnTop : c.top);
    }
}

void addObjectsAndCounts(Digest& d, const rules::LevelState& s) {
    d.flag(s.hasPickup);
    d.number(s.cagesLeft);
    for (const rules::Object& o : s.objects) {
        d.number(o.cell);
        d.number(o.tag);
        d.flag(o.shown);
    }
}

void addBoard(Digest& d, const rules::LevelState& s) {
    addCells(d, s, false);
    d.number(s.hero.cell);
    d.number(s.hero.next);
    addObjectsAndCounts(d, s);
}

bool hasSpikes(const rules::LevelState& s) {
    return !s.shape->spikes.empty();
}

// Everything but the cells, the hero's cell and position, its figure and the objects' places.
void addPlay(Digest& d, const rules::LevelState& s) {
    const rules::Hero& h = s.hero;
    d.flag(h.finalFigure);
    d.number(h.finalAction);
    d.number(h.finalDirection);
    d.real(h.finalTime);
    d.number(static_cast<int>(s.guards.size()));
    for (const rules::Guard& g : s.guards) {
        for (int v : {g.cell, g.next, g.direction, g.action, g.stage, g.state, g.savedState, g.patrolIndex,
                      g.trailIndex, g.trailTarget})
            d.number(v);
        for (bool v : {g.forward, g.backward, g.headingBack, g.chaseStepReady, g.returnStepReady, g.frozen,
                       g.waitingForTrail, g.paused})
            d.flag(v);
        d.cells(g.sight);
        d.cells(g.sides);
        d.cells(g.trail);
    }
    for (const rules::Object& o : s.objects) {
        d.number(o.action);
        d.flag(o.sliding);
        d.number(o.slideDirection);
        d.number(o.slideNext);
        d.number(o.slideIndex);
        d.cells(o.slidePath);
    }
    d.cells(s.slidingIceBoxes);
    d.number(static_cast<int>(s.path.size()));
    for (const rules::PathStep& p : s.path) {
        d.number(p.cell);
        d.number(p.direction);
    }
    d.number(s.pathIndex);
    for (bool v : {s.canDraw, s.stepPending, s.guardsActive, s.introDone, s.freezeWindow, s.promptHold,
                   s.undoPlaying, s.extraStepsPlaying, s.isWin, s.isLose, s.winShown, s.loseShown})
        d.flag(v);
    for (int v : {s.pushTarget, s.baseSteps, s.extraSteps, s.freezeMovesLeft, static_cast<int>(s.lossCause),
                  static_cast<int>(s.outcome)})
        d.number(v);
    d.real(s.undoTime);
    d.real(s.extraStepsTime);
    // The spikes' cycle runs on every level, but only a level with spikes feels it.
    if (hasSpikes(s)) {
        d.number(s.spikeFrames);
        d.number(s.spikeState);
        d.flag(s.spikeDeadly);
        d.number(s.spikeAnimation);
        d.flag(s.spikeAnimationPlaying);
        d.real(s.spikeAnimationTime);
    }
    d.number(static_cast<int>(s.timers.size()));
    for (const rules::Timer& t : s.timers) {
        for (int v : {static_cast<int>(t.kind), t.a, t.b, t.c})
            d.number(v);
        d.real(t.duration);
        d.real(t.elapsed);
        d.real(t.fromX);
        d.real(t.fromY);
        d.real(t.toX);
        d.real(t.toY);
        d.flag(t.removed);
    }
}

} // namespace

std::uint64_t boardKey(const rules::LevelState& s) {
    Digest d;
    addBoard(d, s);
    return d.key().a;
}

Key stateKey(const rules::LevelState& s) {
    Digest d;
    addBoard(d, s);
    const rules::Hero& h = s.hero;
    d.number(h.action);
    d.number(h.direction);
    d.real(h.x);
    d.real(h.y);
    addPlay(d, s);
    return d.key();
}

Key placeKey(const rules::LevelState& s) {
    Digest d;
    addCells(d, s, false);
    d.number(s.hero.cell);
    addObjectsAndCounts(d, s);
    return d.key();
}

Key gridKey(const rules::LevelState& s) {
    Digest d;
    addCells(d, s, true);
    addObjectsAndCounts(d, s);
    addPlay(d, s);
    return d.key();
}

} // namespace solve
