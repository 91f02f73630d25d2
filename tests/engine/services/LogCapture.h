/*
 * Keeps log lines in memory so that tests can check what was logged, how often and in which order.
 */
#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Collects log lines while it lives.
class LogCapture {
  public:
    // The sink holds a pointer to this object, so it must not be moved or copied while capturing.
    LogCapture() {
        engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // Removes the sink before the vector goes away.
    ~LogCapture() { engine::setLogSink({}); }
    bool has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::size_t count(const std::string& line) const {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // Searching backwards from position 0 can match only at the start.
    bool anyStartsWith(const std::string& prefix) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    std::vector<std::string> lines;
};

}  // namespace testsupport
