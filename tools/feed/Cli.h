#pragma once
// Command line of golmundo-feed.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/feed/Server.h"

namespace feed {

struct Command {
    enum class Kind { Serve, Check, WriteBrackets, Help };
    Kind kind = Kind::Serve;
    Options options;
    std::filesystem::path path;  // the document to check, or where the pictures go
    std::string error;           // set when the arguments make no sense
};

Command parseCommandLine(const std::vector<std::string>& args);
std::string usage();

}  // namespace feed
