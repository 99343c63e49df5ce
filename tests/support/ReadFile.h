#pragma once

#include <fstream>
#include <iterator>
#include <string>

// The whole of a file as text; "" when it cannot be read (the test's own assertions then fail on
// what is missing).
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
