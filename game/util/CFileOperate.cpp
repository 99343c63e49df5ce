/*
 * Reads an asset through the engine's file utilities into a frame string; a null path gives empty
 * text.
 */
#include "game/util/CFileOperate.h"

#include "engine/base/FrameString.h"
#include "engine/platform/FileUtils.h"

const char* CFileOperate::getFileString(const char* path) {
    std::string text = path ? engine::FileUtils::getInstance()->getStringFromFile(path) : std::string();
    return engine::FrameString::create(std::move(text))->c_str();
}
