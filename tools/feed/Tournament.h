#pragma once
// A tournament folder and the documents it gives at a moment of the moved clock.
// Only the feed's own sources and tests include this header (it pulls in nlohmann/json).

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/feed/FixtureStore.h"
#include "tools/feed/Timeline.h"

namespace feed {

using Json = nlohmann::ordered_json;

// File names inside a tournament folder: the names the app downloads.
inline constexpr const char* kFixturesFile = "fixtures_plazoleta.json";
inline constexpr const char* kSquadsFile = "squads_copaamerica.json";
inline constexpr const char* kImageFile = "img_copaamerica.png";
inline constexpr const char* kSettingsFile = "tournament.json";

inline constexpr const char* kUndecidedTeam = "Por definir";
inline constexpr const char* kDefaultCompetition = "Copa América";

struct Tournament {
    std::filesystem::path dir;
    // As stored, served byte for byte when nothing is moved; empty for imported data, which
    // has no text of its own and is written out from `fixtures` (or `store`) and `squads`.
    std::string fixturesText;
    std::string squadsText;
    Json fixtures;
    Json squads;
    // An import held compactly in place of `fixtures`, which then stays null: the server's form.
    std::shared_ptr<const FixtureStore> store;
    // From tournament.json: when false, moving the clock moves the dates only and every
    // status, result and table stays as stored (for hand-made edge cases).
    bool clock = true;
    // The competition named in stage texts ("Copa América | Final").
    std::string competition = kDefaultCompetition;
    // Ties in the tables go by team name rather than by the stored order (imported data
    // has no tie-breaks of its own).
    bool tiesByName = false;
};

std::optional<Tournament> loadTournament(const std::filesystem::path& dir, std::string& error);

// A moment of the served timeline: every date moves by shiftDays, and `now` is the
// current instant on the moved calendar.
struct Moment {
    int shiftDays = 0;
    Instant now;
};

Instant storedInstant(const Moment& moment);

// The whole file; false when it cannot be read.
bool readFile(const std::filesystem::path& path, std::string& out);
// The text at key, or empty when it is missing or not a text.
std::string stringOr(const Json& object, const char* key);

Json fixturesAt(const Tournament& tournament, const Moment& moment);
// The same fixtures one at a time, in order, without the document around them.
void eachFixtureAt(const Tournament& tournament, const Moment& moment, const std::function<void(Json&)>& take);
// The stored fixtures one at a time (a store's written out), and their number.
void eachStoredFixture(const Tournament& tournament, const std::function<void(const Json&)>& take);
std::size_t fixtureCount(const Tournament& tournament);
// The whole fixtures document as stored: `fixtures`, or a store's written out.
Json storedFixtures(const Tournament& tournament);

Json squadsAt(const Tournament& tournament, const Moment& moment);

// Stored-timeline instants at which a fixture that follows the clock finishes; the
// knock-out picture can only change at these.
std::vector<Instant> finishInstants(const Tournament& tournament);

bool isTournamentStage(const std::string& stage, const std::string& competition = kDefaultCompetition);
bool isGroupStage(const std::string& stage, const std::string& competition = kDefaultCompetition);

// Tables made from the finished matches of a fixtures list; `stored` gives the groups,
// their teams and, for ties, their order.
Json standingsFrom(const Json& fixtures, const Json& stored,
                   const std::string& competition = kDefaultCompetition, bool tiesByName = false);
Json scorersFrom(const Json& fixtures, const std::string& competition = kDefaultCompetition);

// The same tables fed one fixture at a time, for documents too big to hold as one list.
class StandingsTally {
public:
    explicit StandingsTally(std::string competition) : competition_(std::move(competition)) {}
    void add(const Json& fixture);
    // A stored group (its teams and, for ties, their order) with the tallied numbers.
    Json table(const Json& storedGroup, bool tiesByName) const;

private:
    struct Row {
        int played = 0, goals = 0, against = 0, points = 0;
    };
    std::string competition_;
    std::unordered_map<std::string, Row> rows_;
};

class ScorersTally {
public:
    explicit ScorersTally(std::string competition) : competition_(std::move(competition)) {}
    void add(const Json& fixture);
    // The scorers by goals, ties in name order; each is handed over once and the tally emptied.
    void take(const std::function<void(Json&&)>& scorer);

private:
    using Key = std::pair<std::string, std::string>;  // player, team
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    std::string competition_;
    std::unordered_map<Key, int, KeyHash> goals_;
};

}  // namespace feed
