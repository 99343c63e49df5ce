#pragma once

#include "engine/platform/Host.h"

#include <set>
#include <string>
#include <vector>

namespace headless {

// The game's host class with a chosen set of method names; records every call it is given.
class RecordingHost : public engine::SimpleHost {
public:
    struct Call {
        std::string method;
        int argument;
    };

    RecordingHost() : SimpleHost("com/qd/bnt/AppActivity", "getActivity") {}

    void setActivity(bool present) { activity_ = present; }
    void setMethods(std::set<std::string> names) { methods_ = std::move(names); }
    const std::vector<Call>& calls() const { return calls_; }

protected:
    bool hasActivity() const override { return activity_; }
    bool hasMethod(const std::string& name) const override { return methods_.count(name) > 0; }
    void call(const std::string& name, int argument) override { calls_.push_back({name, argument}); }

private:
    bool activity_ = true;
    std::set<std::string> methods_{"callWeiXin", "openUrl"};
    std::vector<Call> calls_;
};

} // namespace headless
