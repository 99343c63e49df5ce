#pragma once

#include <array>

// The skeleton of each playable role, by role number: "spine/<name>/skeleton.json" with its atlas
// "spine/<name>/<name>.atlas".
inline constexpr std::array<const char*, 3> kRoleSkeletons = {"titi", "kiki", "mina"};
