#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {

// A string that lives until the end of the current frame (it is autoreleased), so that a
// helper can hand out a C string without the caller managing it.
class FrameString : public Ref {
public:
    static FrameString* create(std::string text);
    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }

private:
    explicit FrameString(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

} // namespace engine
