#include "game/solve/LinePolish.h"

#include "game/solve/Moves.h"
#include "game/solve/StateKey.h"

namespace solve {

namespace {

// How many frames off a step's own time the cut loop may have taken (a step is not always exactly
// its walk's frames once the figure turns).
constexpr int kShiftSlack = 3;

struct Target {
    bool win = false; // the last move: any win will do
    Key end;          // else the state the move must end in
};

bool reaches(const rules::LevelState& from, const LineMove& move, const Target& target,
             const rules::Timing& t) {
    rules::LevelState s = from;
    if (!playLineMove(s, move, t))
        return false;
    return target.win ? s.outcome == rules::Outcome::Won : stateKey(s) == target.end;
}

// The move with one loop cut out and waited for instead, if some wait makes it end alike.
bool cutOneLoop(const rules::LevelState& from, LineMove& move, const Target& target, const rules::Timing& t) {
    const std::vector<int>& c = move.cells;
    const int n = static_cast<int>(c.size());
    const int stepFrames = rules::framesOf(t.walk, t.frameSeconds);
    for (int a = 0; a < n; ++a)
        for (int b = n - 1; b > a; --b) {
            if (c[static_cast<std::size_t>(a)] != c[static_cast<std::size_t>(b)])
                continue;
            // A finger never draws straight back.
            if (a > 0 && b + 1 < n &&
                c[static_cast<std::size_t>(a - 1)] == c[static_cast<std::size_t>(b + 1)])
                continue;
            LineMove shorter;
            shorter.cells.assign(c.begin(), c.begin() + a + 1);
            shorter.cells.insert(shorter.cells.end(), c.begin() + b + 1, c.end());
            if (shorter.cells.size() < 2)
                continue;
            // The hero sets off as the finger lifts: lifting later by the loop's walk, and drawing
            // fewer cells, keeps the rest of the walk at the same moments.
            const int loop = b - a;
            for (int slack = 0; slack <= kShiftSlack; ++slack)
                for (int sign : {1, -1}) {
                    if (slack == 0 && sign < 0)
                        continue;
                    shorter.waitFrames = move.waitFrames + loop + loop * stepFrames + sign * slack;
                    if (shorter.waitFrames >= 0 && reaches(from, shorter, target, t)) {
                        move = shorter;
                        return true;
                    }
                }
        }
    return false;
}

// The move's wait shortened by whole turns of the cycle the level's wait repeats (the hero standing,
// the level comes back to the same state every `length` frames), as long as the move ends alike.
void shortenWait(const rules::LevelState& from, LineMove& move, const Target& target,
                 const rules::Timing& t) {
    int length = 0;
    const int cycleFrom = framesToCycle(from, t, length);
    if (cycleFrom < 0 || length <= 0)
        return;
    const int cells = static_cast<int>(move.cells.size());
    LineMove sooner = move;
    for (int turns = (move.waitFrames + cells - cycleFrom) / length; turns > 0; --turns) {
        sooner.waitFrames = move.waitFrames - turns * length;
        if (sooner.waitFrames >= 0 && reaches(from, sooner, target, t)) {
            move = sooner;
            return;
        }
    }
}

} // namespace

bool playLineMove(rules::LevelState& s, const LineMove& move, const rules::Timing& t) {
    for (int f = 0; f < move.waitFrames + static_cast<int>(move.cells.size()); ++f)
        rules::tick(s, t);
    return playPath(s, move.cells, t);
}

std::vector<LineMove> polishLine(const rules::LevelState& start, std::vector<LineMove> line,
                                 const rules::Timing& t) {
    rules::LevelState s = start;
    for (std::size_t i = 0; i < line.size(); ++i) {
        rules::LevelState end = s;
        if (!playLineMove(end, line[i], t))
            return line; // not a line this can polish: left as it is
        Target target;
        target.win = i + 1 == line.size();
        target.end = stateKey(end);
        while (cutOneLoop(s, line[i], target, t)) {
        }
        shortenWait(s, line[i], target, t);
        if (!playLineMove(s, line[i], t))
            return line;
    }
    return line;
}

} // namespace solve
