#pragma once

#include "engine/platform/Host.h"
#include "game/util/CSingleton.h"

// The bridge to the host program: the game's calls out (share a level, open the more-games page)
// and the host's answers back (a share done, the host's music switch).
class AndroidCallBack : public CSingleton<AndroidCallBack> {
public:
    static constexpr const char* kHostClass = "com/qd/bnt/AppActivity";

    virtual ~AndroidCallBack() = default;

    // Asks the host to share the level (index from 0); the host is given its number from 1.
    void callWeiXin(int level);
    // Asks the host to open its more-games page.
    void CallMoreGame();

    // The host shared level number v (from 1); a failed or cancelled share passes a negative
    // value. The first share of a level earns the share table's full reward, the next two a
    // reduced one. A number outside the level table is ignored with one log line.
    void callBackWeiXin(int v);
    // The host's music switch: 0 off, anything else on.
    void callBackMusic(int v);

private:
    void callHost(const char* method, int argument);
};

// The callbacks the host calls, under the names its native interface looks for. They may be
// called from any thread: each hands its value over to the game's main thread, where it is logged
// and forwarded to AndroidCallBack in the next frame.
extern "C" {
void Java_com_qd_bnt_AppActivity_callBackWeiXin(void* env, engine::HostObject thiz, int value);
void Java_com_qd_bnt_AppActivity_callbackMusic(void* env, engine::HostObject thiz, int value);
}
