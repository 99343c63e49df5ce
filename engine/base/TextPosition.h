#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Where byte `byte` of a text stands, as "line:column" (both counted from 1), for a reader's
// one-line error.
std::string lineAndColumn(std::string_view text, std::size_t byte);

} // namespace engine
