#pragma once

#include "engine/platform/Host.h"

#include <string>
#include <thread>
#include <vector>

// The host of the desktop program, in the place of the phone's activity. "callWeiXin" writes a
// share card (the won level's screen with a band naming the level and showing its stars) into
// the user's pictures folder and logs its path, then reports the share (or its failure, as -1)
// from a thread of its own, as a phone's host would; "openUrl" logs the more-games request and
// runs nothing.
class DesktopHost : public engine::SimpleHost {
public:
    DesktopHost();
    // Waits for the reports still on their way.
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // $XDG_PICTURES_DIR, else ~/Pictures/Cagebreak.
    static std::string picturesFolder();

protected:
    bool hasMethod(const std::string& name) const override;
    void call(const std::string& name, int argument) override;

private:
    void share(int levelNumber);
    std::vector<std::thread> reports_;
};
