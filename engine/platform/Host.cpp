/*
 * Keeps one program-wide host pointer and supplies two hosts: a fallback that finds no method, and
 * one that compares class, name and signature with its own. A caller looks up both methods, gets
 * the object from the static getter, then hands object and method to callVoidMethod, which checks
 * them again before the subclass's call() runs.
 */
#include "engine/platform/Host.h"

namespace engine {
namespace {

class AbsentHost : public Host {
public:
    bool getStaticMethodInfo(HostMethodInfo&, const std::string&, const std::string&,
                             const std::string&) override {
        return false;
    }
    bool getMethodInfo(HostMethodInfo&, const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    HostObject callStaticObjectMethod(const HostMethodInfo&) override { return nullptr; }
    void callVoidMethod(HostObject, const HostMethodInfo&, int) override {}
};

Host* installed = nullptr;

} // namespace

Host* Host::getInstance() {
    // Stands in while nothing is installed, so getInstance() never returns null.
    static AbsentHost absent;
    return installed ? installed : &absent;
}

void Host::setInstance(Host* host) {
    installed = host;
}

bool SimpleHost::getStaticMethodInfo(HostMethodInfo& method, const std::string& className,
                                     const std::string& methodName, const std::string& signature) {
    if (className != className_ || methodName != getterName_ || signature != kObjectGetterSignature)
        return false;
    // Written only on a match; a failed lookup leaves the caller's struct as it was.
    method = {className, methodName, signature};
    return true;
}

bool SimpleHost::getMethodInfo(HostMethodInfo& method, const std::string& className,
                               const std::string& methodName, const std::string& signature) {
    if (className != className_ || signature != kIntMethodSignature || !hasMethod(methodName))
        return false;
    method = {className, methodName, signature};
    return true;
}

HostObject SimpleHost::callStaticObjectMethod(const HostMethodInfo& method) {
    // The lookup can succeed and this still give null, when hasActivity() is false.
    if (method.className != className_ || method.methodName != getterName_ || !hasActivity())
        return nullptr;
    return this;
}

void SimpleHost::callVoidMethod(HostObject object, const HostMethodInfo& method, int argument) {
    // The host is its own activity object, so null or a foreign object is silently ignored.
    if (object != this || method.className != className_ || !hasMethod(method.methodName))
        return;
    call(method.methodName, argument);
}

} // namespace engine
