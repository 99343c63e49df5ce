#pragma once

#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

// Runs a play script on a freshly launched game with the shipped assets; returns its last dump
// (null when it dumped nothing). A bad script line fails the test.
inline nlohmann::json lastDumpOf(const std::string& script) {
    Harness harness(Harness::Options{CAGEBREAK_ASSETS, ""});
    harness.launch();
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(runScript(in, harness, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::string line, last;
    while (std::getline(lines, line))
        last = line;
    return last.empty() ? nlohmann::json() : nlohmann::json::parse(last);
}
