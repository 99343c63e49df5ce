/*
 * Carries calls between the game and its Android activity over JNI. Outgoing calls go through
 * callHost, which fetches the activity and then calls one of its methods. Incoming values arrive
 * in the extern "C" functions, pass through handOver to the main thread and end in a member
 * callback that updates the store.
 */
#include "game/host/AndroidCallBack.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "game/data/InfoVector.h"
#include "game/data/StoreTransaction.h"
#include "game/economy/ShareReward.h"

namespace {

// Runs the callback on the main thread, where the store may be touched (and the log written).
void handOver(int value, void (AndroidCallBack::*forward)(int)) {
    // Both captures are copies, because the host's call may have returned before the function
    // runs.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([value, forward] {
        engine::trace("走到JNI了-------->m_type:%d", value);
        (AndroidCallBack::getInstance()->*forward)(value);
    });
}

} // namespace

void AndroidCallBack::callHost(const char* method, int argument) {
    engine::Host* host = engine::Host::getInstance();
    engine::HostMethodInfo getter;
    engine::HostObject activity = nullptr;
    if (host->getStaticMethodInfo(getter, kHostClass, "getActivity", "()Ljava/lang/Object;"))
        activity = host->callStaticObjectMethod(getter);
    // The method called below is an instance method, so without an activity there is nothing to
    // call it on.
    if (!activity) {
        engine::trace("static调用失败！");
        return;
    }
    engine::trace("static调用成功！");
    engine::trace("正确获取到 jobj");
    engine::HostMethodInfo info;
    // The signature (I)V means one int in and nothing back, so each method called through here
    // must have that shape.
    if (!host->getMethodInfo(info, kHostClass, method, "(I)V")) {
        engine::trace("调用失败！");
        return;
    }
    engine::trace("调用成功！");
    host->callVoidMethod(activity, info, argument);
}

void AndroidCallBack::callWeiXin(int level) {
    engine::trace("点击Android分享.....");
    callHost("callWeiXin", level + 1);
}

void AndroidCallBack::CallMoreGame() {
    // The 0 only fills the int that callHost always passes.
    callHost("openUrl", 0);
}

void AndroidCallBack::callBackWeiXin(int v) {
    // Number 1 is index 0, so this keeps 0 and the negative values of a failed share from becoming
    // an index below zero.
    if (v < 1)
        return;
    InfoVector* store = InfoVector::getInstance();
    const int level = v - 1;
    const int levels = static_cast<int>(store->getMapInfo().size());
    if (level >= levels) {
        engine::log("share of level %d ignored: the level table has %d levels", v, levels);
        return;
    }
    engine::trace("Android成功分享到微信......");
    // The share and its reward are one commit: killed between them, the game keeps both or neither.
    StoreTransaction share;
    // Read before the share is added, since shareReward expects the count without this share. With
    // an amount of 10 and 50 percent, counts 0, 1, 2 and 3 give 10, 5, 5 and -1.
    const int sharesBefore = store->getWeiXinShare(level);
    store->addWeiXinShare(level, 1);
    store->setShowWeChatLayer(true);
    // The share is counted and the flag set by now, so a level without a row, or without a reward
    // left, still records them.
    const _WeChatInfo* row = store->getWeChatInfoById(level);
    if (!row)
        return;
    const int reward = shareReward(*row, sharesBefore);
    if (reward < 0) {
        engine::trace("木有奖励啦~~~~~~");
        return;
    }
    store->addItemCount(row->itemId, reward);
}

void AndroidCallBack::callBackMusic(int v) {
    InfoVector::getInstance()->setMusicOpen(v != 0);
}

extern "C" {

// JNI finds the function by this exact name, built from package, class and method, so renaming
// either side breaks the link.
void Java_com_qd_bnt_AppActivity_callBackWeiXin(void*, engine::HostObject, int value) {
    handOver(value, &AndroidCallBack::callBackWeiXin);
}

void Java_com_qd_bnt_AppActivity_callbackMusic(void*, engine::HostObject, int value) {
    handOver(value, &AndroidCallBack::callBackMusic);
}
}
