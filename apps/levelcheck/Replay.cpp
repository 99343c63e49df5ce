/*
 * Drives recorded lines through a running game and reports where the play differs from the record.
 * Each line gets its own LineReplay, whose harness is launched by play(); the battle is then read
 * directly for its move count, win and loss flags. play() has to succeed before the outcome is
 * judged, because a line that broke off says nothing about winning or losing. The first failure is
 * kept in the replay's fault text, and replaySolution puts the level, file and line name in front
 * of it.
 */
#include "apps/levelcheck/Replay.h"

#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/LevelTables.h"

namespace {

// An upper bound, not a delay: a move still running after this long counts as a fault.
constexpr double kLongestMoveSeconds = 90.0;
// A loss can follow a win when a death animation ends after it: watch the level a while longer.
constexpr double kAfterWinSeconds = 3.0;
// How long a losing line may take to show its loss after its last step, since the loss need not
// fall within a recorded step.
constexpr double kLossSeconds = 15.0;

class LineReplay {
public:
    // The level and line are held by reference, so both must outlive the replay.
    LineReplay(const std::string& assetRoot, const LevelRecord& level, const SolutionLine& line)
        : harness_(Harness::Options{assetRoot, ""}), level_(level), line_(line) {}

    // Plays the line; false (with the fault) when it could not be played to its end.
    bool play() {
        harness_.launch();
        std::string error;
        if (!gotoLevel(harness_, level_.number, error) || !levelPastIntro(harness_, error))
            return fail(error);
        // Stops at the first failed step, because each later path starts from the cell the earlier
        // moves should have reached.
        for (const SolutionStep& step : line_.steps)
            if (!playStep(step))
                return false;
        return true;
    }

    GameBattleLayer* battle() const { return runningBattle(); }
    Harness& harness() { return harness_; }
    const std::string& fault() const { return fault_; }

    // Reads the running battle without a null check, so call it only once play() has got past the
    // intro.
    std::string heroState() const {
        const GameBattleLayer* b = battle();
        return "the hero is in cell " + std::to_string(b->heroGeziID) + " after " +
               std::to_string(b->usedSteps) + " moves";
    }

    bool fail(const std::string& what) {
        fault_ = what;
        return false;
    }

private:
    bool playStep(const SolutionStep& step) {
        const std::string where = "line " + std::to_string(step.lineNumber) + ": ";
        // A wait skips the checks for a finished play below, so a line may end in a wait during
        // which the loss happens.
        if (step.path.empty()) {
            harness_.wait(step.waitSeconds);
            return true;
        }
        GameBattleLayer* b = battle();
        // Also catches a loss that is under way but not yet shown.
        if (b->loseShown || b->heroIsLosing())
            return fail(where + "the play is already lost (" + heroState() + ")");
        if (b->winShown)
            return fail(where + "the play is already won, this move is one too many");
        // A path includes the cell it starts from: 47 48 49 needs the hero in cell 47. Checking it
        // here reports a drift at the first move it affects.
        if (step.path.front() != b->heroGeziID)
            return fail(where + "the move starts in cell " + std::to_string(step.path.front()) + ", but " +
                        heroState());
        // An accepted path counts as one move however many cells it crosses, so 4 must become 5
        // straight after the drag. This is tested before waiting, since a refused path could leave
        // the battle idle and pass for a finished move.
        const int before = b->usedSteps;
        std::string error;
        if (!dragCells(harness_, step.path, error))
            return fail(where + error);
        if (battle()->usedSteps != before + 1)
            return fail(where + "the move was not taken (the path could not be drawn from cell " +
                        std::to_string(step.path.front()) + ")");
        if (!harness_.until(battleIdle, kLongestMoveSeconds))
            return fail(where + "the move did not end within " + std::to_string(int(kLongestMoveSeconds)) +
                        " s");
        harness_.frames(1); // a win or a loss is reported on the frame after the move ends
        return true;
    }

    Harness harness_;
    const LevelRecord& level_;
    const SolutionLine& line_;
    std::string fault_;
};

// An empty name can only mean the winning line, because parseSolution refuses a `lose` without
// one.
std::string lineName(const SolutionLine& line) {
    return line.name.empty()
               ? "the winning line"
               : "the losing line '" + line.name + "' (line " + std::to_string(line.lineNumber) + ")";
}

} // namespace

std::vector<std::string> replaySolution(const std::string& assetRoot, const LevelRecord& level,
                                        const Solution& solution) {
    std::vector<std::string> faults;
    const std::string prefix = "level " + std::to_string(level.number) + ": solutions/level" +
                               std::to_string(level.number) + ".txt: ";
    {
        // The enclosing braces end this replay, and its harness with it, before the first losing
        // line launches another.
        LineReplay replay(assetRoot, level, solution.win);
        if (!replay.play()) {
            faults.push_back(prefix + lineName(solution.win) + ": " + replay.fault());
        } else {
            replay.harness().wait(kAfterWinSeconds);
            const GameBattleLayer* b = replay.battle();
            if (!b->winShown)
                faults.push_back(prefix + "the winning line does not win: " + replay.heroState() + ", " +
                                 std::to_string(b->cagesLeft) + " cages closed" +
                                 (b->loseShown ? ", and the play was lost" : ""));
            else if (b->loseShown)
                faults.push_back(prefix + "the winning line wins, but the play is lost afterwards");
            else if (b->usedSteps > level.info.threeStarSteps || b->mapInfo->starNum != 3)
                faults.push_back(prefix + "the winning line takes " + std::to_string(b->usedSteps) +
                                 " moves, more than the level's threeStarSteps (" +
                                 std::to_string(level.info.threeStarSteps) + ")");
        }
    }
    for (const SolutionLine& loss : solution.losses) {
        LineReplay replay(assetRoot, level, loss);
        if (!replay.play()) {
            faults.push_back(prefix + lineName(loss) + ": " + replay.fault());
            continue;
        }
        // The result of the wait is not needed: the flags read below tell a win, a loss and a
        // timeout apart.
        replay.harness().until([&] { return replay.battle()->loseShown || replay.battle()->winShown; },
                               kLossSeconds);
        const GameBattleLayer* b = replay.battle();
        if (b->winShown)
            faults.push_back(prefix + lineName(loss) + " wins instead of losing");
        else if (!b->loseShown)
            faults.push_back(prefix + lineName(loss) + " does not lose: " + replay.heroState());
    }
    return faults;
}
