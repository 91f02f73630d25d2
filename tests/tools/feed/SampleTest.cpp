/*
 * Checks the data folders themselves, without starting a server. The sample must be valid, hold
 * the whole tournament and agree with itself: results with goals, tables with results, squads with
 * the teams that play. The hand-made edge folder must hold at least one fixture for each special
 * case in a list. Each test reads its files anew through load(), so the tests share no state. The
 * expected counts and names describe the data and change with it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/tools/feed/FeedSupport.h"
#include "tools/feed/Check.h"
#include "tools/feed/Server.h"
#include "tools/feed/Timeline.h"
#include "tools/feed/Tournament.h"

using feed::Json;

namespace {

// Malformed JSON makes parse throw, which fails the calling test.
Json load(const std::filesystem::path& dir, const char* file) {
    return Json::parse(feedtest::readFile(dir / file));
}

// Drops fixtures of other competitions. The rest are copied, so callers may pass a document made
// on the spot, as the line-up and squad tests do.
std::vector<Json> tournamentFixtures(const Json& doc) {
    std::vector<Json> out;
    for (const auto& f : doc["fixtures"])
        if (feed::isTournamentStage(f["stage"])) out.push_back(f);
    return out;
}

TEST(FeedSample, EveryDocumentPassesTheCheck) {
    for (const auto& dir : {feed::sampleDir(), feed::edgeDir()})
        for (const char* file : {feed::kFixturesFile, feed::kSquadsFile}) {
            // Only the first problem is printed on failure; the test for an empty list keeps the
            // message from reading an element that isn't there.
            auto report = feed::checkFile(dir / file);
            EXPECT_TRUE(report.ok()) << (dir / file) << ": "
                                     << (report.problems.empty() ? "" : report.problems[0].path + " " +
                                                                            report.problems[0].message);
        }
}

TEST(FeedSample, HoldsTheTournamentOf2019) {
    Json doc = load(feed::sampleDir(), feed::kFixturesFile);
    auto fixtures = tournamentFixtures(doc);
    // 18 group matches, 4 quarter-finals, 2 semi-finals, the third place match and the final.
    // Three groups of four, each team meeting the other three, give 12 * 3 / 2 = 18.
    ASSERT_EQ(fixtures.size(), 26u);
    // The sample has to include a foreign fixture as well, or the filtering by stage would have
    // nothing to filter.
    EXPECT_LT(fixtures.size(), doc["fixtures"].size()) << "a fixture of another competition";

    std::map<std::string, int> stages;
    std::set<std::string> teams;
    for (const auto& f : fixtures) {
        stages[f["stage"]] += 1;
        EXPECT_EQ(f["status"], "FINISHED");
        if (!feed::isGroupStage(f["stage"])) {
            EXPECT_TRUE(f.contains("nextRound")) << f["date"];
        }
        teams.insert(f["homeTeamName"].get<std::string>());
        teams.insert(f["awayTeamName"].get<std::string>());
    }
    // Comparing the whole map also fails on a stage name that is not listed, such as a misspelt
    // one.
    EXPECT_EQ(stages, (std::map<std::string, int>{{"Copa América | Fase de Grupos", 18},
                                                  {"Copa América | Cuartos de Final", 4},
                                                  {"Copa América | Semifinales", 2},
                                                  {"Copa América | Tercer puesto", 1},
                                                  {"Copa América | Final", 1}}));
    EXPECT_EQ(teams.size(), 12u);
    ASSERT_EQ(doc["standingsCopaAmerica"].size(), 3u);
    for (const auto& group : doc["standingsCopaAmerica"]) EXPECT_EQ(group.size(), 4u);

    // A set of "home-away" pairs, so the order of the fixtures doesn't matter, but a missing or
    // additional shoot-out does.
    std::set<std::string> shootOuts;
    for (const auto& f : fixtures)
        if (f.contains("penalties")) shootOuts.insert(f["homeTeamName"].get<std::string>() + "-" +
                                                      f["awayTeamName"].get<std::string>());
    EXPECT_EQ(shootOuts, (std::set<std::string>{"Brasil-Paraguay", "Colombia-Chile", "Uruguay-Perú"}));
}

// Recounts the goals from the events, for fixtures of other competitions too. Kicks of a shoot-out
// have a key of their own and don't count, so Colombia - Chile remains 0-0. Each fixture needs
// "events" and each goal must be parseable, because neither is checked before use.
TEST(FeedSample, ResultsAgreeWithTheGoals) {
    Json doc = load(feed::sampleDir(), feed::kFixturesFile);
    for (const auto& f : doc["fixtures"]) {
        int home = 0, away = 0;
        for (const auto& e : f["events"])
            if (e.contains("goal")) (feed::parseEventValue(e["goal"].get<std::string>())->home ? home : away) += 1;
        EXPECT_EQ(f["result"]["goalsHomeTeam"], home) << f["date"];
        EXPECT_EQ(f["result"]["goalsAwayTeam"], away) << f["date"];
    }
}

// Computes tables and scorers again from the stored fixtures and expects the stored ones exactly,
// order included. Whoever edits a result or a goal in the sample must update both lists.
TEST(FeedSample, TablesAreThoseOfItsResults) {
    Json doc = load(feed::sampleDir(), feed::kFixturesFile);
    EXPECT_EQ(feed::standingsFrom(doc["fixtures"], doc["standingsCopaAmerica"]), doc["standingsCopaAmerica"]);
    EXPECT_EQ(feed::scorersFrom(doc["fixtures"]), doc["topScorersCopaAmerica"]);
    EXPECT_EQ(doc["topScorersCopaAmerica"][0]["player"], "Everton");
    EXPECT_EQ(doc["topScorersCopaAmerica"][1]["player"], "Paolo Guerrero");
}

TEST(FeedSample, LineUpsUseBothForms) {
    std::set<size_t> forms;
    for (const auto& f : tournamentFixtures(load(feed::sampleDir(), feed::kFixturesFile)))
        for (const char* key : {"localSquad", "visitorSquad"}) {
            std::string text = f[key];
            // The parts of a line-up are separated by slashes, so three slashes make four parts.
            // The set below demands that lines of four and of five both occur, and no other
            // number.
            forms.insert(size_t(std::count(text.begin(), text.end(), '/')) + 1);
        }
    EXPECT_EQ(forms, (std::set<size_t>{4, 5}));
}

TEST(FeedSample, SquadsCoverEveryTeamWithOneUnpublished) {
    Json squads = load(feed::sampleDir(), feed::kSquadsFile)["squads"];
    std::set<std::string> teams;
    for (const auto& f : tournamentFixtures(load(feed::sampleDir(), feed::kFixturesFile)))
        teams.insert(f["homeTeamName"].get<std::string>());
    int unpublished = 0;
    std::set<std::string> named;
    for (const auto& squad : squads) {
        named.insert(squad["team"].get<std::string>());
        // A missing or empty list of goalkeepers marks a squad as unpublished. It still counts as
        // named, but its other lists and its date are not looked at.
        std::string keepers = squad.value("porteros", "");
        if (keepers.empty()) {
            ++unpublished;
            continue;
        }
        for (const char* key : {"porteros", "defensores", "centrocampistas", "delanteros"}) {
            std::string text = squad[key];
            // "Name (Club)" entries joined by ", ".
            size_t start = 0;
            // In "A (X), B (Y)" the first separator is at 5, so the entry is "A (X)" and the next
            // one starts at 7. Without a further separator end is npos and substr takes the rest.
            // A name containing ", " would be cut in two and fail the checks.
            while (true) {
                auto end = text.find(", ", start);
                std::string entry = text.substr(start, end - start);
                EXPECT_NE(entry.find(" ("), std::string::npos) << entry;
                EXPECT_EQ(entry.back(), ')') << entry;
                if (end == std::string::npos) break;
                start = end + 2;
            }
        }
        EXPECT_TRUE(feed::parseLongDay(squad["date"].get<std::string>())) << squad["date"];
    }
    // Equality works both ways: no playing team without a squad and no squad for a team that
    // doesn't play.
    EXPECT_EQ(named, teams);
    EXPECT_EQ(unpublished, 1);
}

// The hand-made cases that screen tests rely on.
TEST(FeedSample, EdgeTournamentHoldsItsCases) {
    Json doc = load(feed::edgeDir(), feed::kFixturesFile);
    // One matching fixture is enough, and the same fixture may serve several cases.
    auto has = [&](const std::function<bool(const Json&)>& wanted) {
        for (const auto& f : doc["fixtures"])
            if (wanted(f)) return true;
        return false;
    };
    auto status = [](const Json& f, const char* s) { return f["status"] == s; };
    struct Case {
        const char* what;
        // A std::function, because each case holds a different lambda. The lambdas capture the
        // local status by reference and must not outlive this test.
        std::function<bool(const Json&)> wanted;
    };
    const Case cases[] = {
        {"postponed with result", [&](const Json& f) { return status(f, "POSTPONED") && f.contains("result"); }},
        {"postponed without result", [&](const Json& f) { return status(f, "POSTPONED") && !f.contains("result"); }},
        {"TBD with result", [&](const Json& f) { return status(f, "TBD") && f.contains("result"); }},
        {"TBD without result", [&](const Json& f) { return status(f, "TBD") && !f.contains("result"); }},
        {"live with message", [&](const Json& f) { return status(f, "LIVE") && f.contains("message"); }},
        {"live without events", [&](const Json& f) { return status(f, "LIVE") && !f.contains("events"); }},
        {"finished with message", [&](const Json& f) { return status(f, "FINISHED") && f.contains("message"); }},
        {"finished without events", [&](const Json& f) { return status(f, "FINISHED") && !f.contains("events"); }},
        {"extra time", [&](const Json& f) { return status(f, "EXTRATIME"); }},
        {"shoot-out in play", [&](const Json& f) { return status(f, "PENALTIES"); }},
        {"unknown status", [&](const Json& f) { return status(f, "SCHEDULED"); }},
        {"team without crest", [&](const Json& f) { return f["homeTeamName"] == "Atlántida"; }},
        {"undecided sides", [&](const Json& f) { return f["homeTeamName"] == feed::kUndecidedTeam; }},
        {"other competition", [&](const Json& f) { return !feed::isTournamentStage(f["stage"]); }},
        {"stage without bar", [&](const Json& f) { return f["stage"] == "Copa América"; }},
        {"uneven shoot-out", [&](const Json& f) {
             // Uneven means that one side has taken a kick more than the other, seen as different
             // numbers of commas. Without this early return a fixture lacking the key would be
             // indexed.
             if (!f.contains("penalties")) return false;
             std::string h = f["penalties"]["home"], a = f["penalties"]["away"];
             return std::count(h.begin(), h.end(), ',') != std::count(a.begin(), a.end(), ',');
         }},
        {"own goal and penalty goal", [&](const Json& f) {
             // Searches the events as text, so both marks have to be in the same fixture but not
             // in the same event. Missing events become an empty array and match nothing.
             std::string all = f.value("events", Json::array()).dump();
             return all.find("(OG)") != std::string::npos && all.find("(P)") != std::string::npos;
         }},
    };
    for (const auto& c : cases) EXPECT_TRUE(has(c.wanted)) << c.what;
}

}  // namespace
