#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class Harness;

// Thrown by a command for a bad line; the runner prints "line N: <message>".
struct ScriptError {
    std::string message;
};

// A command of the script language: its words (the command name first) and the dump stream.
using ScriptCommand = std::function<void(Harness&, const std::vector<std::string>& words, std::ostream& out)>;
// A condition of `until`: its words after the condition name.
using UntilCondition = std::function<std::function<bool()>(Harness&, const std::vector<std::string>& words)>;

// A word of a command that must be a whole number that an int holds; a ScriptError naming `what`
// otherwise.
int scriptInt(const std::string& word, const char* what);

// The words of a script line, its comment (from '#' to the end) left out.
std::vector<std::string> scriptLineWords(std::string line);

// Adds a command or an `until` condition to the language (see Extensions.cpp).
void registerScriptCommand(const std::string& name, ScriptCommand command);
void registerUntilCondition(const std::string& name, UntilCondition condition);

// Runs a play script line by line against the harness (the language is described in
// docs/scripting.md). `dump` lines go to out; a bad line prints "line N: <what is wrong>" to err
// and stops. Returns the exit status: 0, or 2 for a bad line.
int runScript(std::istream& script, Harness& harness, std::ostream& out, std::ostream& err);
