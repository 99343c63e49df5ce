#pragma once

#include <string>

namespace engine {

// A method of the host program, found by class, name and signature, as the phone's native
// interface finds a Java method.
struct HostMethodInfo {
    std::string className;
    std::string methodName;
    std::string signature;
};

// An object handed out by the host (on a phone, the running activity); null means none.
using HostObject = const void*;

// The program around the game (on a phone, the activity that loads it), reached the way the
// phone's native interface reaches Java: look a method up by class, name and signature, then call
// it. The host answers back through the game's exported callbacks, possibly from a thread of its
// own.
class Host {
public:
    virtual ~Host() = default;

    // The host in use; one with no methods until a backend installs its own.
    static Host* getInstance();
    // Installs a host; null restores the empty one. The caller keeps ownership.
    static void setInstance(Host* host);

    // True, with the method filled in, when the host has a static method of that class, name and
    // signature.
    virtual bool getStaticMethodInfo(HostMethodInfo& method, const std::string& className,
                                     const std::string& methodName, const std::string& signature) = 0;
    // The same for an instance method.
    virtual bool getMethodInfo(HostMethodInfo& method, const std::string& className,
                               const std::string& methodName, const std::string& signature) = 0;
    // Calls a static method of signature "()Ljava/lang/Object;"; null when there is no object.
    virtual HostObject callStaticObjectMethod(const HostMethodInfo& method) = 0;
    // Calls an instance method of signature "(I)V" on an object the host handed out.
    virtual void callVoidMethod(HostObject object, const HostMethodInfo& method, int argument) = 0;
};

// A host whose one class offers a static getter of its one object and void methods taking an
// int, by name: the shape of the game's host. Subclasses say which methods exist and what a call
// does.
class SimpleHost : public Host {
public:
    SimpleHost(std::string className, std::string getterName)
        : className_(std::move(className)), getterName_(std::move(getterName)) {}

    bool getStaticMethodInfo(HostMethodInfo& method, const std::string& className,
                             const std::string& methodName, const std::string& signature) override;
    bool getMethodInfo(HostMethodInfo& method, const std::string& className, const std::string& methodName,
                       const std::string& signature) override;
    HostObject callStaticObjectMethod(const HostMethodInfo& method) override;
    void callVoidMethod(HostObject object, const HostMethodInfo& method, int argument) override;

    static constexpr const char* kObjectGetterSignature = "()Ljava/lang/Object;";
    static constexpr const char* kIntMethodSignature = "(I)V";

protected:
    virtual bool hasActivity() const { return true; }
    virtual bool hasMethod(const std::string& name) const = 0;
    virtual void call(const std::string& name, int argument) = 0;

private:
    std::string className_;
    std::string getterName_;
};

} // namespace engine
