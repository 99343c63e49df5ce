#pragma once

#include "engine/platform/Host.h"

#include <set>
#include <string>
#include <vector>

namespace headless {

// A host that answers to a chosen set of method names and records every call.
class RecordingHost : public engine::Host {
public:
    struct Call {
        std::string method;
        int argument;
    };

    bool hasActivity() const override { return activity_; }
    bool hasMethod(const std::string& name) const override { return methods_.count(name) > 0; }
    void callMethod(const std::string& name, int argument) override { calls_.push_back({name, argument}); }

    void setActivity(bool present) { activity_ = present; }
    void setMethods(std::set<std::string> names) { methods_ = std::move(names); }
    const std::vector<Call>& calls() const { return calls_; }

private:
    bool activity_ = true;
    std::set<std::string> methods_{"callWeiXin", "openUrl"};
    std::vector<Call> calls_;
};

} // namespace headless
