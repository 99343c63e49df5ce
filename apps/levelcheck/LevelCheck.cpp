/*
 * Runs the checks of an asset folder and gathers their results in one report. The level table is
 * read first, then the assets that all levels share are checked, then each chosen level goes
 * through its data contract, its recorded solution and, on request, the par proof. A fault does
 * not end the run, so one pass shows the faults of all the chosen levels.
 */
#include "apps/levelcheck/LevelCheck.h"

#include "apps/levelcheck/LevelContract.h"
#include "apps/levelcheck/ParProof.h"
#include "apps/levelcheck/Replay.h"
#include "apps/levelcheck/Solution.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "game/battle/PlayedAssetsCheck.h"

LevelCheckReport checkLevels(const std::string& assetRoot, int onlyLevel, bool withPar) {
    LevelCheckReport report;
    auto* files = engine::FileUtils::getInstance();
    files->setAssetRoot(assetRoot);
    const std::vector<LevelRecord> levels = readLevelTable(report.faults);
    if (onlyLevel > static_cast<int>(levels.size()))
        report.faults.push_back("level " + std::to_string(onlyLevel) + ": Info/MapInfo.csv has only " +
                                std::to_string(levels.size()) + " levels");
    // What every level plays: a figure or effect that is missing or plays for another length than
    // the rules give it would break any level.
    for (std::string& fault : checkPlayedAssets())
        report.faults.push_back(std::move(fault));
    for (const LevelRecord& level : levels) {
        // An onlyLevel of 0 or below selects every level.
        if (onlyLevel > 0 && level.number != onlyLevel)
            continue;
        ++report.levels;
        // Set again for each level, so that its file lookups do not depend on what the replay or
        // proof of the level before left behind.
        files->setAssetRoot(assetRoot);
        std::vector<std::string> faults = checkLevelContract(level);
        // Taken before the solution is looked at: a missing or unreadable solution does not hold
        // back the par proof, only a broken contract does.
        const bool sound = faults.empty();
        const std::string solutionFile = "solutions/level" + std::to_string(level.number) + ".txt";
        Solution solution;
        std::string error;
        if (!files->isFileExist(solutionFile))
            faults.push_back("level " + std::to_string(level.number) + ": " + solutionFile +
                             ": the recorded solution is missing");
        else if (!parseSolution(files->getStringFromFile(solutionFile), solution, error))
            faults.push_back("level " + std::to_string(level.number) + ": " + solutionFile + " " + error);
        // A level whose data are broken cannot be played meaningfully: its faults say enough.
        else if (faults.empty())
            faults = replaySolution(assetRoot, level, solution);
        // Frees what this level's check left in the pool, which would otherwise pile up over the
        // whole table.
        engine::AutoreleasePool::instance().drain();
        if (withPar && sound) {
            ParProof proof = provePar(assetRoot, level);
            faults.insert(faults.end(), proof.faults.begin(), proof.faults.end());
            if (!proof.note.empty())
                report.notes.push_back(proof.note);
            engine::AutoreleasePool::instance().drain();
        }
        report.faults.insert(report.faults.end(), faults.begin(), faults.end());
    }
    return report;
}
