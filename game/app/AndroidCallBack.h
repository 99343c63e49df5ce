#pragma once

#include "game/app/CSingleton.h"

// Temporary stand-in for the host bridge until it lands.
class AndroidCallBack : public CSingleton<AndroidCallBack> {
public:
    virtual ~AndroidCallBack() = default;
    void callWeiXin(int level) { lastShare = level; }
    int lastShare = -1;
};
