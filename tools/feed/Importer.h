#pragma once
// Open tournament data in the football.json form, turned into the documents the app reads.
// Only the feed's own sources and tests include this header (it pulls in nlohmann/json).

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "tools/feed/Tournament.h"

namespace feed {

// Kick-offs written without an offset and played at no stadium of known zone are read in
// this one. The Copa América 2024 file gives its times so, in US Eastern summer time.
inline constexpr int kDefaultUtcOffsetMinutes = -4 * 60;

// One main document and the companions found beside it, as texts.
struct OpenData {
    std::string name;  // the main document's file name or address, for messages
    std::string main;
    struct Companion {
        std::string name;
        std::string text;
    };
    std::optional<Companion> squads, stadiums, groups;
};

// What reading an address may take: the limits the app gives its own downloads.
inline constexpr std::size_t kImportBodyLimit = 16 * 1024 * 1024;
inline constexpr std::chrono::milliseconds kImportDeadline{30000};

struct ReadLimits {
    std::chrono::milliseconds deadline = kImportDeadline;  // the whole request to an address
    std::size_t bodyBytes = kImportBodyLimit;              // an address's body, once decoded
    const std::atomic<bool>* cancel = nullptr;             // once true, a read gives up at once
};

// A file, a folder holding one main document (with NAME.squads.json, NAME.stadiums.json and
// NAME.groups.json when present) or an http(s) address of a main document. Only regular files
// are read (a device or a pipe may never end).
bool isAddress(const std::string& source);
std::optional<OpenData> readOpenData(const std::string& source, std::string& error,
                                     const ReadLimits& limits = {});

// "+HH:MM" or "-HH:MM" in minutes.
std::optional<int> parseUtcOffset(const std::string& text);

struct ImportSettings {
    int utcOffsetMinutes = kDefaultUtcOffsetMinutes;
    // Keep the fixtures in a FixtureStore (Tournament::store), as the server does, rather than as
    // one JSON document (Tournament::fixtures), which takes many times the memory of a big import.
    bool compact = false;
};

// The tournament the server plays, or a message naming the file and the JSON path of the
// first problem.
// The data is taken by value so that a caller that moves it in lets its text go early.
std::optional<Tournament> importOpenData(OpenData data, const ImportSettings& settings, std::string& error);

// The knock-out picture of a fixtures document made by the importer, as SVG.
std::string openBracketSvg(const Json& fixtures, const std::string& competition);

}  // namespace feed
