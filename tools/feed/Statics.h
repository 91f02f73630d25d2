#pragma once
// A folder of files served beside the feed (the browser build's page and its files), so the
// page and the feed share one origin. Nothing outside the folder is ever served.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/feed/Caching.h"

namespace feed {

// The media type for a file name; application/octet-stream for an unknown extension.
std::string_view contentTypeFor(const std::filesystem::path& file);

struct StaticReply {
    enum class Outcome { Served, NotFound, Refused };
    Outcome outcome = Outcome::NotFound;
    std::string body;
    std::string type;
    Validators validators;
};

class StaticFolder {
public:
    // The folder must exist; its real place (symlinks resolved) is the boundary.
    static std::optional<StaticFolder> open(const std::filesystem::path& dir, std::string& error);

    // `path` is the request's decoded path ("/", "/app.wasm"). A dot segment, a NUL or a
    // backslash, or a file whose real place lies outside the folder is refused; a folder
    // gives its index.html.
    StaticReply get(std::string_view path) const;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace feed
