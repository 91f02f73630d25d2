// The importer of open football.json data: small documents of our own in both layouts.
#include <gtest/gtest.h>
#include <httplib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "tools/feed/Importer.h"
#include "tools/feed/Server.h"

namespace {

namespace fs = std::filesystem;
using feed::Json;

// Root of the sample data, set by the build; the tests name a single file or a whole folder below
// it.
const fs::path kOpen = GOLMUNDO_FEED_TEST_OPEN;

// Runs both steps of an import, reading the source and then converting it. A failure is recorded
// with its error text and an empty tournament is returned, so the calling test goes on to its own
// checks. `offset` is in minutes and applies to times for which the data gives no zone.
feed::Tournament importOrFail(const std::string& source, int offset = feed::kDefaultUtcOffsetMinutes) {
    std::string error;
    auto data = feed::readOpenData(source, error);
    EXPECT_TRUE(data) << error;
    if (!data) return {};
    auto t = feed::importOpenData(*data, feed::ImportSettings{offset}, error);
    EXPECT_TRUE(t) << error;
    return t ? *t : feed::Tournament{};
}

// Looks a match up by the names the importer writes ("España", not "Spain"). The reference points
// into `t`, which has to outlive it.
const Json& fixture(const feed::Tournament& t, const std::string& home, const std::string& away) {
    for (const auto& f : t.fixtures["fixtures"])
        if (f["homeTeamName"] == home && f["awayTeamName"] == away) return f;
    // Static, so that the reference returned after a failed search stays valid.
    static const Json none;
    ADD_FAILURE() << "no fixture " << home << " - " << away;
    return none;
}

// The goal labels in their stored order; a match without the "events" key gives an empty list. The
// prefix L marks a goal for the home side and V one for the away side.
std::vector<std::string> events(const Json& f) {
    std::vector<std::string> out;
    for (const auto& e : f.value("events", Json::array())) out.push_back(e["goal"]);
    return out;
}

// Team names in the order of the rows, which is the order of the table.
std::vector<std::string> teams(const Json& group) {
    std::vector<std::string> out;
    for (const auto& row : group) out.push_back(row["teamName"]);
    return out;
}

// ---------------------------------------------------------------- kick-off instants

struct KickOff {
    const char* name;
    const char* source;
    const char* home;
    const char* away;
    int offset;
    const char* date;
};

class KickOffs : public ::testing::TestWithParam<KickOff> {};

TEST_P(KickOffs, AreTheRightUtcInstant) {
    const KickOff& k = GetParam();
    auto t = importOrFail((kOpen / k.source).string(), k.offset);
    EXPECT_EQ(fixture(t, k.home, k.away)["date"], k.date);
}

// The two "rounds" rows read the same match with different offsets. Its local time is 20:00: at
// +120 minutes that is 18:00Z, while the default of four hours behind UTC gives 00:00Z on the next
// day. The "flat" rows pass 0, so a zone that was ignored would leave the local time in place of
// the UTC one.
INSTANTIATE_TEST_SUITE_P(
    Import, KickOffs,
    ::testing::Values(
        KickOff{"offset_with_the_time", "flat", "México", "Sudáfrica", 0, "2030-06-11T19:00:00Z"},
        KickOff{"half_hour_offset", "flat", "España", "Alemania", 0, "2030-06-12T14:00:00Z"},
        KickOff{"bare_utc", "flat", "W1", "W2", 0, "2030-06-21T18:00:00Z"},
        KickOff{"stadium_zone", "flat", "Sudáfrica", "República Checa", 0, "2030-06-13T22:00:00Z"},
        KickOff{"stadium_zone_moves_the_day", "flat", "México", "España", 0, "2030-06-21T01:00:00Z"},
        KickOff{"default_offset", "rounds", "Argentina", "Canadá", feed::kDefaultUtcOffsetMinutes,
                "2031-06-21T00:00:00Z"},
        KickOff{"given_utc_offset", "rounds", "Argentina", "Canadá", 120, "2031-06-20T18:00:00Z"}),
    [](const auto& info) { return std::string(info.param.name); });

// The result is in minutes with the sign applied: 5 * 60 + 30 = 330. The sign and the minutes are
// both required, and an hour of 25 is refused.
TEST(Import, UtcOffsetFlagTakesOnlySignedHoursAndMinutes) {
    EXPECT_EQ(feed::parseUtcOffset("-04:00"), -240);
    EXPECT_EQ(feed::parseUtcOffset("+05:30"), 330);
    EXPECT_FALSE(feed::parseUtcOffset("04:00"));
    EXPECT_FALSE(feed::parseUtcOffset("-4"));
    EXPECT_FALSE(feed::parseUtcOffset("+25:00"));
}

// ---------------------------------------------------------------- results and events

TEST(Import, RoundsLayoutGivesStagesNamesAndGoals) {
    auto t = importOrFail((kOpen / "rounds" / "cup.json").string());
    EXPECT_EQ(t.competition, "Copa Prueba");
    const Json& first = fixture(t, "Argentina", "Canadá");
    // A stage is the competition and the phase joined by " | ".
    EXPECT_EQ(first["stage"], "Copa Prueba | Fase de Grupos");
    EXPECT_EQ(first["status"], "FINISHED");
    EXPECT_EQ(first["result"], (Json{{"goalsHomeTeam", 2}, {"goalsAwayTeam", 1}}));
    // Own goal on the side it counts for, added time from `offset`, penalty mark; in minute order.
    EXPECT_EQ(events(first), (std::vector<std::string>{"L-13' Palmer (OG)", "L-49' Álvarez", "V-90+4' David (P)"}));
    EXPECT_EQ(events(fixture(t, "Brasil", "Chile")).front(), "L-45+2' Vinícius");
    EXPECT_FALSE(first.contains("nextRound")) << "group matches send nobody through";
}

TEST(Import, ExtraTimeAndShootOutShowTotalsWithoutKicks) {
    // Given a folder, the importer reads the matches of its files into one tournament.
    auto t = importOrFail((kOpen / "rounds").string());
    const Json& semi = fixture(t, "Argentina", "Brasil");
    EXPECT_EQ(semi["stage"], "Copa Prueba | Semifinales");
    // The result includes extra time but not the shoot-out, so this semi-final stays a 2 - 2 draw
    // and its kicks appear only as totals in `message`.
    EXPECT_EQ(semi["result"], (Json{{"goalsHomeTeam", 2}, {"goalsAwayTeam", 2}}));
    EXPECT_EQ(semi["message"], "Penales: 4 - 3");
    // 1 sends the home side through and 2 the away side. Argentina won the kicks 4 - 3, and it is
    // the side that turns up in the final below.
    EXPECT_EQ(semi["nextRound"], 1);
    EXPECT_FALSE(semi.contains("penalties"));
    EXPECT_EQ(events(semi).back(), "V-120+1' Rodrygo");
    // A draw without a shoot-out in the data: the side found in the final went through.
    EXPECT_EQ(fixture(t, "Chile", "Perú")["nextRound"], 2);
    const Json& final = fixture(t, "Argentina", "Perú");
    EXPECT_EQ(final["status"], "TIMED");
    // A match still to be played lacks these keys altogether; they are not written as null or as
    // an empty list.
    EXPECT_FALSE(final.contains("result"));
    EXPECT_FALSE(final.contains("events"));
}

TEST(Import, ClockPlaysTheShootOutAndGivesItsTotalsAfterIt) {
    auto t = importOrFail((kOpen / "rounds").string());
    // The kick-off is taken from the imported fixture, so the seconds passed to `at` count from
    // there whatever date the sample data has.
    auto kickOff = *feed::parseInstant(fixture(t, "Argentina", "Brasil")["date"].get<std::string>());
    // Builds the whole document as it would be served at that moment and returns the semi-final by
    // value, because `doc` ends with the call. A null value comes back if the match is not in it.
    auto at = [&](int seconds) {
        Json doc = feed::fixturesAt(t, feed::Moment{0, kickOff + std::chrono::seconds{seconds}});
        for (const auto& f : doc["fixtures"])
            if (f["homeTeamName"] == "Argentina" && f["awayTeamName"] == "Brasil") return f;
        return Json();
    };
    // 7000 s is 1 h 56 min 40 s after the kick-off, breaks included, and falls in extra time.
    EXPECT_EQ(at(7000)["status"], "EXTRATIME");
    Json shootOut = at(feed::kExtraTimeEnd + 60);
    EXPECT_EQ(shootOut["status"], "PENALTIES");
    EXPECT_FALSE(shootOut.contains("message")) << "no totals before the shoot-out ends";
    // kExtraTimeLength also counts from the kick-off and lies past the shoot-out: at that second
    // the match is over and the totals may be shown.
    Json over = at(feed::kExtraTimeLength);
    EXPECT_EQ(over["status"], "FINISHED");
    EXPECT_EQ(over["message"], "Penales: 4 - 3");
}

// In this layout the matches stand directly in the document and not inside rounds. The phase is
// turned into the Spanish words used in `stage`, and the ground becomes `stadium`.
TEST(Import, FlatLayoutGivesGroundsAndTheAppsPhaseWords) {
    auto t = importOrFail((kOpen / "flat").string());
    EXPECT_EQ(t.competition, "World Cup");
    EXPECT_EQ(fixture(t, "México", "Sudáfrica")["stadium"], "Estadio Azteca, Mexico City");
    EXPECT_EQ(fixture(t, "España", "Alemania")["stadium"], "Nowhere");
    EXPECT_EQ(fixture(t, "México", "España")["stage"], "World Cup | 16avos de Final");
    EXPECT_EQ(fixture(t, "W1", "W2")["stage"], "World Cup | Tercer puesto");
    EXPECT_EQ(events(fixture(t, "México", "Sudáfrica")), (std::vector<std::string>{"L-9' Quiñones", "L-67' Jiménez"}));
}

TEST(Import, UnknownTeamKeepsItsNameInCapitals) {
    auto t = importOrFail((kOpen / "rounds").string());
    // A goalless match that was played has a result of two zeros, which keeps it apart from one
    // without a score, where the key is missing.
    EXPECT_EQ(fixture(t, "ATLANTIS", "Perú")["result"], (Json{{"goalsHomeTeam", 0}, {"goalsAwayTeam", 0}}));
    EXPECT_FALSE(fixture(t, "ATLANTIS", "Perú").contains("events")) << "0-0 keeps the app's ended 0 - 0 notice";
}

// ---------------------------------------------------------------- tables and squads

TEST(Import, StandingsGoByPointsDifferenceGoalsThenNameInGroupLetterOrder) {
    auto flat = importOrFail((kOpen / "flat").string());
    // An array of groups, each an array of rows already sorted, so the order checked here is the
    // order the app receives.
    const Json& groups = flat.fixtures["standingsCopaAmerica"];
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(teams(groups[0]), (std::vector<std::string>{"México", "República Checa", "Sudáfrica"}));
    EXPECT_EQ(teams(groups[1]), (std::vector<std::string>{"Alemania", "España", "Noruega"}));
    // México has only its 2 - 0 win over Sudáfrica: three points and a difference of 2 - 0 = 2.
    EXPECT_EQ(groups[0][0], (Json{{"teamName", "México"}, {"playedGames", 1}, {"goals", 2}, {"goalsAgainst", 0},
                                  {"goalDifference", 2}, {"points", 3}}));
    // Noruega has not played yet and still has its row, with zeros.
    EXPECT_EQ(groups[1][2]["playedGames"], 0);

    auto rounds = importOrFail((kOpen / "rounds").string());
    const Json& cup = rounds.fixtures["standingsCopaAmerica"];
    ASSERT_EQ(cup.size(), 2u);
    EXPECT_EQ(teams(cup[0]), (std::vector<std::string>{"Brasil", "Chile"}));
    // ATLANTIS and Perú drew 0 - 0, which leaves the name to decide between them. Canadá comes
    // last after losing 1 - 2 to Argentina.
    EXPECT_EQ(teams(cup[1]), (std::vector<std::string>{"Argentina", "ATLANTIS", "Perú", "Canadá"}));
}

TEST(Import, ScorersLeaveOwnGoalsOut) {
    auto t = importOrFail((kOpen / "rounds").string());
    Json expected = Json::array();
    // The first tuple is spelled out to fix the element type, which the bare braces after it take
    // on. The order is goals downwards, then the player's name compared by bytes, which puts
    // "Álvarez" after "Vinícius" because the first byte of "Á" is above the ASCII letters. Palmer,
    // whose only goal in these data was an own goal, does not appear.
    for (auto [player, team, goals] : {std::tuple{"Messi", "Argentina", 2}, {"Rodrygo", "Brasil", 2},
                                       {"David", "Canadá", 1}, {"Sánchez", "Chile", 1},
                                       {"Vinícius", "Brasil", 1}, {"Álvarez", "Argentina", 1}})
        expected.push_back(Json{{"player", player}, {"team", team}, {"goals", goals}});
    EXPECT_EQ(t.fixtures["topScorersCopaAmerica"], expected);
}

TEST(Import, SquadsFileFillsTheFourSectionsWithNumberAndClub) {
    auto t = importOrFail((kOpen / "flat").string());
    // With a squads file only the teams it lists get an entry, here one.
    ASSERT_EQ(t.squads["squads"].size(), 1u);
    const Json& s = t.squads["squads"][0];
    EXPECT_EQ(s["team"], "México");
    EXPECT_EQ(s["date"], "11 June 2030");
    EXPECT_EQ(s["porteros"], "Ochoa (1 · Club Salernitana)");
    // A section is a single string: the players joined by ", ", each with number and club in
    // brackets.
    EXPECT_EQ(s["defensores"], "Montes (3 · Almería), Vásquez (5 · Genoa)");
    EXPECT_EQ(s["centrocampistas"], "Álvarez (8 · West Ham)");
    EXPECT_EQ(s["delanteros"], "Jiménez (9 · Fulham)");
}

TEST(Import, WithoutSquadsFileEveryTeamWaitsForItsSquad) {
    auto t = importOrFail((kOpen / "rounds").string());
    std::vector<std::string> named;
    for (const auto& s : t.squads["squads"]) {
        named.push_back(s["team"]);
        // The team is listed, but the sections are absent and not empty strings.
        EXPECT_FALSE(s.contains("porteros"));
    }
    // Names are sorted by bytes, so "ATLANTIS" comes before "Argentina": 'T' is below 'r'.
    EXPECT_EQ(named, (std::vector<std::string>{"ATLANTIS", "Argentina", "Brasil", "Canadá", "Chile", "Perú"}));
}

TEST(Import, BracketDrawsTheKnockOutRounds) {
    auto t = importOrFail((kOpen / "rounds").string());
    std::string svg = feed::openBracketSvg(t.fixtures, t.competition);
    EXPECT_NE(svg.find(">Semifinales<"), std::string::npos);
    // Argentina's side of the semi-final, two goals and four kicks scored in the shoot-out. The
    // angle brackets in the searched text make it match the full content of an element, not a part
    // of a longer text.
    EXPECT_NE(svg.find(">2 (4)<"), std::string::npos);
    EXPECT_EQ(svg.find(">Cuartos de Final<"), std::string::npos) << "no quarter-finals in this cup";
}

// ---------------------------------------------------------------- refusals

struct Refusal {
    const char* name;
    const char* document;
    const char* message;
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

// The document is put into OpenData directly, so no file is read and `name` serves only for the
// message.
TEST_P(Refusals, NameTheFileAndTheJsonPath) {
    feed::OpenData data;
    data.name = "bad.json";
    data.main = GetParam().document;
    std::string error;
    EXPECT_FALSE(feed::importOpenData(data, {}, error));
    // Only the beginning is compared, because some messages go on with details, such as the JSON
    // parser's own words after "not JSON (".
    EXPECT_EQ(error.substr(0, std::string(GetParam().message).size()), GetParam().message) << error;
}

// Several rows have the right shape and a wrong value. 2030-02-30 looks like a date, but February
// has no such day. 4294967296 is 2^32 and would become 0 if cut to 32 bits; 2147483647 is the
// largest 32-bit int and would overflow in a sum. 23:00 UTC-6 on 9999-12-31 is 05:00Z in the year
// 10000, which no longer fits four digits. Spain against España is refused because teams are
// compared by the name they are shown under, not by the text in the data.
INSTANTIATE_TEST_SUITE_P(
    Import, Refusals,
    ::testing::Values(
        Refusal{"match_without_teams", R"({"name": "X", "matches": [{"date": "2030-01-01", "team1": "Spain"}]})",
                "bad.json: matches[0].team2: a match needs two teams"},
        Refusal{"team_without_name",
                R"({"name": "X", "rounds": [{"name": "F", "matches": [{}, {"date": "2030-01-01", "team1": {"code": "ESP"}, "team2": "Peru"}]}]})",
                "bad.json: rounds[0].matches[0].team1: a match needs two teams"},
        Refusal{"date_not_a_date", R"({"name": "X", "matches": [{"date": "2030-02-30", "team1": "Spain", "team2": "Peru"}]})",
                "bad.json: matches[0].date: not a date (YYYY-MM-DD)"},
        Refusal{"time_not_a_time",
                R"({"name": "X", "matches": [{"date": "2030-02-03", "time": "25:00", "team1": "Spain", "team2": "Peru"}]})",
                "bad.json: matches[0].time: not a time (20:00, \"13:00 UTC-6\")"},
        Refusal{"score_of_one_number",
                R"({"name": "X", "matches": [{"date": "2030-02-03", "team1": "Spain", "team2": "Peru", "score": {"ft": [1]}}]})",
                "bad.json: matches[0].score.ft: a score must be two numbers"},
        Refusal{"score_of_texts",
                R"({"name": "X", "matches": [{"date": "2030-02-03", "team1": "Spain", "team2": "Peru", "score": {"ft": [1, 0], "p": ["4", "3"]}}]})",
                "bad.json: matches[0].score.p: a score must be two numbers"},
        Refusal{"minute_not_a_minute",
                R"({"name": "X", "matches": [{"date": "2030-02-03", "team1": "Spain", "team2": "Peru", "goals1": [{"name": "A", "minute": "9x"}]}]})",
                "bad.json: matches[0].goals1[0].minute: not a minute (49, \"45+2\")"},
        Refusal{"neither_layout", R"({"name": "X", "games": []})",
                "bad.json: $: neither \"rounds\" nor \"matches\""},
        Refusal{"not_json", "{\"name\": ", "bad.json: not JSON ("},
        Refusal{"own_goal_not_a_flag",
                R"({"name": "X", "matches": [{"date": "2030-02-03", "team1": "Spain", "team2": "Peru", "goals1": [{"name": "A", "minute": 9, "owngoal": "yes"}]}]})",
                "bad.json: matches[0].goals1[0].owngoal: expected true or false"},
        Refusal{"penalty_not_a_flag",
                R"({"name": "X", "matches": [{"date": "2030-02-03", "team1": "Spain", "team2": "Peru", "goals2": [{"name": "A", "minute": 9, "penalty": 1}]}]})",
                "bad.json: matches[0].goals2[0].penalty: expected true or false"},
        Refusal{"score_past_32_bits",
                R"({"name": "X", "matches": [{"date": "2030-02-03", "team1": "Spain", "team2": "Peru", "score": {"ft": [4294967296, 0]}}]})",
                "bad.json: matches[0].score.ft: a score must be two numbers from 0 to 999"},
        Refusal{"score_past_the_int",
                R"({"name": "X", "matches": [{"date": "2030-02-03", "team1": "Spain", "team2": "Peru", "score": {"ft": [1, 0], "et": [2147483647, 2147483647]}}]})",
                "bad.json: matches[0].score.et: a score must be two numbers from 0 to 999"},
        Refusal{"negative_score",
                R"({"name": "X", "matches": [{"date": "2030-02-03", "team1": "Spain", "team2": "Peru", "score": {"ft": [-1, 0]}}]})",
                "bad.json: matches[0].score.ft: a score must be two numbers from 0 to 999"},
        Refusal{"fractional_score",
                R"({"name": "X", "matches": [{"date": "2030-02-03", "team1": "Spain", "team2": "Peru", "score": {"ft": [1.5, 0]}}]})",
                "bad.json: matches[0].score.ft: a score must be two numbers from 0 to 999"},
        Refusal{"huge_added_time",
                R"({"name": "X", "matches": [{"date": "2030-02-03", "team1": "Spain", "team2": "Peru", "goals1": [{"name": "A", "minute": 90, "offset": 2147483647}]}]})",
                "bad.json: matches[0].goals1[0].offset: added time must be a number of minutes up to 59"},
        Refusal{"huge_minute",
                R"({"name": "X", "matches": [{"date": "2030-02-03", "team1": "Spain", "team2": "Peru", "goals1": [{"name": "A", "minute": 4294967296}]}]})",
                "bad.json: matches[0].goals1[0].minute: not a minute (49, \"45+2\")"},
        Refusal{"team_playing_itself",
                R"({"name": "X", "matches": [{"date": "2030-02-03", "team1": "Spain", "team2": {"name": "España", "code": "ESP"}}]})",
                "bad.json: matches[0].team2: España cannot play itself"},
        Refusal{"year_9999",
                R"({"name": "X", "matches": [{"date": "9999-12-31", "time": "23:00 UTC-6", "team1": "Spain", "team2": "Peru"}]})",
                "bad.json: matches[0].date: not a date (YYYY-MM-DD) from 1900 to 2999"}),
    [](const auto& info) { return std::string(info.param.name); });

// A companion brings its own file name, and the error has to begin with that one and not with
// world.json. The first stadium is valid, so the index in the path must be 1.
TEST(Import, CompanionProblemsNameTheCompanion) {
    feed::OpenData data;
    data.name = "world.json";
    data.main = R"({"name": "X", "matches": []})";
    data.stadiums = feed::OpenData::Companion{"world.stadiums.json",
                                              R"({"stadiums": [{"city": "A", "timezone": "UTC-6"}, {"city": "B", "timezone": "soon"}]})"};
    std::string error;
    EXPECT_FALSE(feed::importOpenData(data, {}, error));
    EXPECT_EQ(error, "world.stadiums.json: stadiums[1].timezone: not a zone (UTC-6, UTC+5:30)");
}

TEST(Import, CommandLineRefusesBadDataWithExitCodeTwo) {
    // The process id keeps the folders of test runs going on at the same time apart.
    fs::path dir = fs::temp_directory_path() / ("golmundo-import-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary and is closed at the end of this statement, so the whole text is
    // in the file before the server is started.
    std::ofstream(dir / "bad.json") << R"({"name": "X", "matches": [{"date": "soon", "team1": "A", "team2": "B"}]})";
    // popen passes on only standard output, so standard error is joined to it in order to catch
    // the message wherever it is printed.
    std::string command = std::string(GOLMUNDO_FEED_BINARY) + " --port 0 --import " + (dir / "bad.json").string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // The output was read to its end first, so the child cannot be stuck on a full pipe while
    // pclose waits for it.
    int status = ::pclose(pipe);
    fs::remove_all(dir);
    // The exit code has a meaning only if the process ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(out.find("bad.json: matches[0].date: not a date"), std::string::npos) << out;
}

// ---------------------------------------------------------------- refresh of an address

TEST(Import, AGroupListingATeamTwiceIsRefused) {
    feed::OpenData data;
    data.name = "world.json";
    data.main = R"({"name": "X", "matches": []})";
    // A team may be given as a text or as an object. The third entry is the same team as the first
    // once both carry the name they are shown under, so the repeat is reported at index 2.
    data.groups = feed::OpenData::Companion{"world.groups.json",
                                            R"({"groups": [{"name": "Group A", "teams": ["Spain", "Peru", {"name": "España"}]}]})"};
    std::string error;
    EXPECT_FALSE(feed::importOpenData(data, {}, error));
    EXPECT_EQ(error, "world.groups.json: groups[0].teams[2]: España is already in group Group A");
}

// A folder whose entries cannot all be read, and sources that are no file at all: refused at the
// start with exit code 2, naming what could not be read.
TEST(Import, UnreadableSourcesAreRefusedWithExitCodeTwo) {
    fs::path dir = fs::temp_directory_path() / ("golmundo-unreadable-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left; copying a file or
    // creating a link over an existing one would throw.
    fs::remove_all(dir);
    fs::create_directories(dir / "loop");
    fs::copy_file(kOpen / "rounds" / "cup.json", dir / "loop" / "cup.json");
    // A link to itself cannot be opened by any user, root included, which taking away the read
    // permission would not guarantee.
    fs::create_symlink(dir / "loop" / "again.json", dir / "loop" / "again.json");
    fs::create_directories(dir / "companion");
    fs::copy_file(kOpen / "rounds" / "cup.json", dir / "companion" / "cup.json");
    // Here the main file is good and its squads companion cannot be read. A squads file may be
    // missing, but one that exists and fails to open must not count as missing.
    fs::create_symlink(dir / "companion" / "cup.squads.json", dir / "companion" / "cup.squads.json");
    struct Case {
        std::string source;
        std::string message;
    };
    const Case cases[] = {
        {(dir / "loop").string(), "again.json: cannot read it ("},
        {(dir / "companion").string(), "cup.squads.json: cannot read it"},
        {"/dev/zero", "/dev/zero: not a regular file"},
    };
    for (const auto& c : cases) {
        // Bounded: a server that took the source would listen until killed.
        std::string command = "timeout 20 " + std::string(GOLMUNDO_FEED_BINARY) + " --port 0 --import " + c.source + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string out;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        // If the time limit is hit, `timeout` reports 124, so the comparison with 2 below fails
        // instead of the test hanging.
        int status = ::pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status)) << c.source;
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.source << ": " << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
    fs::remove_all(dir);
}

// ---------------------------------------------------------------- addresses that misbehave

// An address of ours: a body that never ends, one that trickles a byte every 200 ms, and a
// good document; every stream ends when its client goes.
class HostileSource : public ::testing::Test {
protected:
    httplib::Server source;
    std::thread serving;
    int port = 0;
    // Atomic because the streams read it on the source's own threads while TearDown sets it on the
    // test's thread.
    std::atomic<bool> closing{false};

    void SetUp() override {
        // The content provider is called again and again until it returns false, which happens
        // when the test is closing or when the client no longer takes the data.
        source.Get("/endless.json", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
                // Spaces are allowed before a JSON value, so nothing in the body is wrong except
                // its size; 256 of these blocks make 16 MiB.
                static const std::string block(64 * 1024, ' ');
                return !closing && sink.write(block.data(), block.size());
            });
        });
        source.Get("/trickle.json", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
                // With a byte every 200 ms a time limit on single reads would hardly ever be
                // reached; only a limit on the whole request ends this one.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return !closing && sink.write(" ", 1);
            });
        });
        // Binding before the thread starts makes the port known to the test at once. SetUp then
        // waits until the server is running, so that a short test cannot call stop() before
        // listening has begun.
        port = source.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { source.listen_after_bind(); });
        while (!source.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // Set before stop(), so that streams still open end at their next call; otherwise join()
        // could wait for a handler that keeps on writing.
        closing = true;
        source.stop();
        serving.join();
    }
    std::string address(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

TEST_F(HostileSource, AnEndlessBodyStopsAt16MiB) {
    feed::Server server;
    feed::Options options;
    options.port = 0;
    // The import is part of start(), so a bad source shows up in its result and the server never
    // begins to serve.
    options.importSource = address("/endless.json");
    auto began = std::chrono::steady_clock::now();
    auto started = server.start(options);
    EXPECT_FALSE(started.ok());
    EXPECT_TRUE(started.refused);
    EXPECT_NE(started.error.find("endless.json: the body is over 16 MiB"), std::string::npos) << started.error;
    // 20 s is below the default deadline of 30 s for an import, so it was the size limit and not
    // the clock that ended the start.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));
}

TEST_F(HostileSource, ATrickleEndsAtTheWholeRequestsDeadline) {
    feed::Server server;
    feed::Options options;
    options.port = 0;
    options.importSource = address("/trickle.json");
    // The message gives this back in seconds, as 0.8 s. Only about four bytes of the body can
    // arrive in that time.
    options.importDeadline = std::chrono::milliseconds(800);
    auto began = std::chrono::steady_clock::now();
    auto started = server.start(options);
    auto took = std::chrono::steady_clock::now() - began;
    EXPECT_FALSE(started.ok());
    EXPECT_NE(started.error.find("trickle.json: no whole answer within 0.8 s"), std::string::npos) << started.error;
    // The lower bound shows that the start waited for its deadline and did not fail early for some
    // other reason, with 100 ms of tolerance.
    EXPECT_GE(took, std::chrono::milliseconds(700));
    EXPECT_LT(took, std::chrono::seconds(3));
}

// The trickle under the default 30 s deadline: a signal still ends the start within a second,
// and one ends a running server as quickly.
TEST_F(HostileSource, ASignalEndsTheServerAtAnyMomentWithinASecond) {
    // Starts the program, sends the signal after `after`, and returns the milliseconds from the
    // signal to the exit, or -1 if the program was still running 3 s later.
    auto runAndSignal = [](std::vector<std::string> args, int signal, std::chrono::milliseconds after) {
        // Built before the fork, because the source's threads are running: between fork and exec
        // the child may only make calls that are safe in a signal handler, and allocating memory
        // is not one of them. The pointers refer to the strings in `args`, and execv needs the
        // null at the end.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            // The child's output is thrown away, so it does not mix with that of the tests.
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        std::this_thread::sleep_for(after);
        auto sent = std::chrono::steady_clock::now();
        ::kill(pid, signal);
        int status = 0;
        pid_t done = 0;
        // WNOHANG gives 0 while the child still runs, which allows a limit of 3 s; once it has
        // ended, the same call also collects it.
        while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() - sent < std::chrono::seconds(3))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A child that ignored the signal is killed and collected, so no server is left behind
        // after a failed test.
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return std::chrono::milliseconds(-1);
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    };
    const std::string feed = GOLMUNDO_FEED_BINARY;
    for (int signal : {SIGTERM, SIGINT}) {
        // The trickle never completes the document, so after 500 ms the program is still inside
        // its import. The second run has no import and is serving by then.
        auto duringStart = runAndSignal({feed, "--port", "0", "--import", address("/trickle.json")}, signal,
                                        std::chrono::milliseconds(500));
        EXPECT_GE(duringStart.count(), 0) << "still running 3 s after signal " << signal;
        EXPECT_LT(duringStart.count(), 1000) << "signal " << signal;
        auto serving = runAndSignal({feed, "--port", "0"}, signal, std::chrono::milliseconds(500));
        EXPECT_GE(serving.count(), 0) << "still running 3 s after signal " << signal;
        EXPECT_LT(serving.count(), 1000) << "signal " << signal;
    }
}

TEST(ImportRefresh, FollowsTheSourceAndKeepsTheLastGoodCopyWhenItBreaks) {
    // Guards `document`, which the source's handler reads on another thread while the test
    // replaces it.
    std::mutex mutex;
    std::string document = R"({"name": "Copa 2030", "matches": [
        {"round": "Final", "date": "2030-07-01", "time": "20:00 UTC", "team1": "Spain", "team2": "Peru"}]})";
    httplib::Server source;
    source.Get("/cup.json", [&](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(mutex);
        response.set_content(document, "application/json");
    });
    int port = source.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { source.listen_after_bind(); });
    while (!source.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The log callback is called from the server's threads during refreshes, so the lines need a
    // lock of their own.
    std::mutex logMutex;
    std::vector<std::string> lines;
    feed::Options options;
    options.port = 0;
    options.importSource = "http://127.0.0.1:" + std::to_string(port) + "/cup.json";
    // A refresh every 50 ms lets the waits below see several rounds within their time.
    options.refresh = std::chrono::milliseconds(50);
    options.log = [&](const std::string& line) {
        std::lock_guard lock(logMutex);
        lines.push_back(line);
    };
    // Declared after the lock and the lines its log callback refers to, so it is destroyed before
    // them.
    feed::Server server;
    auto started = server.start(options);
    ASSERT_TRUE(started.ok()) << started.error;
    httplib::Client client("127.0.0.1", started.port);
    // What a client would get right now. A body that is not JSON gives a discarded value instead
    // of an exception; no answer at all gives null, whose fields read as null, so a wait simply
    // tries again.
    auto served = [&] {
        auto r = client.Get(feed::kFixturesPath);
        return r ? Json::parse(r->body, nullptr, false) : Json();
    };
    // Asks up to 200 times with pauses of 20 ms, about 4 s plus the time of the checks, and
    // returns what one last check says.
    auto waitFor = [&](auto done) {
        for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    };
    EXPECT_EQ(served()["fixtures"][0]["status"], "TIMED");

    {
        // The block limits the lock to the assignment. Held during the wait below, it would block
        // the source's handler, and the new text would never be delivered.
        std::lock_guard lock(mutex);
        document = R"({"name": "Copa 2030", "matches": [{"round": "Final", "date": "2030-07-01", "time": "20:00 UTC",
            "team1": "Spain", "team2": "Peru", "score": {"ft": [3, 1]}}]})";
    }
    // The match is the same one with a score added, and the score is what turns TIMED into
    // FINISHED.
    EXPECT_TRUE(waitFor([&] { return served()["fixtures"][0]["status"] == "FINISHED"; }));
    EXPECT_EQ(served()["fixtures"][0]["result"], (Json{{"goalsHomeTeam", 3}, {"goalsAwayTeam", 1}}));

    {
        std::lock_guard lock(mutex);
        document = R"({"name": "Copa 2030", "matches": [{"round": "Final", "date": "someday", "team1": "Spain", "team2": "Peru"}]})";
    }
    // Counts the lines that report a failed refresh and also name the faulty date, so other log
    // lines cannot satisfy the wait.
    auto failures = [&] {
        std::lock_guard lock(logMutex);
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("refresh failed") != std::string::npos && l.find("matches[0].date") != std::string::npos;
        });
    };
    // Two failures and not one: this shows that refreshing goes on after the first refusal.
    EXPECT_TRUE(waitFor([&] { return failures() >= 2; }));
    // The 3 - 1 comes from the last document that could be imported; the refused one changed
    // nothing.
    EXPECT_EQ(served()["fixtures"][0]["result"], (Json{{"goalsHomeTeam", 3}, {"goalsAwayTeam", 1}}));

    // A field of the wrong type deep in a goal is a refusal too, not the end of the server.
    {
        std::lock_guard lock(mutex);
        document = R"({"name": "Copa 2030", "matches": [{"round": "Final", "date": "2030-07-01", "time": "20:00 UTC",
            "team1": "Spain", "team2": "Peru", "score": {"ft": [3, 1]}, "goals1": [{"name": "A", "minute": 9, "owngoal": "yes"}]}]})";
    }
    // Looks for a different path from the one above, so the failures already logged for the date
    // do not count here.
    auto ownGoalFailures = [&] {
        std::lock_guard lock(logMutex);
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("refresh failed") != std::string::npos && l.find("goals1[0].owngoal") != std::string::npos;
        });
    };
    EXPECT_TRUE(waitFor([&] { return ownGoalFailures() >= 2; }));
    EXPECT_TRUE(server.running());
    EXPECT_EQ(served()["fixtures"][0]["result"], (Json{{"goalsHomeTeam", 3}, {"goalsAwayTeam", 1}}));

    // The feed stops first, so no refresh is asking the source while it shuts down. Stopping the
    // source makes its listen call return, and only then can join() finish.
    server.stop();
    source.stop();
    serving.join();
}

}  // namespace
