// An import held in a FixtureStore serves the same bytes as the same import held as one JSON
// document: stored, at moments of a moved clock, and in the knock-out picture.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "tools/feed/FixtureStore.h"
#include "tools/feed/FixturesText.h"
#include "tools/feed/Importer.h"
#include "tools/feed/Server.h"
#include "tests/tools/feed/FeedSupport.h"

namespace {

namespace fs = std::filesystem;
using feed::Json;

struct Forms {
    // One import in two forms: tree keeps the fixtures as JSON and is the reference, store keeps
    // them in a FixtureStore.
    feed::Tournament tree, store;
};

// Reads the source once and imports it twice, so a difference can come only from the form. On a
// failure it records the error and returns empty Forms; callers must check store.store before
// using it, as expectSameBodies does.
Forms importBoth(const std::string& source) {
    std::string error;
    auto data = feed::readOpenData(source, error);
    EXPECT_TRUE(data) << error;
    if (!data) return {};
    auto tree = feed::importOpenData(*data, {}, error);
    EXPECT_TRUE(tree) << error;
    feed::ImportSettings compact;
    compact.compact = true;
    auto store = feed::importOpenData(*data, compact, error);
    EXPECT_TRUE(store) << error;
    if (!tree || !store) return {};
    // Makes sure the two forms really differ; otherwise the tests would compare one form with
    // itself.
    EXPECT_FALSE(tree->store);
    EXPECT_TRUE(store->store);
    EXPECT_TRUE(store->fixtures.is_null()) << "the compact form keeps no tree beside its store";
    return {std::move(*tree), std::move(*store)};
}

// Moments around kick-offs (every `stride`th, and every one that goes past the 90 minutes):
// before it, line-ups out, each half, extra time, the shoot-out and after; on the stored
// calendar and moved by some days.
std::vector<feed::Moment> momentsOf(const feed::Tournament& tree, size_t stride) {
    // A set, so matches that kick off at the same instant give their moments once.
    std::set<feed::Instant> kickOffs;
    size_t n = 0;
    for (const auto& f : tree.fixtures["fixtures"]) {
        auto at = feed::parseInstant(f.value("date", ""));
        bool overtime = f.contains(feed::kExtraTimeKey) || f.contains(feed::kShootOutKey);
        // Matches with overtime are taken without being counted, since the test stops before n++.
        // With a stride of 12 that leaves the 1st, 13th, 25th and so on of the others.
        if (at && (overtime || n++ % stride == 0)) kickOffs.insert(*at);
    }
    // Seconds from the kick-off: 1500 is minute 25, 3300 is 55 minutes after the start with the
    // break included, and 10000 is more than two and three quarter hours.
    const std::vector<int> all = {-7200, -1800, 1500, 3300, 6000, 7000, 8000, feed::kExtraTimeEnd + 200, 10000};
    const std::vector<int> some = {-1800, 3300, 7000, feed::kExtraTimeEnd + 200};
    std::vector<feed::Moment> moments;
    for (feed::Instant k : kickOffs)
        for (int seconds : stride == 1 ? all : some) {
            feed::Instant now = k + std::chrono::seconds{seconds};
            // Two moments per offset. In the second, calendar and clock both move by four days, so
            // the match is at the same point of play. A kick-off thus gives 18 moments with the
            // full list and 8 with the short one.
            moments.push_back({0, now});
            moments.push_back({4, now + std::chrono::days{4}});
        }
    return moments;
}

// Compares both forms first as stored, where nullopt stands for no clock, and then at each moment.
// A larger stride takes fewer kick-offs and the shorter list of offsets, which keeps a big
// tournament affordable.
void expectSameBodies(const std::string& source, size_t stride = 1) {
    SCOPED_TRACE(source);
    Forms forms = importBoth(source);
    // The store is used right below, so a failed import must end here.
    ASSERT_TRUE(forms.store.store);
    auto stored = feed::writeFixtures(forms.store, std::nullopt);
    EXPECT_EQ(stored.body, feed::dumpDocument(forms.tree.fixtures));
    EXPECT_EQ(feed::storedFixtures(forms.store), forms.tree.fixtures);
    EXPECT_EQ(feed::finishInstants(forms.store), feed::finishInstants(forms.tree));
    EXPECT_FALSE(feed::finishInstants(forms.store).empty());
    EXPECT_EQ(feed::openBracketSvg(feed::knockOutFixtures(forms.store, std::nullopt), forms.store.competition),
              feed::openBracketSvg(forms.tree.fixtures, forms.tree.competition));

    auto moments = momentsOf(forms.tree, stride);
    ASSERT_FALSE(moments.empty());
    int live = 0;
    for (const auto& moment : moments) {
        SCOPED_TRACE(feed::formatInstant(moment.now) + " shifted " + std::to_string(moment.shiftDays));
        Json expected = feed::fixturesAt(forms.tree, moment);
        auto written = feed::writeFixtures(forms.store, moment);
        // ASSERT ends the comparison at the first moment that differs, and the trace above names
        // it.
        ASSERT_EQ(written.body, feed::dumpDocument(expected));
        EXPECT_EQ(feed::fixturesAt(forms.store, moment), expected);
        bool anyLive = feed::anyLive(expected);
        // The writer reports on its own whether a match is being played; that must agree with what
        // anyLive finds in the finished document.
        EXPECT_EQ(written.live, anyLive);
        // Adds 1 for a moment with a live match and 0 otherwise.
        live += anyLive;
        EXPECT_EQ(feed::openBracketSvg(feed::knockOutFixtures(forms.store, moment), forms.store.competition),
                  feed::openBracketSvg(expected, forms.tree.competition));
    }
    EXPECT_GT(live, 0) << "some moments must fall inside a match";
}

TEST(FixtureStore, ServesTheTreesBytesForTheTestCups) {
    for (const char* cup : {"rounds", "flat"}) expectSameBodies((fs::path(GOLMUNDO_FEED_TEST_OPEN) / cup).string());
}

TEST(FixtureStore, ServesTheTreesBytesForTheRealTournaments) {
    for (const char* cup : {"copa-america-2024", "worldcup-2026"})
        expectSameBodies((fs::path(GOLMUNDO_FEED_OPEN) / cup).string(), 12);
}

// Texts the writer must lay out as the whole document's dump does: escapes, a newline inside a
// name (written escaped, so never taken for layout), quotes, other scripts, an empty goal list.
TEST(FixtureStore, ServesTheTreesBytesForAwkwardTexts) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("golmundo-store-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // In a raw string the backslashes reach the file as written, so it is the JSON parser that
    // turns \n into a line break inside a name. The final goes through extra time and penalties,
    // so those moments are covered too.
    std::ofstream(dir / "cup.json") << R"({"name": "Odd Cup 2031", "matches": [
      {"round": "Matchday 1", "group": "Group A", "date": "2031-06-01", "time": "18:00 UTC",
       "team1": "Line\nBreak", "team2": "Quote \"Q\" \\ Slash", "ground": "Tab\there",
       "score": {"ft": [2, 1]},
       "goals1": [{"name": "Ünïcödé 名前", "minute": 10}, {"name": "New\nLine", "minute": "45+2", "penalty": true}],
       "goals2": [{"name": "Own \"Goal\"", "minute": 80, "owngoal": true}]},
      {"round": "Matchday 1", "group": "Group A", "date": "2031-06-02", "time": "18:00 UTC",
       "team1": "Quote \"Q\" \\ Slash", "team2": "Line\nBreak", "score": {"ft": [1, 0]}, "goals1": [], "goals2": []},
      {"round": "Final", "date": "2031-06-09", "time": "18:00 UTC",
       "team1": "Line\nBreak", "team2": "Quote \"Q\" \\ Slash",
       "score": {"ft": [0, 0], "et": [1, 1], "p": [5, 4]},
       "goals1": [{"name": "Late\u0001", "minute": 119}], "goals2": [{"name": "Later", "minute": 120, "offset": 1}]}
    ]})";
    // Here the source is a single file, while the cups above are given as folders.
    expectSameBodies((dir / "cup.json").string());
    fs::remove_all(dir);
}

// The server serves a compact import: its bodies are the tree's, as stored and on a moved clock.
TEST(FixtureStore, ServerSendsTheTreesBytes) {
    auto source = (fs::path(GOLMUNDO_FEED_OPEN) / "worldcup-2026").string();
    Forms forms = importBoth(source);
    // Runs a new server for each state of the clock, stored first.
    for (bool moved : {false, true}) {
        feed::Options options;
        options.port = 0;
        options.importSource = source;
        options.log = [](const std::string&) {};
        if (moved) {
            // From June 28 to July 1 is three days, the shift given to fixturesAt below. Both
            // places must change together.
            options.today = "2026-06-28";
            options.now = "2026-07-01T21:00:00Z";
        }
        feed::Server server;
        auto started = server.start(options);
        ASSERT_TRUE(started.ok()) << started.error;
        auto reply = feedtest::fetch(started.port, feed::kFixturesPath);
        ASSERT_EQ(reply.status, 200);
        Json expected = moved ? feed::fixturesAt(forms.tree, {3, *feed::parseInstant("2026-07-01T21:00:00Z")})
                              : forms.tree.fixtures;
        EXPECT_EQ(reply.body, feed::dumpDocument(expected)) << (moved ? "moved" : "stored");
    }
}

}  // namespace
