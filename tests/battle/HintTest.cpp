// The hint button: a hint followed to the end wins in the moves it promised; "no win" once too few
// moves are left; refused while a prop's effect plays and after a result; its price and free uses
// from the item table; the script's `hint` and the dump's `hint` section.
#include "tests/battle/BattleFixture.h"

#include "apps/harness/HintScript.h"
#include "apps/harness/ScreenScript.h"
#include "apps/harness/Script.h"
#include "game/battle/LevelHint.h"
#include "game/battle/LevelHintView.h"
#include "game/screens/TiShiLayer.h"
#include "game/solve/LinePolish.h"
#include "game/solve/Moves.h"
#include "game/solve/RealLineSearch.h"
#include "game/solve/Relaxed.h"
#include "game/solve/Search.h"
#include "tests/support/RecordedSolution.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

// Fixture item 8 (the hint): price 5 (6 in a level), one free use a play. Fixture level 1: the hero
// at 20, the exit door at 26 in the same row, 10 moves. Shipped level 3 is won in 3 moves.
class HintTest : public BattleTest {
protected:
    static InfoVector* store() { return InfoVector::getInstance(); }
    // Presses the button and lets the frames run until the answer shows (the search takes a
    // slice a frame).
    void pressHint() {
        std::string error;
        ASSERT_TRUE(harness->tap("background/hint", error)) << error;
        ASSERT_TRUE(harness->until([this] { return view().shown() != LevelHintView::Shown::Thinking; }, 30));
    }
    LevelHintView& view() { return *battle->hintView; }
    nlohmann::json section() { return hintSection(*harness); }

    // Asks for a hint before every move and draws what it shows; the moves made, or -1.
    int followHints(int& firstPromise, int& coinsAtLastHint) {
        int moves = 0, promised = -1;
        firstPromise = -1;
        while (!battle->winShown && !battle->loseShown && moves < 20) {
            pressHint();
            EXPECT_EQ(view().shown(), LevelHintView::Shown::Move) << "after " << moves << " moves";
            if (view().shown() != LevelHintView::Shown::Move)
                return -1;
            if (promised >= 0) {
                EXPECT_EQ(view().answer().movesToWin, promised - 1) << "each hint keeps the last one's count";
            }
            promised = view().answer().movesToWin;
            coinsAtLastHint = store()->getPlayerMoney();
            if (firstPromise < 0)
                firstPromise = promised;
            const std::vector<int> cells = view().answer().cells;
            drag(cells);
            EXPECT_TRUE(untilIdle());
            frames(1);
            ++moves;
            EXPECT_EQ(view().shown(), LevelHintView::Shown::None) << "a move made puts the hint away";
        }
        return moves;
    }
};

TEST_F(HintTest, FollowedToTheEndWinsInTheMovesItPromised) {
    const struct {
        const char* root;
        int level;
    } levels[] = {{CAGEBREAK_FIXTURES "/battle", 1}, {CAGEBREAK_ASSETS, 3}};
    for (const auto& l : levels) {
        start(l.level, true, l.root);
        store()->setPlayerMoney(100);
        int promised = 0, coins = 0;
        const int moves = followHints(promised, coins);
        EXPECT_TRUE(battle->winShown) << l.root << " level " << l.level;
        EXPECT_EQ(moves, promised) << l.root << " level " << l.level;
        // The first hint of a play is free, each later one costs its price.
        EXPECT_EQ(coins, 100 - 6 * (moves - 1)) << l.root << " level " << l.level;
    }
}

// Where guards move: fewer moves than the level without them needs.
TEST_F(HintTest, SaysNoWinWhereGuardsMoveWhenTooFewMovesAreLeft) {
    start(4, true, CAGEBREAK_ASSETS); // won in 3 at the fewest
    rulesState().baseSteps = 2;
    pressHint();
    EXPECT_EQ(view().shown(), LevelHintView::Shown::NoWin);
}

TEST_F(HintTest, SaysNoWinOnceTooFewMovesAreLeftAndCostsNothingForIt) {
    start(3, true, CAGEBREAK_ASSETS);
    store()->setPlayerMoney(100);
    rulesState().baseSteps = 3; // exactly the fewest moves
    drag({40, 49});             // a move wasted
    ASSERT_TRUE(untilIdle());
    frames(1);
    ASSERT_FALSE(battle->loseShown);
    pressHint();
    EXPECT_EQ(view().shown(), LevelHintView::Shown::NoWin);
    EXPECT_NE(view().message().find("undo"), std::string::npos) << view().message();
    EXPECT_NE(view().message().find("retry"), std::string::npos) << view().message();
    EXPECT_EQ(section()["shown"], "no win");
    EXPECT_TRUE(section()["cells"].empty());
    EXPECT_EQ(store()->getPlayerMoney(), 100);
    EXPECT_EQ(view().freeUsesLeft(), 1) << "the free use is kept for a hint that shows a move";
    // Three more moves: the answer goes (a frame later, as the screen follows the rules), and the
    // level can be won again.
    std::string error;
    ASSERT_TRUE(harness->tap("background/Button_1", error)) << error;
    ASSERT_TRUE(harness->until([] { return store()->getTouchOn(); }, 3));
    frames(1);
    EXPECT_EQ(view().shown(), LevelHintView::Shown::None) << "the moves added put the old answer away";
    pressHint();
    EXPECT_EQ(view().shown(), LevelHintView::Shown::Move);
    EXPECT_EQ(view().answer().movesToWin, 3);
}

TEST_F(HintTest, IsRefusedWhileAPropsEffectPlaysAndAfterAResult) {
    start(1);
    store()->setPlayerMoney(100);
    std::string error;
    ASSERT_TRUE(harness->tap("background/Button_1", error)) << error; // +3: its effect shuts the gate
    ASSERT_FALSE(store()->getTouchOn());
    pressHint();
    EXPECT_EQ(view().shown(), LevelHintView::Shown::None);
    EXPECT_EQ(view().freeUsesLeft(), 1);
    ASSERT_TRUE(harness->until([] { return store()->getTouchOn(); }, 3));
    pressHint();
    EXPECT_EQ(view().shown(), LevelHintView::Shown::Move) << "once the effect has played";

    startLostOnTheFirstMove();
    ASSERT_FALSE(HasFatalFailure());
    pressHint();
    EXPECT_EQ(view().shown(), LevelHintView::Shown::None);
    EXPECT_EQ(view().freeUsesLeft(), 1);
}

TEST_F(HintTest, TakesItsPriceAndFreeUsesFromTheItemTable) {
    // The fixtures with the hint's row at price 10 (12 in a level) and two free uses.
    TempFolder copy("cagebreak-hint-table");
    std::filesystem::copy(CAGEBREAK_FIXTURES "/battle", copy.path(),
                          std::filesystem::copy_options::recursive);
    const std::string table = copy.file("Info/ItemInfo.csv");
    std::stringstream text;
    text << std::ifstream(table).rdbuf();
    std::string rows = text.str();
    const std::string row = "8,Item 8,item8,0,8,item 8,piece,5,1";
    ASSERT_NE(rows.find(row), std::string::npos);
    rows.replace(rows.find(row), row.size(), "8,Item 8,item8,0,8,item 8,piece,10,2");
    std::ofstream(table) << rows;

    start(1, true, copy.path().string());
    store()->setPlayerMoney(0);
    EXPECT_EQ(section()["button"]["label"], "2") << "the free uses left, without the coin";
    EXPECT_FALSE(section()["button"]["coinMark"].get<bool>());
    for (const std::vector<int>& wasted : {std::vector<int>{20, 19}, std::vector<int>{19, 20}}) {
        pressHint();
        EXPECT_EQ(view().shown(), LevelHintView::Shown::Move);
        drag(wasted);
        ASSERT_TRUE(untilIdle());
        frames(1);
    }
    EXPECT_EQ(section()["button"]["label"], "12");
    EXPECT_TRUE(section()["button"]["coinMark"].get<bool>());
    EXPECT_EQ(section()["price"], 12);
    pressHint(); // no coins: the prompt, and nothing shown
    EXPECT_EQ(view().shown(), LevelHintView::Shown::None);
    bool prompted = false;
    for (engine::Node* child : battle->getChildren())
        prompted = prompted || dynamic_cast<TiShiLayer*>(child) != nullptr;
    EXPECT_TRUE(prompted);
}

TEST_F(HintTest, TheScriptPressesItAndTheDumpShowsThePathAndTheWait) {
    start(1);
    std::istringstream script("hint\ndump\n");
    std::ostringstream out, err;
    ASSERT_EQ(runScript(script, *harness, out, err), 0) << err.str();
    const nlohmann::json dump = nlohmann::json::parse(out.str());
    const nlohmann::json& hint = dump["hint"];
    EXPECT_EQ(hint["shown"], "move");
    EXPECT_EQ(hint["cells"], nlohmann::json({20, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(hint["waitFrames"], 0);
    EXPECT_EQ(hint["movesToWin"], 1);
    EXPECT_EQ(hint["freeUses"], 0);

    std::istringstream bad("hint now\n");
    EXPECT_EQ(runScript(bad, *harness, out, err), 2);
    EXPECT_NE(err.str().find("usage: hint"), std::string::npos) << err.str();
}

// Where the guards move, the hint comes from the bound of the level without them met by a real
// line: each move, played in the rules at its moment, keeps the promise one move shorter.
TEST_F(HintTest, OnALevelWhoseGuardPatrolsItsTimedMovesWinAtThePromisedCount) {
    start(4, true, CAGEBREAK_ASSETS); // "Night Watch": a patrol to cross behind its back
    rules::LevelState s = battle->state;
    int moves = 0, first = -1, promised = -1;
    while (s.outcome == rules::Outcome::Playing && moves < 10) {
        const levelhint::Answer a = levelhint::ask(s, battle->timing);
        ASSERT_EQ(a.kind, levelhint::Answer::Move) << "after " << moves << " moves";
        if (promised >= 0) {
            EXPECT_EQ(a.movesToWin, promised - 1);
        }
        promised = a.movesToWin;
        if (first < 0)
            first = promised;
        ASSERT_TRUE(solve::playLineMove(s, solve::LineMove{a.waitFrames, a.cells}, battle->timing));
        ++moves;
    }
    EXPECT_EQ(s.outcome, rules::Outcome::Won);
    EXPECT_EQ(moves, first);
    EXPECT_EQ(first, 3);
    pressHint();
    EXPECT_EQ(view().shown(), LevelHintView::Shown::Move);
}

// Level 5's watchman costs two moves: without guards it is won in 3, with them in 5 at the fewest.
// After a move wasted, its par less the moves made (4) is below the 5 a win still takes, and no line
// of 4 exists: nothing is known.
TEST_F(HintTest, SaysNoHintYetAtNoCostWhereNoRealLineMeetsTheBound) {
    start(5, true, CAGEBREAK_ASSETS);
    store()->setPlayerMoney(100);
    drag({40, 41}); // from 41 the box is pushed as from 40
    ASSERT_TRUE(untilIdle());
    frames(1);
    pressHint();
    EXPECT_EQ(view().shown(), LevelHintView::Shown::NotYet);
    EXPECT_EQ(section()["shown"], "no hint yet");
    EXPECT_EQ(store()->getPlayerMoney(), 100);
    EXPECT_EQ(view().freeUsesLeft(), 1);
}

TEST_F(HintTest, TheHKeyPressesTheButtonUnlessAnOverlayIsOverTheLevel) {
    start(1);
    std::string error;
    ASSERT_TRUE(harness->tap("background/pause", error)) << error;
    frames(2);
    ASSERT_TRUE(pressKey(*harness, "H", error)) << error;
    frames(2);
    EXPECT_EQ(view().shown(), LevelHintView::Shown::None) << "the pause is over the level";

    start(1);
    ASSERT_TRUE(pressKey(*harness, "H", error)) << error;
    frames(2);
    EXPECT_EQ(view().shown(), LevelHintView::Shown::Move);
}

// Where guards move, each hint is followed in the game as a player would: the path drawn so that
// the finger lifts as the countdown ends. It wins at the first hint's count, each hint one move
// shorter; a hint asked while the line the last one found can still be followed comes from it
// (no search).
TEST_F(HintTest, FollowedWhereGuardsMoveItWinsAtThePromisedCount) {
    const struct {
        int level;
        bool blizzard; // the guards frozen first: the level stands still until the freeze runs out
    } plays[] = {{4, false}, {13, false}, {4, true}};
    for (const auto& [level, blizzard] : plays) {
        start(level, true, CAGEBREAK_ASSETS);
        store()->setPlayerMoney(1000);
        if (blizzard) {
            std::string error;
            ASSERT_TRUE(harness->tap("background/Button_2", error)) << error;
            ASSERT_TRUE(harness->until(
                [this] { return store()->getTouchOn() && battle->state.freezeMovesLeft > 0; }, 5));
        }
        int moves = 0, first = -1, promised = -1, known = 0;
        while (!battle->winShown && !battle->loseShown && moves < 10) {
            pressHint();
            ASSERT_EQ(view().shown(), LevelHintView::Shown::Move) << "level " << level << " after " << moves;
            const levelhint::Answer answer = view().answer();
            if (promised >= 0) {
                EXPECT_EQ(answer.movesToWin, promised - 1) << "level " << level;
                known += answer.states == 0 ? 1 : 0;
            }
            promised = answer.movesToWin;
            if (first < 0)
                first = promised;
            // The drag presses on the hero and enters a cell a frame: it lifts as the countdown ends.
            while (view().framesToLift() > static_cast<int>(answer.cells.size()))
                frames(1);
            drag(answer.cells);
            ASSERT_TRUE(untilIdle());
            frames(1);
            ++moves;
        }
        EXPECT_TRUE(battle->winShown) << "level " << level;
        EXPECT_EQ(moves, first) << "level " << level;
        if (!blizzard) {
            EXPECT_GT(known, 0) << "level " << level << ": the second hint is asked while its line holds";
        }
    }
}

// A hint that takes more than a frame's slice shows "thinking" until it is ready: one slice a frame,
// so it arrives after as many frames as a planner asked the same state needs slices, with the
// answer that planner gives, whatever the machine's speed.
TEST_F(HintTest, TheAnswerArrivesOverFramesASliceAFrame) {
    start(2, true, CAGEBREAK_ASSETS);
    const rules::LevelState asked = battle->state;
    levelhint::Planner planner;
    planner.ask(asked, battle->timing);
    int slices = 1;
    while (!planner.advance())
        ++slices;
    ASSERT_GT(slices, 3) << "a search of more than one slice";
    ASSERT_EQ(planner.answer().kind, levelhint::Answer::Move);

    std::string error;
    ASSERT_TRUE(harness->tap("background/hint", error)) << error;
    EXPECT_EQ(view().shown(), LevelHintView::Shown::Thinking);
    EXPECT_EQ(section()["shown"], "thinking");
    int framesTaken = 0;
    while (view().shown() == LevelHintView::Shown::Thinking && framesTaken < 10 * slices) {
        frames(1);
        ++framesTaken;
    }
    EXPECT_EQ(framesTaken, slices - 2) << "the press's frame works two slices: its own and its update's";
    EXPECT_EQ(view().shown(), LevelHintView::Shown::Move);
    EXPECT_EQ(view().answer().cells, planner.answer().cells);
    EXPECT_EQ(view().answer().movesToWin, planner.answer().movesToWin);
}

// Where guards move, the first hint of a level searches the level's bound without them first, a
// slice a frame as well: "thinking" for at least as many frames as the bound's moves fill slices,
// then the answer a planner worked to the end gives.
TEST_F(HintTest, TheFirstHintWhereGuardsMoveSearchesTheBoundOverFrames) {
    start(4, true, CAGEBREAK_ASSETS);
    pressHint(); // level 4's bound is the one kept now, whatever an earlier test left
    start(13, true, CAGEBREAK_ASSETS);
    rules::LevelState asked = battle->state;
    solve::settle(asked, battle->timing);
    asked.baseSteps = 250;
    asked.extraSteps = 0;
    const long boundMoves = solve::RelaxedBound(asked, battle->timing, levelhint::kBoundStates).work();
    std::string error;
    ASSERT_TRUE(harness->tap("background/hint", error)) << error;
    int framesTaken = 0;
    while (view().shown() == LevelHintView::Shown::Thinking && framesTaken < 1000) {
        frames(1);
        ++framesTaken;
    }
    EXPECT_GE(framesTaken, boundMoves / (2 * levelhint::kSliceBoundMoves)) << boundMoves << " moves";
    ASSERT_EQ(view().shown(), LevelHintView::Shown::Move);
    const levelhint::Answer whole = levelhint::ask(battle->state, battle->timing);
    EXPECT_EQ(view().answer().cells, whole.cells);
    EXPECT_EQ(view().answer().movesToWin, whole.movesToWin);
}

// While it searches, a prop used or a move drawn changes what was asked: the search is dropped,
// nothing is paid, and no stale answer shows later.
TEST_F(HintTest, APropUsedWhileItSearchesPutsTheSearchAway) {
    start(2, true, CAGEBREAK_ASSETS);
    store()->setPlayerMoney(100);
    std::string error;
    ASSERT_TRUE(harness->tap("background/hint", error)) << error;
    ASSERT_EQ(view().shown(), LevelHintView::Shown::Thinking);
    ASSERT_TRUE(harness->tap("background/Button_1", error)) << error; // +3
    frames(1);
    EXPECT_EQ(view().shown(), LevelHintView::Shown::None);
    ASSERT_TRUE(harness->until([] { return store()->getTouchOn(); }, 5));
    frames(120);
    EXPECT_EQ(view().shown(), LevelHintView::Shown::None);
    EXPECT_EQ(view().freeUsesLeft(), 1);
}

// The real line searched a slice at a time is the same whatever the slice, and it wins in the real
// rules in exactly the bound's moves, level 20's start within a hint's paths.
TEST_F(HintTest, TheRealLineAtTheBoundWinsInItsMovesWhateverTheSlice) {
    std::unique_ptr<solve::RelaxedBound> kept;
    rules::LevelState s;
    for (const int level : {4, 13, 20}) {
        start(level, true, CAGEBREAK_ASSETS);
        s = battle->state;
        solve::settle(s, battle->timing);
        kept = std::make_unique<solve::RelaxedBound>(s, battle->timing, levelhint::kBoundStates);
        const solve::RelaxedBound& bound = *kept;
        ASSERT_TRUE(bound.holds()) << bound.fault();
        std::vector<solve::LineMove> first;
        for (const long slice : {1L, 7L, levelhint::kHintPlays}) {
            solve::RealLineSearch search(bound, s, battle->timing, bound.fewest(), levelhint::kHintPlays);
            while (search.advance(slice) == solve::RealLineSearch::Result::Searching) {
            }
            ASSERT_EQ(search.result(), solve::RealLineSearch::Result::Found) << "level " << level;
            ASSERT_EQ(static_cast<int>(search.line().size()), bound.fewest()) << "level " << level;
            if (first.empty())
                first = search.line();
            rules::LevelState played = s;
            for (std::size_t i = 0; i < first.size(); ++i) {
                EXPECT_EQ(search.line()[i].waitFrames, first[i].waitFrames) << "level " << level;
                EXPECT_EQ(search.line()[i].cells, first[i].cells) << "level " << level;
                ASSERT_TRUE(solve::playLineMove(played, search.line()[i], battle->timing));
                if (i + 1 < first.size())
                    solve::settle(played, battle->timing);
            }
            EXPECT_EQ(played.outcome, rules::Outcome::Won) << "level " << level;
        }
    }
}

// The bound of a level where guards or spikes move, searched a slice at a time as the hint does,
// is the same search whatever the slice: the same places, each with the same fewest moves.
TEST_F(HintTest, TheBoundSearchedASliceAtATimeIsTheSameWhateverTheSlice) {
    for (const int level : {4, 13, 17}) {
        start(level, true, CAGEBREAK_ASSETS);
        rules::LevelState s = battle->state;
        solve::settle(s, battle->timing);
        const solve::RelaxedBound whole(s, battle->timing, levelhint::kBoundStates);
        ASSERT_TRUE(whole.holds()) << "level " << level << ": " << whole.fault();
        std::unordered_map<solve::Key, int, solve::KeyHash> fewestAt;
        whole.forEachPlace([&](const solve::Key& place, int fewest) { fewestAt.emplace(place, fewest); });
        ASSERT_EQ(static_cast<long>(fewestAt.size()), whole.states()) << "level " << level;
        for (const long slice : {1L, 7L}) {
            solve::RelaxedBound sliced(s, battle->timing, levelhint::kBoundStates,
                                       solve::RelaxedBound::Sliced{});
            long slices = 0;
            while (!sliced.advance(slice)) {
                ++slices;
                EXPECT_FALSE(sliced.holds());
                EXPECT_EQ(sliced.boundAt(s), 0) << "no bound before the search has ended";
            }
            ASSERT_TRUE(sliced.holds()) << "level " << level << ": " << sliced.fault();
            EXPECT_GT(slices, 10) << "level " << level << ": the search went on over many slices";
            EXPECT_EQ(sliced.work(), whole.work()) << "level " << level;
            EXPECT_EQ(sliced.fewest(), whole.fewest()) << "level " << level;
            EXPECT_EQ(sliced.boundAt(s), whole.boundAt(s)) << "level " << level;
            long same = 0;
            sliced.forEachPlace([&](const solve::Key& place, int fewest) {
                const auto found = fewestAt.find(place);
                same += found != fewestAt.end() && found->second == fewest ? 1 : 0;
            });
            EXPECT_EQ(sliced.states(), whole.states()) << "level " << level;
            EXPECT_EQ(same, whole.states()) << "level " << level << ", slice " << slice;
        }
    }
}

// Level 5's watchman costs two moves, so after its first push the level without guards is won in
// fewer moves than the 4 it takes. A play without props still has its par less the moves made to
// go, and a real line meets that; once the blizzard was used that bound is gone.
TEST_F(HintTest, WhereTheGuardsCostMovesTheParLessTheMovesMadeIsMet) {
    start(5, true, CAGEBREAK_ASSETS);
    drag({40, 39, 30});
    ASSERT_TRUE(untilIdle());
    frames(210);
    for (const bool blizzard : {false, true}) {
        levelhint::Planner planner;
        if (blizzard)
            planner.noteBlizzard();
        planner.ask(battle->state, battle->timing);
        while (!planner.advance()) {
        }
        if (blizzard) {
            EXPECT_EQ(planner.answer().kind, levelhint::Answer::NotYet);
        } else {
            ASSERT_EQ(planner.answer().kind, levelhint::Answer::Move);
            EXPECT_EQ(planner.answer().movesToWin, 4);
        }
    }
}

// Where nothing moves while the hero stands, the hint's search leaves out the walks the hero could
// go on with and the dying heroes, as the fewest-moves search does: from every state of a recorded
// line it finds the fewest moves that search proves, and the line it gives starts with a move of
// one of them.
TEST_F(HintTest, TheStillLevelsSearchFindsTheProvenFewestMovesAlongTheRecordedLines) {
    for (const int level : {1, 2, 7}) {
        start(level, true, CAGEBREAK_ASSETS);
        int checked = 0;
        for (const SolutionStep& step : recordedSolution(level).win.steps) {
            if (step.path.empty()) {
                harness->wait(step.waitSeconds);
                continue;
            }
            rules::LevelState s = rulesState();
            solve::settle(s, battle->timing);
            ASSERT_TRUE(solve::standsStill(s, battle->timing)) << "level " << level;
            solve::StillMoves moves(battle->timing, !solve::noGuardActs(s));
            solve::StillLines lines(s, battle->timing, moves, 1'000'000);
            while (lines.advance(1'000) == solve::StillLines::Result::Searching) {
            }
            solve::Limits limits;
            limits.wholeTree = false;
            const solve::Report proven = solve::Search(s, battle->timing, limits).run();
            ASSERT_EQ(lines.result(), solve::StillLines::Result::Found) << "level " << level;
            EXPECT_EQ(lines.fewest(), proven.minimum) << "level " << level << " after " << checked;
            int movesToWin = 0;
            std::vector<int> cells;
            ASSERT_TRUE(lines.nextMove(s, movesToWin, cells));
            EXPECT_EQ(movesToWin, proven.minimum);
            rules::LevelState after = s;
            ASSERT_TRUE(solve::playPath(after, cells, battle->timing));
            if (movesToWin > 1) {
                solve::settle(after, battle->timing);
                EXPECT_EQ(solve::Search(after, battle->timing, limits).run().minimum, movesToWin - 1)
                    << "level " << level << ": the hint's move keeps the fewest";
            } else {
                EXPECT_EQ(after.outcome, rules::Outcome::Won);
            }
            drag(step.path);
            ASSERT_TRUE(untilIdle());
            frames(1);
            ++checked;
        }
        EXPECT_TRUE(battle->winShown) << "level " << level;
        EXPECT_GT(checked, 2) << "level " << level;
    }
}
