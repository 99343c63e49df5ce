/*
 * Carries out the host calls of the desktop program: a share request builds a card, writes it
 * under a free name and reports the outcome, while the other call only logs. Each report runs on a
 * thread kept in reports_, which the destructor joins.
 */
#include "apps/cagebreak/DesktopHost.h"

#include "apps/cagebreak/ShareCard.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "game/data/InfoVector.h"
#include "game/host/AndroidCallBack.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

DesktopHost::DesktopHost() : SimpleHost(AndroidCallBack::kHostClass, "getActivity") {}

DesktopHost::~DesktopHost() {
    // The threads use this host, and destroying a std::thread that is still joinable ends the
    // program, so each is joined before the members go.
    for (std::thread& report : reports_)
        report.join();
}

std::string DesktopHost::picturesFolder() {
    // An empty variable counts as unset. Without HOME either, the folder is ./Pictures/Cagebreak.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/Pictures/Cagebreak";
}

// Keep these names in step with call(), which silently ignores a name it does not know.
bool DesktopHost::hasMethod(const std::string& name) const {
    return name == "callWeiXin" || name == "openUrl";
}

void DesktopHost::call(const std::string& name, int argument) {
    if (name == "callWeiXin")
        share(argument);
    else if (name == "openUrl")
        engine::log("host: the more-games page was asked for (the desktop has none to open)");
}

void DesktopHost::share(int levelNumber) {
    const std::time_t now = engine::Clock::current().now();
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The format gives 15 characters for a four-digit year, well within the buffer.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Level numbers count from 1 but the stored stars from 0, so level 7 is read at index 6.
    const int stars = InfoVector::getInstance()->getMapStarNum(levelNumber - 1);
    const std::filesystem::path folder = picturesFolder();
    const std::string base =
        "cagebreak-level" + std::to_string(levelNumber) + "-" + std::to_string(stars) + "stars-" + stamp;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Two shares in the same second: the second card is "-2", and so on; none replaces another.
    std::filesystem::path card = folder / (base + ".png");
    for (int n = 2; std::filesystem::exists(card, ec); ++n)
        card = folder / (base + "-" + std::to_string(n) + ".png");
    std::string error;
    int reported = levelNumber;
    if (ec) {
        engine::log("host: cannot make the pictures folder %s: %s", folder.c_str(), ec.message().c_str());
        reported = -1;
    } else if (!writeShareCard(card.string(), levelNumber, stars, error)) {
        engine::log("host: cannot write the share card %s: %s", card.c_str(), error.c_str());
        reported = -1;
    } else {
        engine::log("host: share card written to %s", card.c_str());
    }
    // The answer comes from the host's own thread; the game takes it over to its main thread.
    reports_.emplace_back(
        [this, reported] { Java_com_qd_bnt_AppActivity_callBackWeiXin(nullptr, this, reported); });
}
