#include "engine/platform/Host.h"

namespace engine {
namespace {

class AbsentHost : public Host {
public:
    bool hasActivity() const override { return false; }
    bool hasMethod(const std::string&) const override { return false; }
    void callMethod(const std::string&, int) override {}
};

Host* installed = nullptr;

} // namespace

Host* Host::getInstance() {
    static AbsentHost absent;
    return installed ? installed : &absent;
}

void Host::setInstance(Host* host) {
    installed = host;
}

} // namespace engine
