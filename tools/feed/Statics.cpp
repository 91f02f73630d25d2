/*
 * Turns a request path into a file's bytes, media type and validators, within one folder.
 * StaticFolder::open resolves that folder's real path once; get checks the path's text, rebuilds
 * it from its segments, resolves symlinks and compares the result with the root before reading.
 * Refused and missing files come back as outcomes of the reply, not as exceptions.
 */
#include "tools/feed/Statics.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "tools/feed/Tournament.h"

namespace feed {
namespace {

namespace fs = std::filesystem;

struct TypeEntry {
    std::string_view extension;
    std::string_view type;
};
// Extensions are lower case with their dot, as contentTypeFor lowers the file's own before
// comparing.
constexpr TypeEntry kTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".webmanifest", "application/manifest+json"},
    {".json", "application/json; charset=utf-8"},
    {".data", "application/octet-stream"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".css", "text/css; charset=utf-8"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
    {".ttf", "font/ttf"},
    {".woff2", "font/woff2"},
};

// Compares whole path components, so /srv/web holds /srv/web/a.js but not /srv/website/a.js. Both
// paths must already be canonical.
bool inside(const fs::path& root, const fs::path& file) {
    auto [end, _] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return end == root.end();
}

// Gives the zero time when the file's status cannot be read.
HttpTime modified(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return HttpTime{std::chrono::seconds{info.st_mtime}};
}

}  // namespace

std::string_view contentTypeFor(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const auto& entry : kTypes)
        if (entry.extension == extension) return entry.type;
    return "application/octet-stream";
}

std::optional<StaticFolder> StaticFolder::open(const fs::path& dir, std::string& error) {
    std::error_code ec;
    fs::path root = fs::canonical(dir, ec);
    if (ec || !fs::is_directory(root, ec)) {
        error = "--web wants a folder, and " + dir.string() + " is none";
        return std::nullopt;
    }
    StaticFolder folder;
    folder.root_ = root;
    return folder;
}

StaticReply StaticFolder::get(std::string_view path) const {
    StaticReply reply;
    if (!path.starts_with('/') || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos) {
        reply.outcome = StaticReply::Outcome::Refused;
        return reply;
    }
    fs::path relative;
    for (std::string_view rest = path; !rest.empty();) {
        auto slash = rest.find('/');
        auto segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Skips the leading slash and doubled ones: "/a//b.js" becomes a/b.js. The result stays
        // relative, which matters because joining an absolute path would replace root_.
        if (segment.empty()) continue;
        if (segment == "." || segment == "..") {
            reply.outcome = StaticReply::Outcome::Refused;
            return reply;
        }
        relative /= fs::path(std::string(segment));
    }
    std::error_code ec;
    fs::path file = fs::canonical(root_ / relative, ec);
    // The reply starts as NotFound, so returning it untouched reports a missing file.
    if (ec) return reply;
    // A symlink may point anywhere: its real place decides, not the name it was asked by.
    if (!inside(root_, file)) {
        reply.outcome = StaticReply::Outcome::Refused;
        return reply;
    }
    if (fs::is_directory(file, ec)) {
        // index.html may itself be a symlink, so its real place is resolved and tested again.
        file = fs::canonical(file / "index.html", ec);
        if (ec) return reply;
        if (!inside(root_, file)) {
            reply.outcome = StaticReply::Outcome::Refused;
            return reply;
        }
    }
    if (!fs::is_regular_file(file, ec) || !readFile(file, reply.body)) return reply;
    reply.outcome = StaticReply::Outcome::Served;
    reply.type = std::string(contentTypeFor(file));
    // The tag comes from the bytes just read, the date from the file.
    reply.validators = {entityTag(reply.body), modified(file)};
    return reply;
}

}  // namespace feed
