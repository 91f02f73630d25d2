/*
 * Tests the feed's document checker by damaging a valid sample and comparing the path of the
 * reported problem with the place of the damage. A table row holds a change to the parsed JSON;
 * the loop parses the sample afresh, applies the change, turns the result back into text and hands
 * that to feed::checkDocument. Other tests cover loose forms that must pass, text that is no
 * document, and a real feed that may be absent. Entries are addressed by index, so the expected
 * paths depend on the order of entries in the sample files.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/tools/feed/FeedSupport.h"
#include "tools/feed/Check.h"
#include "tools/feed/Server.h"
#include "tools/feed/Tournament.h"

using feed::Json;

namespace {

// Parses the file anew on each call, so a test may change its copy without touching the next case.
// An unreadable file comes back from readFile as empty text, which makes Json::parse throw.
Json sampleFixtures() {
    return Json::parse(feedtest::readFile(feed::sampleDir() / feed::kFixturesFile));
}

Json sampleSquads() {
    return Json::parse(feedtest::readFile(feed::sampleDir() / feed::kSquadsFile));
}

// Compares whole paths, so a problem at "$.fixtures[1].stage" does not count for "$.fixtures[1]".
// It suits reports with many problems whose order is not fixed.
bool reports(const feed::CheckReport& report, const std::string& path) {
    for (const auto& problem : report.problems)
        if (problem.path == path) return true;
    return false;
}

// Starts a new line before each problem, so the text can follow a message directly; a report
// without problems gives an empty string.
std::string listed(const feed::CheckReport& report) {
    std::string out;
    for (const auto& p : report.problems) out += "\n  " + p.path + ": " + p.message;
    return out;
}

// One fault put into a valid document, and the one path it must be reported at.
struct Broken {
    const char* what;
    // Edits the parsed document in place, so a row can express only faults that are still
    // well-formed JSON. Broken text has its own test below.
    std::function<void(Json&)> change;
    const char* path;
};

// A row must break one rule and no second one, because the loop asks for exactly one problem.
// Hence the line-ups still count eleven players: 1+4+6 in three groups, and 1+3+2+5 with five
// forwards. The possession "72-38" is well formed but adds up to 110, and June 31 has the right
// shape but is no day. When one line-up is missing, the path is that of the absent one.
TEST(FeedCheck, ReportsEachFaultAtItsPath) {
    // Fixture 0 is the opening match, 19 the first quarter-final (decided on penalties).
    const Broken cases[] = {
        {"missing stage", [](Json& d) { d["fixtures"][2].erase("stage"); }, "$.fixtures[2].stage"},
        {"missing team", [](Json& d) { d["fixtures"][0].erase("awayTeamName"); }, "$.fixtures[0].awayTeamName"},
        {"date with a space", [](Json& d) { d["fixtures"][5]["date"] = "2019-06-16 22:00:00Z"; }, "$.fixtures[5].date"},
        {"date without zone", [](Json& d) { d["fixtures"][5]["date"] = "2019-06-16T22:00:00"; }, "$.fixtures[5].date"},
        {"impossible date", [](Json& d) { d["fixtures"][5]["date"] = "2019-06-31T22:00:00Z"; }, "$.fixtures[5].date"},
        {"date as number", [](Json& d) { d["fixtures"][5]["date"] = 1560722400; }, "$.fixtures[5].date"},
        {"minute without apostrophe", [](Json& d) { d["fixtures"][0]["events"][1]["goal"] = "L-53 Philippe Coutinho"; },
         "$.fixtures[0].events[1].goal"},
        {"unknown side", [](Json& d) { d["fixtures"][0]["events"][1]["goal"] = "H-53' Philippe Coutinho"; },
         "$.fixtures[0].events[1].goal"},
        {"substitution of one", [](Json& d) { d["fixtures"][0]["events"][2]["change"] = "L-61' Allan"; },
         "$.fixtures[0].events[2].change"},
        {"unknown suffix", [](Json& d) { d["fixtures"][0]["events"][1]["goal"] = "L-53' Philippe Coutinho (pen)"; },
         "$.fixtures[0].events[1].goal"},
        {"unknown event kind", [](Json& d) { d["fixtures"][0]["events"][1] = Json{{"yellow", "L-53' Arthur"}}; },
         "$.fixtures[0].events[1].yellow"},
        {"possession over 100", [](Json& d) { d["fixtures"][0]["posession"] = "72-38"; }, "$.fixtures[0].posession"},
        {"possession as percent", [](Json& d) { d["fixtures"][0]["posession"] = "72%-28%"; }, "$.fixtures[0].posession"},
        {"line-up of three groups", [](Json& d) { d["fixtures"][0]["localSquad"] = "Alisson/A,B,C,D/E,F,G,H,I,J"; },
         "$.fixtures[0].localSquad"},
        {"five forwards", [](Json& d) { d["fixtures"][0]["visitorSquad"] = "K/A,B,C/E,F/G,H,I,J,L"; },
         "$.fixtures[0].visitorSquad"},
        {"home line-up alone", [](Json& d) { d["fixtures"][0].erase("visitorSquad"); }, "$.fixtures[0].visitorSquad"},
        {"finished without result", [](Json& d) { d["fixtures"][1].erase("result"); }, "$.fixtures[1].result"},
        {"goals as text", [](Json& d) { d["fixtures"][1]["result"]["goalsHomeTeam"] = "0"; },
         "$.fixtures[1].result.goalsHomeTeam"},
        {"finished with null goals", [](Json& d) { d["fixtures"][1]["result"]["goalsAwayTeam"] = nullptr; },
         "$.fixtures[1].result.goalsAwayTeam"},
        {"next round 3", [](Json& d) { d["fixtures"][19]["nextRound"] = 3; }, "$.fixtures[19].nextRound"},
        {"penalties without away", [](Json& d) { d["fixtures"][19]["penalties"].erase("away"); },
         "$.fixtures[19].penalties.away"},
        {"padded kick", [](Json& d) { d["fixtures"][19]["penalties"]["home"] = "Willian/G, Marquinhos/F"; },
         "$.fixtures[19].penalties.home"},
        {"tv as list", [](Json& d) { d["fixtures"][0]["tv"] = Json::array({"DirecTV"}); }, "$.fixtures[0].tv"},
        {"standings goals as word", [](Json& d) { d["standingsCopaAmerica"][1][2]["goals"] = "tres"; },
         "$.standingsCopaAmerica[1][2].goals"},
        {"scorer without team", [](Json& d) { d["topScorersCopaAmerica"][4].erase("team"); },
         "$.topScorersCopaAmerica[4].team"},
        {"no scorers", [](Json& d) { d.erase("topScorersCopaAmerica"); }, "$.topScorersCopaAmerica"},
    };
    for (const auto& c : cases) {
        // A fresh document for each row; with a shared one the faults would add up and the count
        // of one would fail from the second row on.
        Json doc = sampleFixtures();
        c.change(doc);
        auto report = feed::checkDocument(doc.dump());
        // Damage must not hide what the document is: the kind is still recognised when the scorers
        // are missing altogether.
        EXPECT_EQ(report.kind, feed::DocumentKind::Fixtures) << c.what;
        EXPECT_FALSE(report.ok()) << c.what;
        // ASSERT, because the next line reads problems[0]. It leaves the test function, so the
        // rows after a failing one are not run.
        ASSERT_EQ(report.problems.size(), 1u) << c.what << listed(report);
        EXPECT_EQ(report.problems[0].path, c.path) << c.what << listed(report);
    }
}

// The last row swaps the whole array for an object: the document must still be taken for a squads
// document, with one problem at "$.squads" itself.
TEST(FeedCheck, ReportsSquadFaults) {
    const Broken cases[] = {
        {"missing team", [](Json& d) { d["squads"][3].erase("team"); }, "$.squads[3].team"},
        {"date as number", [](Json& d) { d["squads"][0]["date"] = 20190604; }, "$.squads[0].date"},
        {"keepers as list", [](Json& d) { d["squads"][1]["porteros"] = Json::array(); }, "$.squads[1].porteros"},
        {"squads as object", [](Json& d) { d["squads"] = Json::object(); }, "$.squads"},
    };
    for (const auto& c : cases) {
        Json doc = sampleSquads();
        c.change(doc);
        auto report = feed::checkDocument(doc.dump());
        EXPECT_EQ(report.kind, feed::DocumentKind::Squads) << c.what;
        ASSERT_EQ(report.problems.size(), 1u) << c.what << listed(report);
        EXPECT_EQ(report.problems[0].path, c.path) << c.what;
    }
}

TEST(FeedCheck, AcceptsTheLooseFormsTheAppReads) {
    Json doc = sampleFixtures();
    // A reference into doc, so the assignments below change the document that is checked.
    auto& f = doc["fixtures"][0];
    f["status"] = "SCHEDULED";          // unknown states are drawn by the default rules
    // Null goals pass here, with the status changed, while the table above expects them to be
    // reported for a finished match.
    f["result"] = Json{{"goalsHomeTeam", nullptr}, {"goalsAwayTeam", nullptr}};
    f["events"] = Json::array();        // present but empty
    // Standings goals may be digits in a string, but not a word such as "tres". The goals of a
    // result are stricter: there "0" as text is a fault.
    doc["standingsCopaAmerica"][0][0]["goals"] = "8";  // numeric text
    auto report = feed::checkDocument(doc.dump());
    EXPECT_TRUE(report.ok()) << listed(report);
}

// Covers text cut off in the middle, valid JSON that is no object, an object without a known key,
// and empty text. None of them has a deeper place to point at, so the problem belongs at the root,
// "$".
TEST(FeedCheck, RejectsWhatIsNoDocument) {
    struct Case {
        const char* text;
        feed::DocumentKind kind;
    };
    for (const auto& c : {Case{"{\"fixtures\": [", feed::DocumentKind::Unknown},
                          Case{"null", feed::DocumentKind::Unknown},
                          Case{"{\"matches\": []}", feed::DocumentKind::Unknown},
                          Case{"", feed::DocumentKind::Unknown}}) {
        auto report = feed::checkDocument(c.text);
        EXPECT_EQ(report.kind, c.kind) << c.text;
        EXPECT_FALSE(report.ok()) << c.text;
        // Asks for at least one problem and fixes only the path of the first, so further ones
        // would not fail the test.
        ASSERT_FALSE(report.problems.empty()) << c.text;
        EXPECT_EQ(report.problems[0].path, "$") << c.text;
    }
    // A file that does not exist must come back as a report that is not ok, not as an exception.
    EXPECT_FALSE(feed::checkFile(feed::sampleDir() / "no-such-file.json").ok());
}

TEST(FeedCheck, RealWorldCupDocumentLacksTheStageOfEveryFixture) {
    auto path = std::filesystem::path(GOLMUNDO_SHARED_FEEDS) / "worldcup2018-fixtures-v1.json";
    // The real document is not ours to copy into the repository; only the team's machines have it.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no real feed sample at " << path.string();
    Json doc = Json::parse(feedtest::readFile(path));
    // Taken from the document itself, so the expectations below follow its length.
    const size_t count = doc["fixtures"].size();
    // With no fixtures the loop below would check nothing and still pass.
    ASSERT_GT(count, 0u);
    auto report = feed::checkFile(path);
    EXPECT_EQ(report.kind, feed::DocumentKind::Fixtures);
    EXPECT_FALSE(report.ok());
    for (size_t i = 0; i < count; ++i)
        EXPECT_TRUE(reports(report, "$.fixtures[" + std::to_string(i) + "].stage")) << i;
    // Everything else wrong with it is document-wide: the tables are not there.
    EXPECT_TRUE(reports(report, "$.standingsCopaAmerica"));
    EXPECT_TRUE(reports(report, "$.topScorersCopaAmerica"));
    // One problem per fixture plus the two missing tables: 64 fixtures would give 66. Together
    // with the checks above, the exact count shows that nothing else is reported.
    EXPECT_EQ(report.problems.size(), count + 2) << listed(report);
}

}  // namespace
