// Every game action that changes several stored values is one commit: the game is killed
// (SIGKILL, in a child process) just before and just after each disk sync of the action, and the
// save file afterwards holds either the whole action or none of it. (A commit is whole once its
// journal is removed, after its last sync: a kill at any sync of a single commit finds none of it,
// and a kill in the second of two commits finds the first one, torn from the rest.)

#include "engine/platform/KeyValueStore.h"
#include "game/battle/GameBattleLayer.h"
#include "game/host/AndroidCallBack.h"
#include "game/screens/GameBalanceLayer.h"
#include "game/screens/GameRoleLayer.h"
#include "game/screens/GameShopLayer.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/SavedValues.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sqlite3.h>
#include <sys/wait.h>

namespace {

// A file system in front of SQLite's own that counts the disk syncs and kills the process at a
// chosen one, before or after the sync reaches the disk.
namespace syncs {

sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;
sqlite3_io_methods methods;
int count = 0, killAt = 0;
bool killAfter = false;

struct File {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* inner(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

int sync(sqlite3_file* f, int flags) {
    ++count;
    if (count == killAt && !killAfter)
        ::raise(SIGKILL);
    const int rc = inner(f)->pMethods->xSync(inner(f), flags);
    if (count == killAt && killAfter)
        ::raise(SIGKILL);
    return rc;
}

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    const int rc = real->xOpen(real, name, f->real, flags, outFlags);
    f->base.pMethods = f->real->pMethods ? &methods : nullptr;
    return rc;
}

// Installed in the child only, as the default for every file opened after it.
void install() {
    real = sqlite3_vfs_find(nullptr);
    shim = *real;
    shim.zName = "cagebreak-sync-kill";
    shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    shim.xOpen = open;
    methods = {};
    methods.iVersion = 1; // no shared memory, no memory map: the rollback journal needs neither
    methods.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
    methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
        return inner(f)->pMethods->xRead(inner(f), b, n, at);
    };
    methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
        return inner(f)->pMethods->xWrite(inner(f), b, n, at);
    };
    methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        return inner(f)->pMethods->xTruncate(inner(f), size);
    };
    methods.xSync = sync;
    methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return inner(f)->pMethods->xFileSize(inner(f), size);
    };
    methods.xLock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); };
    methods.xUnlock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); };
    methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
    };
    methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return inner(f)->pMethods->xFileControl(inner(f), op, arg);
    };
    methods.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
    methods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
    };
    sqlite3_vfs_register(&shim, 1);
}

} // namespace syncs

using Values = std::map<std::string, long long>;

std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ActionCommit : public ScreenTest {
protected:
    // Runs `action` in a child that dies at disk sync `killAt` (0: never), before or after it.
    // Returns the syncs the child counted when it lived to the end, or -1 when it was killed.
    int runChild(const std::function<void()>& action, int killAt, bool after) {
        const pid_t child = ::fork();
        if (child == 0) {
            syncs::install();
            engine::KeyValueStore::getInstance()->open(savePath); // on the counting file system
            syncs::count = 0;
            syncs::killAt = killAt;
            syncs::killAfter = after;
            action();
            ::_exit(std::min(syncs::count, 200));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void restore(const std::string& saved) {
        std::filesystem::remove(savePath + "-journal");
        std::ofstream(savePath, std::ios::binary | std::ios::trunc) << saved;
    }
    // Kills the action at each of its disk syncs and checks the file holds all of it or none;
    // `whole` gets what the file holds after the whole action.
    void expectAllOrNothing(const char* what, const std::function<void()>& action, Values* whole = nullptr) {
        ASSERT_TRUE(engine::KeyValueStore::getInstance()->flush());
        const std::string saved = bytes(savePath);
        const Values before = savedValues(savePath);
        const int total = runChild(action, 0, false);
        ASSERT_GT(total, 0) << what << ": the action wrote nothing";
        const Values after = savedValues(savePath);
        ASSERT_NE(after, before) << what;
        if (whole)
            *whole = after;
        bool sawBefore = false;
        for (int at = 1; at <= total; ++at)
            for (const bool killAfter : {false, true}) {
                restore(saved);
                ASSERT_EQ(runChild(action, at, killAfter), -1) << what << ": not killed at sync " << at;
                const Values found = savedValues(savePath);
                EXPECT_TRUE(found == before || found == after)
                    << what << ": torn by a kill " << (killAfter ? "after" : "before") << " sync " << at
                    << " of " << total;
                sawBefore = sawBefore || found == before;
            }
        // The commit point is the journal's removal, after the last sync: every kill finds none.
        EXPECT_TRUE(sawBefore) << what;
        restore(saved);
    }
};

} // namespace

TEST_F(ActionCommit, AShopPurchaseIsOneCommit) {
    _ShopItemInfo* row = store->getShopItemInfoById(0);
    row->itemId = 4;
    row->num = 5;
    row->price = 10;
    row->page = 0;
    row->priceType = 1;
    store->setPlayerMoney(1030);
    auto* shop = addOverlay(GameShopLayer::create());
    shop->showLayer(0, 1);
    harness->frames(20);
    expectAllOrNothing("an item", [&] { press(shop->getPanels()[0], "buttonOk"); });

    row->itemId = kItemStamina;
    store->setPlayerTiLi(10);
    expectAllOrNothing("stamina", [&] { press(shop->getPanels()[0], "buttonOk"); });
}

TEST_F(ActionCommit, ARolePurchaseIsOneCommit) {
    store->setPlayerMoney(store->getShopRoleInfoById(1)->price + 7);
    auto* roles = addOverlay(GameRoleLayer::create());
    roles->showLayer(1);
    harness->frames(20);
    press(roles->getPanels()[1], "buttonOk"); // the question first: nothing is bought yet
    expectAllOrNothing("a role", [&] {
        std::string error;
        ASSERT_TRUE(harness->tap("confirmYes", error)) << error;
    });
}

TEST_F(ActionCommit, AWinsStarsRewardAndOpenedLevelAreOneCommit) {
    store->setPlayerWinStageNum(1);
    openLevel(2);
    store->getMapInfoById(1)->starNum = 3;
    store->setPlayerTiLi(10);
    auto* balance =
        dynamic_cast<GameBalanceLayer*>(runningBattle()->getChildByTag(GameBattleLayer::balanceLayerTag));
    ASSERT_NE(balance, nullptr);
    Values won;
    expectAllOrNothing(
        "a win",
        [&] {
            balance->setVisible(true);
            balance->showLayer(GameBalanceLayer::kWin);
        },
        &won);
    EXPECT_EQ(won["playerWinStage"], 2) << "the level the win opens is part of it";
    EXPECT_EQ(won["MapMaxStarNum1"], 3);
}

TEST_F(ActionCommit, AShareAndItsRewardAreOneCommit) {
    expectAllOrNothing("a share", [] { AndroidCallBack::getInstance()->callBackWeiXin(1); });
}

TEST_F(ActionCommit, ThePropsHandedBackAtCloseAreOneCommit) {
    store->setItemCount(4, 1);
    store->setPlayerMoney(100);
    store->setPlayerStageNum(0);
    auto* panel = addOverlay(GameBalanceLayer::create());
    panel->showLayer(GameBalanceLayer::kLevelStart);
    harness->frames(30);
    press(panel->getRoot(), "tongyong1/kaishi/item1/button"); // from stock
    press(panel->getRoot(), "tongyong1/kaishi/item3/button"); // bought
    expectAllOrNothing("the refund", [&] {
        press(panel->getRoot(), "tongyong1/close");
        harness->frames(6);
    });
}
