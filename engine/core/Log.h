#pragma once
#include <functional>
#include <string_view>

namespace engine {

// The app's console log: plain lines, no levels, no timestamps.
void log(std::string_view line);

// Replaces where log lines go (tests capture them); an empty sink restores stdout.
void setLogSink(std::function<void(std::string_view)> sink);

}  // namespace engine
