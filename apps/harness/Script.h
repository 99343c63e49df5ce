#pragma once

#include <istream>
#include <ostream>

class Harness;

// Runs a play script line by line against the harness (the language is described in
// docs/scripting.md). `dump` lines go to out; a bad line prints "line N: <what is wrong>" to err
// and stops. Returns the exit status: 0, or 2 for a bad line.
int runScript(std::istream& script, Harness& harness, std::ostream& out, std::ostream& err);
