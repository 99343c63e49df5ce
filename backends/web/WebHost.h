#pragma once

#include "engine/platform/Host.h"

#include <functional>

namespace web {

// The page as the game's host: "callWeiXin" offers a share card of the won level as a PNG
// download and then reports the share as done; "openUrl" (more games) is logged, as the page has
// no such page to open. The page's music button reaches the game through the program.
class WebHost : public engine::SimpleHost {
public:
    WebHost() : SimpleHost("com/qd/bnt/AppActivity", "getActivity") {}

    // Called with the level number (from 1) once its share card has been offered.
    void onShared(std::function<void(int)> callback) { onShared_ = std::move(callback); }

protected:
    bool hasMethod(const std::string& name) const override;
    void call(const std::string& name, int argument) override;

private:
    std::function<void(int)> onShared_;
};

} // namespace web
