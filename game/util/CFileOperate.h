#pragma once

#include "engine/base/Ref.h"
#include "game/util/CSingleton.h"

// Reads whole data files out of the packaged assets.
class CFileOperate : public engine::Ref, public CSingleton<CFileOperate> {
public:
    // The text of an asset file ("Info/MapInfo.csv"); empty when it is missing. The text lives
    // until the end of the frame.
    const char* getFileString(const char* path);
};
