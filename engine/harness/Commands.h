#pragma once
// Lines that services add to the automation script language (e.g. "push", "notifications").
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine::harness {

struct Command {
    int line = 0;
    std::string name;                // the first word of the line
    std::string rest;                // everything after it, trimmed
    std::vector<std::string> words;  // rest split at blanks
};

// Returns the error message (reported as "script:LINE: message", exit non-zero), or empty on success.
using CommandHandler = std::function<std::string(const Command&)>;

// Adds a script line. Built-in names (wait, tap, ...) cannot be replaced. A script is checked for
// unknown words once the app has started, so register before runApp or in the app's start.
void addCommand(const std::string& name, CommandHandler handler);
bool hasCommand(const std::string& name);

// For registering from a translation unit that the program links anyway.
struct CommandRegistration {
    CommandRegistration(const std::string& name, CommandHandler handler) { addCommand(name, std::move(handler)); }
};

// Lets virtual time pass as "wait" does: frame by frame, running timers and transitions.
void advance(Millis ms);

// True while something outside the engine's clock is in flight (HTTP requests): each frame step then
// lasts a real frame, so answers arrive as they would in a run with a real clock.
void setNetworkProbe(std::function<bool()> probe);

}  // namespace engine::harness
