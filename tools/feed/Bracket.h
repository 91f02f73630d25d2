#pragma once
// The knock-out picture: drawn as SVG from the fixtures, rasterised by the build.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/feed/Tournament.h"

namespace feed {

inline constexpr const char* kBracketManifest = "manifest.json";

inline constexpr const char* kBracketFont = "Liberation Sans, Arial, sans-serif";

// Text made safe inside SVG markup, quoted attributes included.
std::string escapeMarkup(const std::string& text);
// A knock-out picture's start: the document, its rounded background and the heading, the title
// over "FASE FINAL".
void beginBracketSvg(std::ostream& svg, int width, int height, const std::string& title);

// The layout comes from `stored` (which match feeds which), the content from `shown`:
// the same fixtures as served at some moment.
std::string bracketSvg(const Json& stored, const Json& shown);

struct BracketSnapshot {
    std::optional<Instant> from;  // stored timeline; none: from the start
    std::string name;             // file stem
    std::string svg;
};

// The picture as stored, then one picture for every change the clock brings.
BracketSnapshot storedBracket(const Tournament& tournament);
std::vector<BracketSnapshot> bracketSnapshots(const Tournament& tournament);

// Writes NAME.svg for every picture, the tournament's and its folder's other competitions', and a
// manifest naming NAME.png, for the build to rasterise.
bool writeBrackets(const Tournament& tournament, const std::filesystem::path& outDir,
                   std::string& error);

// The rasterised pictures, read back by the server.
struct BracketSet {
    std::string stored;
    std::vector<std::pair<std::optional<Instant>, std::string>> snapshots;
    std::vector<std::pair<std::string, std::string>> competitions;  // file name, PNG
    const std::string& at(std::optional<Instant> storedNow) const;
};

// `source` is a PNG file or a folder with a manifest.
std::optional<BracketSet> loadBrackets(const std::filesystem::path& source, std::string& error);

}  // namespace feed
