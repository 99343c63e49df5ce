#pragma once

#include "engine/base/Geometry.h"
#include "engine/ui/Picture.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Typed reading of the objects of a layout file. Every problem is thrown as a LayoutError that
// names the place in the file (a JSON pointer such as "/root/children/2/position") and what is
// wrong; the layout reader catches it and turns it into its one error line.
namespace engine::ui::layoutjson {

// Limits on widget properties, shared by the widget tree and its animations so that an animation
// can take a property anywhere the layout itself may put it.
inline constexpr double kMaxCoordinate = 1e6;
inline constexpr double kMaxScale = 1e4;
inline constexpr double kMaxAngle = 1e6;

struct LayoutError {
    std::string pointer;
    std::string message;
};

[[noreturn]] void fail(const std::string& pointer, const std::string& message);
// "/root/children" + "2" -> "/root/children/2", escaping '~' and '/' in keys.
std::string childPointer(const std::string& pointer, std::string_view key);

class JsonObject {
public:
    JsonObject(const nlohmann::json& value, std::string pointer);

    const std::string& pointer() const { return pointer_; }
    std::string pointerTo(std::string_view key) const { return childPointer(pointer_, key); }
    // Fails on the first key that is not among `known`, naming it and `what` the object is.
    void allowOnly(const std::vector<std::string_view>& known, const std::string& what) const;
    const nlohmann::json* find(std::string_view key) const;

    std::string requireString(std::string_view key) const;
    std::optional<std::string> optString(std::string_view key) const;
    std::optional<bool> optBool(std::string_view key) const;
    double requireNumber(std::string_view key, double min, double max) const;
    std::optional<double> optNumber(std::string_view key, double min, double max) const;
    std::optional<int> optInt(std::string_view key, int min, int max) const;
    std::optional<Vec2> optVec2(std::string_view key, double min, double max) const;
    // A number for both, or [x, y].
    std::optional<Vec2> optScale(std::string_view key, double min, double max) const;
    std::optional<Color4B> optColor(std::string_view key) const;
    // A file path string, {"file": path} or {"frame": name}.
    std::optional<Picture> optPicture(std::string_view key) const;
    // The array under `key`, or null when the key is absent.
    const nlohmann::json* optArray(std::string_view key) const;
    const nlohmann::json& requireArray(std::string_view key) const;

private:
    const nlohmann::json& object_;
    std::string pointer_;
};

// The same readers for a value that is not inside an object (array items, keyframe values).
double numberAt(const nlohmann::json& value, const std::string& pointer, double min, double max);
Vec2 vec2At(const nlohmann::json& value, const std::string& pointer, double min, double max);

} // namespace engine::ui::layoutjson
