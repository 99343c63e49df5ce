// The bridge to the host: calls out looked up by class, name and signature; the share reward of
// the host's answers, kept across restarts; answers from another thread taken over to the main
// thread; the host's music switch.

#include "ScreenRun.h"
#include "game/data/InfoVector.h"
#include "game/host/AndroidCallBack.h"

#include <algorithm>
#include <thread>

namespace {

// Runs the game on the map and tests the host bridge in both directions. Calls out go through
// AndroidCallBack and are recorded by the headless host, while answers come in through hostShare,
// hostMusic or the native callback and show up in the store. Levels count from 1 on the host's
// side and from 0 in the store, so a share of level 1 lands in getWeiXinShare(0). A dump takes the
// log gathered so far, so the one in SetUp leaves each test with its own lines.
InfoVector* store() {
    return InfoVector::getInstance();
}

bool logged(const nlohmann::json& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

} // namespace

class HostBridge : public ScreenRun {
protected:
    void SetUp() override {
        ScreenRun::SetUp();
        start(local(2026, 3, 14, 10, 0, 0));
        gotoScreen("map");
        game->dump(); // takes the log so far
    }
    const std::vector<headless::RecordingHost::Call>& calls() { return game->backend().host().calls(); }
};

TEST_F(HostBridge, SharingCallsTheHostWithTheLevelNumberAndMoreGamesOpensItsPage) {
    AndroidCallBack::getInstance()->callWeiXin(2);
    AndroidCallBack::getInstance()->CallMoreGame();
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].method, "callWeiXin");
    // Level index 2 goes out as level number 3.
    EXPECT_EQ(calls()[0].argument, 3);
    EXPECT_EQ(calls()[1].method, "openUrl");
    EXPECT_EQ(calls()[1].argument, 0);
    const nlohmann::json log = game->dump()["log"];
    EXPECT_EQ(log[0], "点击Android分享.....");
    EXPECT_EQ(log[1], "static调用成功！");
    EXPECT_EQ(log[2], "正确获取到 jobj");
    EXPECT_EQ(log[3], "调用成功！");
}

TEST_F(HostBridge, AMissingActivityOrMethodIsOnlyLogged) {
    // The activity is still found but callWeiXin is not, so the call fails at the method. Further
    // down the activity itself is gone, so the lookup fails earlier, although openUrl is still
    // listed.
    game->backend().host().setMethods({"openUrl"});
    AndroidCallBack::getInstance()->callWeiXin(0);
    EXPECT_TRUE(logged(game->dump()["log"], "调用失败！"));
    game->backend().host().setActivity(false);
    AndroidCallBack::getInstance()->CallMoreGame();
    EXPECT_TRUE(logged(game->dump()["log"], "static调用失败！"));
    EXPECT_TRUE(calls().empty());
}

TEST_F(HostBridge, SharesEarnTheFullRewardThenTwoReducedOnesThenNothingAcrossARestart) {
    // Level 1's share row: 200 coins, then 50 % of that for the second and third share.
    ASSERT_EQ(store()->getWeChatInfoById(0)->itemId, 0);
    ASSERT_EQ(store()->getWeChatInfoById(0)->num, 200);
    ASSERT_EQ(store()->getWeChatInfoById(0)->percent, 50);
    hostShare(*game, 1);
    EXPECT_EQ(store()->getPlayerMoney(), 200);
    EXPECT_TRUE(store()->getShowWeChatLayer());
    hostShare(*game, 1);
    EXPECT_EQ(store()->getPlayerMoney(), 300);

    // After the restart the third share must bring 300 to 400, which works only if both the coins
    // and the share count were stored.
    start(local(2026, 3, 14, 11, 0, 0));
    gotoScreen("map");
    EXPECT_EQ(store()->getWeiXinShare(0), 2);
    hostShare(*game, 1);
    EXPECT_EQ(store()->getPlayerMoney(), 400);
    hostShare(*game, 1);
    EXPECT_EQ(store()->getPlayerMoney(), 400) << "no reward after the third share";
    EXPECT_EQ(store()->getWeiXinShare(0), 4) << "the count goes on";
}

TEST_F(HostBridge, ASinglePieceRewardsTheFirstShareOnly) {
    // Level 2's share row: one of item 4.
    ASSERT_EQ(store()->getWeChatInfoById(1)->num, 1);
    const int item = store()->getWeChatInfoById(1)->itemId;
    const int before = store()->getItemCount(item);
    hostShare(*game, 2);
    hostShare(*game, 2);
    EXPECT_EQ(store()->getItemCount(item), before + 1);
}

TEST_F(HostBridge, FailedAndUnknownSharesChangeNothing) {
    const int levels = static_cast<int>(store()->getMapInfo().size());
    // Host numbers start at 1, so 0 names no level, and levels + 1 is the first number past the
    // table.
    for (int v : {-1, 0, levels + 1, 1000}) {
        hostShare(*game, v);
        EXPECT_EQ(store()->getPlayerMoney(), 0) << v;
        EXPECT_FALSE(store()->getShowWeChatLayer()) << v;
    }
    // Every level is checked, so a bad number counted towards some other level would show.
    for (int level = 0; level < levels; ++level)
        EXPECT_EQ(store()->getWeiXinShare(level), 0);
    const nlohmann::json log = game->dump()["log"];
    EXPECT_TRUE(logged(log, "share of level 1000 ignored: the level table has " + std::to_string(levels) +
                                " levels"));
}

TEST_F(HostBridge, AnAnswerFromTheHostsThreadIsTakenInTheNextFrame) {
    std::thread host([] { Java_com_qd_bnt_AppActivity_callBackWeiXin(nullptr, nullptr, 1); });
    // The callback has fully returned before the coins are read, so the 0 below shows that the
    // answer is waiting for a frame, not that the thread was slow.
    host.join();
    EXPECT_EQ(store()->getPlayerMoney(), 0) << "not on the host's thread";
    game->frames(1);
    EXPECT_EQ(store()->getPlayerMoney(), 200);
    EXPECT_EQ(store()->getWeiXinShare(0), 1);
}

TEST_F(HostBridge, TheHostsMusicSwitchPausesOrRestartsTheTrackAndIsStored) {
    auto& audio = game->backend().audio();
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    hostMusic(*game, 0);
    EXPECT_FALSE(store()->getIsSoundOn());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // The default passed is true, so false can only come from a stored value.
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBoolForKey("sonudOn", true));
    hostMusic(*game, 1);
    EXPECT_TRUE(store()->getIsSoundOn());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // The track starts again from its beginning rather than resuming where it paused.
    EXPECT_EQ(audio.calls().back().operation, "rewindBackgroundMusic");
}

TEST_F(HostBridge, TheMKeyIsTheHostsMusicSwitch) {
    std::string error;
    ASSERT_TRUE(pressKey(*game, "M", error)) << error;
    game->frames(1);
    EXPECT_FALSE(store()->getIsSoundOn());
    ASSERT_TRUE(pressKey(*game, "m", error)) << error;
    // The key takes effect in the following frame, so each press gets one before the switch is
    // read.
    game->frames(1);
    EXPECT_TRUE(store()->getIsSoundOn());
    EXPECT_FALSE(pressKey(*game, "F1", error));
}
