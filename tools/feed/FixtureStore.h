#pragma once
// Imported fixtures held compactly: a JSON tree of a big import takes many times the bytes of
// its text, so the server keeps these records and writes each fixture out when it is asked for.
// Only the feed's own sources and tests include this header (it pulls in nlohmann/json).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/feed/Timeline.h"

namespace feed {

using Json = nlohmann::ordered_json;

// Keys an imported fixture may carry for the clock, which the app ignores: a match that
// went to extra time without a goal in it, and a shoot-out known only by its totals.
inline constexpr const char* kExtraTimeKey = "extraTime";
inline constexpr const char* kShootOutKey = "shootOut";

class FixtureStore {
public:
    using Id = std::uint32_t;

    // One fixture as the importer made it; texts by Id.
    struct Fixture {
        Id home = 0, away = 0, stage = 0, stadium = 0;  // stadium: the empty text when none
        Instant kickOff;
        std::uint64_t firstEvent = 0;
        std::uint32_t eventCount = 0;
        std::int16_t score[2] = {0, 0};      // et, else ft
        std::int16_t penalties[2] = {0, 0};  // the shoot-out's totals
        std::int8_t nextRound = 0;           // 0: none given
        bool scored = false, shootOut = false, extraTime = false, timeKnown = true;
        bool withEvents = false;  // an "events" list, empty or not, is written
    };

    // A stored table row: the team and its numbers.
    struct Row {
        Id team = 0;
        int played = 0, goals = 0, against = 0, points = 0;
    };

    FixtureStore();

    // Each text is held once however many fixtures name it; Id 0 is the empty text.
    Id intern(std::string_view text);
    const std::string& text(Id id) const { return texts_[id]; }
    // The interning index is only needed while importing.
    void seal();

    // An event value ("L-45+2' Name (P)"); a fixture's events are added one after another.
    std::uint64_t addEvent(std::string_view value);
    std::uint64_t eventsAdded() const { return eventEnds_.size(); }

    std::vector<Fixture> fixtures;
    std::vector<std::vector<Row>> standings;  // groups in order, rows in order

    // As the importer's document has them: a fixture object and a group's table.
    Json fixture(std::size_t i) const;
    Json group(std::size_t g) const;

private:
    std::string_view event(std::uint64_t i) const;

    std::vector<std::string> texts_;
    std::unordered_map<std::string, Id> index_;
    std::string eventText_;
    std::vector<std::uint64_t> eventEnds_;
};

}  // namespace feed
