#pragma once
// The fixtures document as the server sends it. An import held in a FixtureStore is written
// straight to text one fixture at a time: the same bytes as the whole document's JSON, without
// its tree.
// Only the feed's own sources and tests include this header (it pulls in nlohmann/json).

#include <optional>
#include <string>

#include "tools/feed/Tournament.h"

namespace feed {

struct FixturesText {
    std::string body;   // with its final newline, as the server sends it
    bool live = false;  // a match is being played in it
};

// As stored (no moment) or at a moment of the moved clock.
FixturesText writeFixtures(const Tournament& tournament, const std::optional<Moment>& moment);

// The knock-out fixtures only (what the picture draws), in a document of their own.
Json knockOutFixtures(const Tournament& tournament, const std::optional<Moment>& moment);

// How the server writes a whole document.
std::string dumpDocument(const Json& document);
// Whether a match is being played in a fixtures document, for its shorter freshness.
bool anyLive(const Json& fixturesDocument);

}  // namespace feed
