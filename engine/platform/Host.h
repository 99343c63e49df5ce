#pragma once

#include <string>

namespace engine {

// The program around the game (on a phone, the activity that loads it): it can be asked to run
// a named method with one int argument, when it has one by that name.
class Host {
public:
    virtual ~Host() = default;

    // The host in use; one with no methods until a backend installs its own.
    static Host* getInstance();
    // Installs a host; null restores the empty one. The caller keeps ownership.
    static void setInstance(Host* host);

    // False when there is no host object to call.
    virtual bool hasActivity() const = 0;
    virtual bool hasMethod(const std::string& name) const = 0;
    virtual void callMethod(const std::string& name, int argument) = 0;
};

} // namespace engine
