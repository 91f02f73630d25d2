/*
 * Sends log lines to one replaceable process-wide sink, or to stdout with a newline and a flush
 * when none is set.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {
std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> s;
    return s;
}
}  // namespace

void log(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    // Written by length, since a string_view need not be null-terminated.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void setLogSink(std::function<void(std::string_view)> s) { sink() = std::move(s); }

}  // namespace engine
