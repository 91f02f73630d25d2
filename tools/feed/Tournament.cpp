/*
 * Loads a tournament folder and works out what its fixtures, tables and squads look like at a
 * given moment. The moment is first taken back to the stored timeline, where clockedAt gives every
 * fixture a state and indexes the teams' matches. clockFixture then strips from a copy of each
 * fixture what is not known yet, and moveDate shifts its date. Standings and scorers are tallied
 * last, from those altered fixtures, so they count just the matches finished by then. Stored data
 * comes from the compact store when there is one, otherwise from the JSON document.
 */
#include "tools/feed/Tournament.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>
#include <sstream>

namespace feed {
namespace {

// True when the fixture is flagged for it or an event lies past the 90th minute. Added time does
// not count: "90+3" parses to minute 90 with 3 added.
bool hasExtraTime(const Json& fixture) {
    if (auto mark = fixture.find(kExtraTimeKey); mark != fixture.end() && mark->is_boolean() && mark->get<bool>())
        return true;
    auto events = fixture.find("events");
    if (events == fixture.end() || !events->is_array()) return false;
    for (const auto& event : *events) {
        if (!event.is_object()) continue;
        for (const auto& [key, value] : event.items()) {
            if (!value.is_string()) continue;
            auto parsed = parseEventValue(value.get<std::string>());
            if (parsed && parsed->minute > 90) return true;
        }
    }
    return false;
}

bool hasShootOut(const Json& fixture) {
    auto it = fixture.find("penalties");
    return (it != fixture.end() && it->is_object()) || fixture.contains(kShootOutKey);
}

// Empty entries are kept, so a kick's position in the list stays its round: "a,,b" gives three
// kicks and a trailing comma gives an empty last one. An empty text gives no kicks at all.
std::vector<std::string> splitKicks(const std::string& text) {
    std::vector<std::string> kicks;
    if (text.empty()) return kicks;
    size_t start = 0;
    while (true) {
        auto comma = text.find(',', start);
        // On the last kick comma is npos, and substr cuts the huge length down to the rest of the
        // text.
        kicks.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return kicks;
}

// count may exceed the list; a side with fewer kicks than rounds shows all it has.
std::string joinKicks(const std::vector<std::string>& kicks, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < kicks.size(); ++i) {
        if (i) out += ',';
        out += kicks[i];
    }
    return out;
}

// What the clock makes of one stored fixture.
struct State {
    bool clocked = false;  // false: the fixture is served as stored
    std::string status;
    int elapsed = 0;
};

// Only a fixture stored as FINISHED, with a date that parses, is replayed by the clock. Others
// keep their stored status and clocked stays false.
State stateOf(const Tournament& tournament, const Json& fixture, Instant storedNow) {
    State state;
    state.status = stringOr(fixture, "status");
    if (!tournament.clock || state.status != "FINISHED") return state;
    auto kickOff = parseInstant(stringOr(fixture, "date"));
    if (!kickOff) return state;
    state.clocked = true;
    // Seconds since kick-off, negative before it; both instants are on the stored timeline, so
    // shiftDays plays no part here.
    state.elapsed = int((storedNow - *kickOff).count());
    bool extra = hasExtraTime(fixture);
    // The length is 7200 s, or 9600 s with extra time. Without extra time, second 6700 lies past
    // kRegulationEnd and gives PENALTIES if there is a shoot-out, else LIVE until 7200. With it,
    // 6660 to 8939 is EXTRATIME and 8940 to 9599 is PENALTIES or LIVE. The tests run in this order
    // because the later ones rely on the earlier having failed.
    int length = extra ? kExtraTimeLength : kRegulationLength;
    if (state.elapsed < 0)
        state.status = "TIMED";
    else if (state.elapsed >= length)
        state.status = "FINISHED";
    else if (state.elapsed < kRegulationEnd)
        state.status = "LIVE";
    else if (extra && state.elapsed < kExtraTimeEnd)
        state.status = "EXTRATIME";
    else if (hasShootOut(fixture))
        state.status = "PENALTIES";
    else
        state.status = "LIVE";
    return state;
}

// Cuts a finished fixture down to what has happened by state.elapsed. The score is recounted from
// the goals still shown, so the stored result cannot give the outcome away.
void showLive(Json& fixture, const State& state) {
    int home = 0, away = 0;
    Json shown = Json::array();
    if (auto events = fixture.find("events"); events != fixture.end() && events->is_array()) {
        for (const auto& event : *events) {
            bool visible = event.is_object() && !event.empty();
            if (visible) {
                for (const auto& [key, value] : event.items()) {
                    auto parsed = value.is_string() ? parseEventValue(value.get<std::string>())
                                                    : std::nullopt;
                    // One value that does not parse, or whose time has not come, hides the whole
                    // event. A value at exactly eventSecond is already shown.
                    if (!parsed || state.elapsed < eventSecond(parsed->minute, parsed->added))
                        visible = false;
                }
            }
            if (!visible) continue;
            // Only events whose every value parsed get this far, so goal is a text and parsed
            // holds a value. The side marker alone decides who gets the goal, own goals included.
            if (auto goal = event.find("goal"); goal != event.end()) {
                auto parsed = parseEventValue(goal->get<std::string>());
                (parsed->home ? home : away) += 1;
            }
            shown.push_back(event);
        }
        // Replaced after the loop, because the loop is still walking the stored array.
        fixture["events"] = shown;
    }
    // Written even when there are no events, so a match under way without goals reads 0-0.
    fixture["result"] = Json{{"goalsHomeTeam", home}, {"goalsAwayTeam", away}};
    fixture.erase("nextRound");
    // Shoot-out totals come out with the final whistle, and their note with them.
    if (fixture.contains(kShootOutKey)) {
        fixture.erase(kShootOutKey);
        fixture.erase("message");
    }

    if (auto penalties = fixture.find("penalties"); penalties != fixture.end()) {
        int playEnd = hasExtraTime(fixture) ? kExtraTimeEnd : kRegulationEnd;
        int since = state.elapsed - playEnd - kShootOutStart;
        // Kicks come in rounds, so neither list is ever shown empty against the other.
        size_t rounds = since < 0 ? 0 : size_t(since / (2 * kShootOutKickGap)) + 1;
        if (rounds == 0 || !penalties->is_object()) {
            fixture.erase("penalties");
        } else {
            auto homeKicks = splitKicks(stringOr(*penalties, "home"));
            auto awayKicks = splitKicks(stringOr(*penalties, "away"));
            (*penalties)["home"] = joinKicks(homeKicks, rounds);
            (*penalties)["away"] = joinKicks(awayKicks, rounds);
        }
    }
}

// Leaves a fixture as it stands before kick-off by removing what only the match itself produces.
// Erasing a key that is absent does nothing, so no checks are needed.
void showComing(Json& fixture, const State& state, bool teamsKnown) {
    fixture.erase("result");
    fixture.erase("events");
    fixture.erase("penalties");
    fixture.erase("nextRound");
    fixture.erase("posession");
    if (fixture.contains(kShootOutKey)) {
        fixture.erase(kShootOutKey);
        fixture.erase("message");
    }
    // Line-ups are given out an hour before kick-off.
    if (state.elapsed < -3600 || !teamsKnown) {
        fixture.erase("localSquad");
        fixture.erase("visitorSquad");
    }
}

// Moves whole days, so the time of day stays the same. A date that is not a text or does not parse
// is left as stored.
void moveDate(Json& fixture, int shiftDays) {
    auto it = fixture.find("date");
    if (it == fixture.end() || !it->is_string()) return;
    auto instant = parseInstant(it->get<std::string>());
    if (!instant) return;
    *it = formatInstant(*instant + std::chrono::days{shiftDays});
}

// Gives nothing unless both goal counts are numbers, so a half-filled result is not taken for a
// score.
std::optional<std::pair<int, int>> scoreOf(const Json& fixture) {
    auto result = fixture.find("result");
    if (result == fixture.end() || !result->is_object()) return std::nullopt;
    auto home = result->find("goalsHomeTeam");
    auto away = result->find("goalsAwayTeam");
    if (home == result->end() || away == result->end() || !home->is_number() ||
        !away->is_number())
        return std::nullopt;
    return std::pair{home->get<int>(), away->get<int>()};
}

// Each team's matches of the tournament by kick-off, so that finding the one before a match
// costs a search instead of a pass over all of them.
using TeamMatches = std::unordered_map<std::string, std::vector<std::pair<Instant, size_t>>>;

// i must be the fixture's position in the stored list, since previousMatch hands it back as an
// index into the vectors of Clocked. Fixtures outside the competition or without a readable date
// are left out.
void addTeamMatch(TeamMatches& byTeam, const Json& f, size_t i, const std::string& competition) {
    if (!f.is_object() || !isTournamentStage(stringOr(f, "stage"), competition)) return;
    auto when = parseInstant(stringOr(f, "date"));
    if (!when) return;
    std::string home = stringOr(f, "homeTeamName"), away = stringOr(f, "awayTeamName");
    byTeam[home].emplace_back(*when, i);
    // A fixture naming the same team on both sides is entered once.
    if (away != home) byTeam[away].emplace_back(*when, i);
}

// Of matches at the same instant the first listed counts as the earlier: its index sorts last.
void sortTeamMatches(TeamMatches& byTeam) {
    for (auto& [team, list] : byTeam)
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            // With indices 3 and 1 at the same instant the order becomes 3, 1, so previousMatch,
            // which takes the last entry before a kick-off, returns 1.
            return a.first != b.first ? a.first < b.first : a.second > b.second;
        });
}

// The team's last match that kicked off strictly before `kickOff`.
std::optional<size_t> previousMatch(const TeamMatches& byTeam, const std::string& team, Instant kickOff) {
    auto it = byTeam.find(team);
    if (it == byTeam.end()) return std::nullopt;
    const auto& list = it->second;
    // The search needs lists sorted by sortTeamMatches. It stops at the first entry at or after
    // kickOff, so the match being asked about, and others at the same instant, are never its own
    // predecessor.
    auto at = std::lower_bound(list.begin(), list.end(), kickOff,
                               [](const auto& entry, Instant when) { return entry.first < when; });
    if (at == list.begin()) return std::nullopt;
    return std::prev(at)->second;
}

}  // namespace

bool readFile(const std::filesystem::path& path, std::string& out) {
    // Opening at the end makes tellg below give the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // Read straight into a string of the file's size: a big import is held once, not twice.
    auto size = in.tellg();
    if (size >= 0) {
        out.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(out.data(), size);
        // Cut to what was really read, in case the file got shorter after its size was taken. A
        // short read sets only the eof and fail bits, so it still counts as success.
        out.resize(static_cast<std::size_t>(in.gcount()));
        return !in.bad();
    }
    // Reached when tellg gives no size: the stream state is reset and the content copied through a
    // buffer instead.
    in.clear();
    in.seekg(0);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// An absent key, a value of another type and an empty text all look the same to the caller. find
// on a value that is not an object gives end(), so that yields an empty text too.
std::string stringOr(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// A plain substring test, case and accents included: "Copa América | Final" belongs to "Copa
// América".
bool isTournamentStage(const std::string& stage, const std::string& competition) {
    return stage.find(competition) != std::string::npos;
}

bool isGroupStage(const std::string& stage, const std::string& competition) {
    return isTournamentStage(stage, competition) && stage.find("Fase de Grupos") != std::string::npos;
}

// On failure error says which file was at fault and nothing is returned, so a caller never sees a
// half-loaded tournament.
std::optional<Tournament> loadTournament(const std::filesystem::path& dir, std::string& error) {
    Tournament tournament;
    tournament.dir = dir;
    auto fixturesPath = dir / kFixturesFile;
    auto squadsPath = dir / kSquadsFile;
    if (!readFile(fixturesPath, tournament.fixturesText)) {
        error = "cannot read " + fixturesPath.string();
        return std::nullopt;
    }
    if (!readFile(squadsPath, tournament.squadsText)) {
        error = "cannot read " + squadsPath.string();
        return std::nullopt;
    }
    // The last argument turns exceptions off; bad JSON comes back as a discarded value, which must
    // be tested before use.
    tournament.fixtures = Json::parse(tournament.fixturesText, nullptr, false);
    if (tournament.fixtures.is_discarded() || !tournament.fixtures.is_object()) {
        error = fixturesPath.string() + " is not a JSON object";
        return std::nullopt;
    }
    tournament.squads = Json::parse(tournament.squadsText, nullptr, false);
    if (tournament.squads.is_discarded() || !tournament.squads.is_object()) {
        error = squadsPath.string() + " is not a JSON object";
        return std::nullopt;
    }
    std::string settingsText;
    // The settings file is optional: without it clock keeps its default. One that is there but is
    // not a JSON object fails the load, while a clock that is not a boolean is ignored.
    if (readFile(dir / kSettingsFile, settingsText)) {
        auto settings = Json::parse(settingsText, nullptr, false);
        if (settings.is_discarded() || !settings.is_object()) {
            error = (dir / kSettingsFile).string() + " is not a JSON object";
            return std::nullopt;
        }
        if (auto clock = settings.find("clock"); clock != settings.end() && clock->is_boolean())
            tournament.clock = clock->get<bool>();
    }
    return tournament;
}

// Takes now back instead of moving every date forward: with a shift of 30 days, 10 July on the
// moved calendar is 10 June on the stored one.
Instant storedInstant(const Moment& moment) {
    return moment.now - std::chrono::days{moment.shiftDays};
}

namespace {

Json storedStandings(const FixtureStore& store) {
    Json groups = Json::array();
    for (size_t g = 0; g < store.standings.size(); ++g) groups.push_back(store.group(g));
    return groups;
}

}  // namespace

// A store takes precedence over the document. A document without a fixtures array counts as having
// none.
std::size_t fixtureCount(const Tournament& tournament) {
    if (tournament.store) return tournament.store->fixtures.size();
    auto list = tournament.fixtures.find("fixtures");
    return list != tournament.fixtures.end() && list->is_array() ? list->size() : 0;
}

// Goes in index order, which clockedAt relies on to match its entries to storedFixture(i).
void eachStoredFixture(const Tournament& tournament, const std::function<void(const Json&)>& take) {
    if (tournament.store) {
        for (size_t i = 0; i < tournament.store->fixtures.size(); ++i) take(tournament.store->fixture(i));
        return;
    }
    auto list = tournament.fixtures.find("fixtures");
    if (list == tournament.fixtures.end() || !list->is_array()) return;
    for (const auto& fixture : *list) take(fixture);
}

// i must be below fixtureCount: the document branch indexes without checks. The result is the
// caller's own copy, free to be altered.
Json storedFixture(const Tournament& tournament, size_t i) {
    if (tournament.store) return tournament.store->fixture(i);
    return tournament.fixtures["fixtures"][i];
}

Json storedFixtures(const Tournament& tournament) {
    if (!tournament.store) return tournament.fixtures;
    const FixtureStore& store = *tournament.store;
    Json list = Json::array();
    eachStoredFixture(tournament, [&](const Json& fixture) { list.push_back(fixture); });
    // The scorers have to be made before list is moved into the document below, which leaves it
    // empty.
    Json scorers = scorersFrom(list, tournament.competition);
    Json doc = Json::object();
    doc["fixtures"] = std::move(list);
    doc["standingsCopaAmerica"] = storedStandings(store);
    doc["topScorersCopaAmerica"] = std::move(scorers);
    return doc;
}

namespace {

// What the knock-out sides at a moment need to know of every stored fixture.
struct Clocked {
    std::vector<State> states;
    std::vector<std::optional<Instant>> kickOffs;
    std::vector<bool> groupStage;
    TeamMatches byTeam;
    bool groupsOver = true;
};

Clocked clockedAt(const Tournament& tournament, Instant storedNow) {
    Clocked c;
    size_t count = fixtureCount(tournament);
    c.states.reserve(count);
    c.kickOffs.reserve(count);
    c.groupStage.reserve(count);
    eachStoredFixture(tournament, [&](const Json& fixture) {
        // Taken before the push, so it equals the fixture's position. An entry that is not an
        // object still gets a default in each vector, which keeps the later indices aligned.
        size_t i = c.states.size();
        bool object = fixture.is_object();
        c.states.push_back(object ? stateOf(tournament, fixture, storedNow) : State{});
        c.kickOffs.push_back(object ? parseInstant(stringOr(fixture, "date")) : std::nullopt);
        c.groupStage.push_back(object && isGroupStage(stringOr(fixture, "stage"), tournament.competition));
        // One unfinished group match is enough to hold back the whole stage. A group match stored
        // with another status does so at every moment, as stateOf leaves that status alone.
        if (c.groupStage.back() && c.states.back().status != "FINISHED") c.groupsOver = false;
        addTeamMatch(c.byTeam, fixture, i, tournament.competition);
    });
    // Sorted once after the last insertion, as previousMatch needs ordered lists.
    sortTeamMatches(c.byTeam);
    return c;
}

// A knock-out side is known once the team's previous match is over (for a group match: once the
// whole group stage is over, since best thirds go through too).
bool decided(const Clocked& c, size_t match, const std::string& team) {
    // Without a kick-off there is no order to judge by, and without an earlier match nothing to
    // wait for, so the stored name is shown in both cases.
    if (!c.kickOffs[match]) return true;
    auto previous = previousMatch(c.byTeam, team, *c.kickOffs[match]);
    if (!previous) return true;
    if (c.groupStage[*previous]) return c.groupsOver;
    return c.states[*previous].status == "FINISHED";
}

// c must come from the same tournament, with i the fixture's stored position. The names are
// handled before the clocked test, so a knock-out match that is not replayed can still have its
// sides hidden.
void clockFixture(const Tournament& tournament, const Clocked& c, size_t i, Json& fixture) {
    const State& state = c.states[i];
    bool teamsKnown = true;
    std::string stage = stringOr(fixture, "stage");
    if (isTournamentStage(stage, tournament.competition) && !isGroupStage(stage, tournament.competition)) {
        for (const char* side : {"homeTeamName", "awayTeamName"}) {
            // decided gets the stored team name, which is also the key in byTeam; the placeholder
            // goes only into this copy, and each side is judged on its own.
            if (!decided(c, i, stringOr(fixture, side))) {
                fixture[side] = kUndecidedTeam;
                teamsKnown = false;
            }
        }
    }
    // A replayed match that is already FINISHED keeps its stored content whole; only the two
    // branches below remove anything.
    if (!state.clocked) return;
    fixture["status"] = state.status;
    if (state.status == "TIMED")
        showComing(fixture, state, teamsKnown);
    else if (state.status != "FINISHED")
        showLive(fixture, state);
}

}  // namespace

void eachFixtureAt(const Tournament& tournament, const Moment& moment, const std::function<void(Json&)>& take) {
    std::optional<Clocked> clocked;
    // Worked out once for the whole list, because a knock-out side depends on other fixtures. The
    // states rest on stored dates, so moveDate later in the loop does not disturb them.
    if (tournament.clock) clocked = clockedAt(tournament, storedInstant(moment));
    for (size_t i = 0, count = fixtureCount(tournament); i < count; ++i) {
        Json fixture = storedFixture(tournament, i);
        if (fixture.is_object()) {
            if (clocked) clockFixture(tournament, *clocked, i, fixture);
            if (moment.shiftDays != 0) moveDate(fixture, moment.shiftDays);
        }
        // Entries that are not objects are passed on unchanged, keeping count and order. The
        // callback may move from the fixture, as it is a fresh copy.
        take(fixture);
    }
}

Json fixturesAt(const Tournament& tournament, const Moment& moment) {
    if (!tournament.store) {
        auto list = tournament.fixtures.find("fixtures");
        if (list == tournament.fixtures.end() || !list->is_array()) return tournament.fixtures;
    }
    // The tables the clock remakes are not copied first: they can be the bulk of a big document.
    Json doc = Json::object();
    if (tournament.store) {
        for (const char* key : {"fixtures", "standingsCopaAmerica", "topScorersCopaAmerica"}) doc[key] = Json();
    } else {
        for (const auto& [key, value] : tournament.fixtures.items()) {
            // A null holds the place of each remade key, since ordered_json keeps keys in
            // insertion order. With the clock off, the tables are copied as stored.
            bool remade = key == "fixtures" ||
                          (tournament.clock && (key == "standingsCopaAmerica" || key == "topScorersCopaAmerica"));
            doc[key] = remade ? Json() : value;
        }
    }
    // This reference stays good only while no key is added to doc: ordered_json keeps its members
    // in a vector that can move on growth. Below, only existing keys are assigned.
    Json& list = doc["fixtures"] = Json::array();
    list.get_ref<Json::array_t&>().reserve(fixtureCount(tournament));
    eachFixtureAt(tournament, moment, [&](Json& fixture) { list.push_back(std::move(fixture)); });
    if (!tournament.clock) return doc;

    // Made from the list as altered above, so a match still LIVE at this moment adds nothing to
    // the tables. The stored groups supply the teams and their order.
    if (auto standings = doc.find("standingsCopaAmerica"); standings != doc.end()) {
        Json stored = tournament.store ? storedStandings(*tournament.store) : tournament.fixtures["standingsCopaAmerica"];
        *standings = standingsFrom(list, stored, tournament.competition, tournament.tiesByName);
    }
    // The scorers are made only if the document already has that key.
    if (doc.contains("topScorersCopaAmerica"))
        doc["topScorersCopaAmerica"] = scorersFrom(list, tournament.competition);
    return doc;
}

Json squadsAt(const Tournament& tournament, const Moment& moment) {
    Json doc = tournament.squads;
    if (moment.shiftDays == 0) return doc;
    auto list = doc.find("squads");
    if (list == doc.end() || !list->is_array()) return doc;
    for (auto& squad : *list) {
        if (!squad.is_object()) continue;
        auto date = squad.find("date");
        if (date == squad.end() || !date->is_string()) continue;
        // A date that does not parse as "DD Month YYYY" stays as stored.
        if (auto day = parseLongDay(date->get<std::string>()))
            *date = formatLongDay(*day + std::chrono::days{moment.shiftDays});
    }
    return doc;
}

std::vector<Instant> finishInstants(const Tournament& tournament) {
    std::vector<Instant> instants;
    if (!tournament.clock) return instants;
    eachStoredFixture(tournament, [&](const Json& fixture) {
        if (!fixture.is_object() || stringOr(fixture, "status") != "FINISHED") return;
        auto kickOff = parseInstant(stringOr(fixture, "date"));
        if (!kickOff) return;
        // These lengths must match those in stateOf, or the instants would miss the change to
        // FINISHED. A 20:00 kick-off ends at 22:00, or at 22:40 with extra time.
        int length = hasExtraTime(fixture) ? kExtraTimeLength : kRegulationLength;
        instants.push_back(*kickOff + std::chrono::seconds{length});
    });
    std::sort(instants.begin(), instants.end());
    // unique drops only neighbours that are equal, so the sort has to come first; group matches
    // played at the same time then give one instant.
    instants.erase(std::unique(instants.begin(), instants.end()), instants.end());
    return instants;
}

void StandingsTally::add(const Json& fixture) {
    if (!fixture.is_object() || stringOr(fixture, "status") != "FINISHED" ||
        !isGroupStage(stringOr(fixture, "stage"), competition_))
        return;
    auto score = scoreOf(fixture);
    // A finished match without a usable score does not count as played either.
    if (!score) return;
    auto add = [&](const std::string& team, int scored, int conceded) {
        Row& row = rows_[team];
        row.played += 1;
        row.goals += scored;
        row.against += conceded;
        // After a 2-1 the home side gets 3 points with goals 2-1, and the second call below, with
        // the numbers swapped, gives the away side 0 points with 1-2.
        row.points += scored > conceded ? 3 : scored == conceded ? 1 : 0;
    };
    add(stringOr(fixture, "homeTeamName"), score->first, score->second);
    add(stringOr(fixture, "awayTeamName"), score->second, score->first);
}

Json StandingsTally::table(const Json& group, bool tiesByName) const {
    Json table = Json::array();
    if (group.is_array()) {
        for (const auto& storedRow : group) {
            if (!storedRow.is_object()) continue;
            auto found = rows_.find(stringOr(storedRow, "teamName"));
            // A team with no finished match gets a row of zeros, which overwrites its stored
            // numbers. Other fields of the stored row are kept, and a tallied team outside this
            // group does not appear.
            Row row = found != rows_.end() ? found->second : Row{};
            Json out = storedRow;
            out["playedGames"] = row.played;
            out["goals"] = row.goals;
            out["goalsAgainst"] = row.against;
            out["goalDifference"] = row.goals - row.against;
            out["points"] = row.points;
            table.push_back(std::move(out));
        }
    }
    // Ties keep the stored order, which holds the tournament's own tie-breaks.
    std::stable_sort(table.begin(), table.end(), [tiesByName](const Json& a, const Json& b) {
        int pa = a["points"], pb = b["points"];
        if (pa != pb) return pa > pb;
        int da = a["goalDifference"], db = b["goalDifference"];
        if (da != db) return da > db;
        int ga = a["goals"], gb = b["goals"];
        // With tiesByName off, equal goals return false both ways round, which marks the rows as
        // equal and leaves their order to the stable sort.
        if (ga != gb || !tiesByName) return ga > gb;
        return stringOr(a, "teamName") < stringOr(b, "teamName");
    });
    return table;
}

Json standingsFrom(const Json& fixtures, const Json& stored, const std::string& competition,
                   bool tiesByName) {
    StandingsTally tally(competition);
    // The tally has to see every fixture before the first table is drawn from it.
    for (const auto& fixture : fixtures) tally.add(fixture);
    Json groups = Json::array();
    if (!stored.is_array()) return groups;
    for (const auto& group : stored) groups.push_back(tally.table(group, tiesByName));
    return groups;
}

void ScorersTally::add(const Json& fixture) {
    if (!fixture.is_object() || stringOr(fixture, "status") != "FINISHED" ||
        !isTournamentStage(stringOr(fixture, "stage"), competition_))
        return;
    auto events = fixture.find("events");
    if (events == fixture.end() || !events->is_array()) return;
    for (const auto& event : *events) {
        if (!event.is_object()) continue;
        auto goal = event.find("goal");
        if (goal == event.end() || !goal->is_string()) continue;
        auto parsed = parseEventValue(goal->get<std::string>());
        if (!parsed) continue;
        std::string name = parsed->rest;
        // Own goals are credited to no scorer. A penalty loses its 4-character " (P)", so "Name
        // (P)" and "Name" add up under one player.
        if (name.ends_with("(OG)")) continue;
        if (name.ends_with(" (P)")) name.resize(name.size() - 4);
        // The side marker picks the team, so players of the same name in different teams are
        // counted apart.
        std::string team = stringOr(fixture, parsed->home ? "homeTeamName" : "awayTeamName");
        goals_[{std::move(name), std::move(team)}] += 1;
    }
}

std::size_t ScorersTally::KeyHash::operator()(const Key& key) const {
    std::size_t player = std::hash<std::string>()(key.first), team = std::hash<std::string>()(key.second);
    // The shifts treat player and team differently, so swapping the two texts normally gives
    // another hash.
    return player ^ (team + 0x9e3779b97f4a7c15ULL + (player << 6) + (player >> 2));
}

void ScorersTally::take(const std::function<void(Json&&)>& scorer) {
    // Most goals first, ties in name order (of player, then team): sorted once at the end rather
    // than kept in order at every goal, in one block rather than through the table's nodes.
    struct Scorer {
        Key key;
        int goals;
    };
    std::vector<Scorer> list;
    list.reserve(goals_.size());
    while (!goals_.empty()) {
        // Keys inside the map are const; extracting the node allows the name to be moved out
        // instead of copied, and empties the tally along the way.
        auto node = goals_.extract(goals_.begin());
        list.push_back({std::move(node.key()), node.mapped()});
    }
    // Each player and team pair occurs once, so no two entries compare equal and the order is the
    // same on every run, whatever order the hash table gave.
    std::sort(list.begin(), list.end(), [](const Scorer& a, const Scorer& b) {
        return a.goals != b.goals ? a.goals > b.goals : a.key < b.key;
    });
    for (auto& [key, goals] : list)
        scorer(Json{{"player", std::move(key.first)}, {"team", std::move(key.second)}, {"goals", goals}});
}

Json scorersFrom(const Json& fixtures, const std::string& competition) {
    ScorersTally tally(competition);
    for (const auto& fixture : fixtures) tally.add(fixture);
    Json out = Json::array();
    tally.take([&](Json&& scorer) { out.push_back(std::move(scorer)); });
    return out;
}

}  // namespace feed
