/*
 * Checks what the feed shows when the stored tournament is moved to another day and looked at from
 * a given moment: statuses, partial results, tables, knock-out names and the bracket picture. Some
 * tests call fixturesAt directly with a shift in days and a moment; others start a Server with the
 * today and now options and fetch the result over HTTP. The sample is loaded once and shared
 * read-only, while at() and find() turn text into instants and pick a fixture by its kick-off.
 * Expected scores and names are tied to the sample data, so a change there has to be followed
 * here.
 */
#include <gtest/gtest.h>

#include "tests/tools/feed/FeedSupport.h"
#include "tools/feed/Bracket.h"
#include "tools/feed/Check.h"
#include "tools/feed/Server.h"
#include "tools/feed/Tournament.h"

using feed::Json;

namespace {

// Loads the sample on first use and keeps it for the later tests. If the loading throws, the
// static stays uninitialised and the next call tries again.
const feed::Tournament& sample() {
    static const feed::Tournament tournament = [] {
        std::string error;
        auto loaded = feed::loadTournament(feed::sampleDir(), error);
        // An exception, because the ASSERT macros of GoogleTest only work in functions that return
        // void.
        if (!loaded) throw std::runtime_error(error);
        return *loaded;
    }();
    return tournament;
}

// Dereferences the parsed value unchecked, so the text must be a well-formed instant.
feed::Instant at(const char* text) { return *feed::parseInstant(text); }

// Fixtures of the sample as served at a stored-timeline instant.
Json sampleAt(const char* instant) { return feed::fixturesAt(sample(), {0, at(instant)}); }

// A copy, so that it can be taken from a document made on the spot.
Json find(const Json& doc, const char* date) {
    // When two fixtures kick off at the same instant, the first one in document order is returned.
    for (const auto& f : doc["fixtures"])
        if (f["date"] == date) return f;
    throw std::runtime_error(std::string("no fixture at ") + date);
}

TEST(FeedRebase, ServedTodayHasOneLiveMatchBetweenFinishedAndComing) {
    feed::Server server;
    feed::Options options;
    options.port = 0;
    options.log = [](const std::string&) {};
    // The stored day that is to appear as the date of now. The time of day is kept, so 22:10 on 5
    // March 2024 stands for 22:10 on 18 June 2019.
    options.today = "2019-06-18";
    options.now = "2024-03-05T22:10:00Z";
    auto started = server.start(options);
    ASSERT_TRUE(started.ok()) << started.error;
    auto reply = feedtest::fetch(started.port, feed::kFixturesPath);
    ASSERT_EQ(reply.status, 200);
    Json doc = Json::parse(reply.body);

    // From 18 June 2019 to 5 March 2024 is 1722 days; each kick-off must move by exactly that
    // many.
    const int shift = int((feed::Day{std::chrono::year{2024} / 3 / 5} -
                           feed::Day{std::chrono::year{2019} / 6 / 18}).count());
    const auto& stored = sample().fixtures["fixtures"];
    ASSERT_EQ(doc["fixtures"].size(), stored.size());
    int live = 0;
    for (size_t i = 0; i < stored.size(); ++i) {
        const Json& f = doc["fixtures"][i];
        auto storedKickOff = at(stored[i]["date"].get<std::string>().c_str());
        EXPECT_EQ(f["date"], feed::formatInstant(storedKickOff + std::chrono::days{shift}));
        auto kickOff = at(f["date"].get<std::string>().c_str());
        auto now = at("2024-03-05T22:10:00Z");
        // Each fixture falls into one of three groups: live, kicked off at least two hours before
        // now (20:10 or earlier), or still to come. The last branch insists on a kick-off after
        // now, so a match begun less than two hours ago can't pass as anything but live.
        if (f["status"] == "LIVE") {
            ++live;
            EXPECT_EQ(f["date"], "2024-03-05T21:30:00Z");
            EXPECT_EQ(f["homeTeamName"], "Bolivia");
            // At 22:10 the match is 40 minutes old, so only the goal of the 28th minute counts and
            // not the stored final score.
            EXPECT_EQ(f["result"], (Json{{"goalsHomeTeam", 1}, {"goalsAwayTeam", 0}}));
            EXPECT_EQ(f["message"], "Minuto de silencio antes del partido");
            EXPECT_FALSE(f.contains("nextRound"));
        } else if (kickOff + std::chrono::hours{2} <= now) {
            EXPECT_EQ(f["status"], "FINISHED") << f["date"];
            EXPECT_EQ(f["result"], stored[i]["result"]) << f["date"];
            EXPECT_EQ(f["events"], stored[i]["events"]) << f["date"];
        } else {
            EXPECT_EQ(f["status"], "TIMED") << f["date"];
            EXPECT_GT(kickOff, now);
            for (const char* key : {"result", "events", "penalties", "posession", "nextRound"})
                EXPECT_FALSE(f.contains(key)) << f["date"] << " " << key;
        }
    }
    EXPECT_EQ(live, 1);

    // Tables count the six finished group matches only.
    const Json& groupA = doc["standingsCopaAmerica"][0];
    EXPECT_EQ(groupA[0]["teamName"], "Brasil");
    EXPECT_EQ(groupA[0]["points"], 3);
    for (const auto& row : groupA) {
        // Both sides are in the middle of their second match here; a table that counted the live
        // one would say 2.
        if (row["teamName"] == "Bolivia" || row["teamName"] == "Perú") {
            EXPECT_EQ(row["playedGames"], 1);
        }
    }
    for (const auto& scorer : doc["topScorersCopaAmerica"])
        EXPECT_NE(scorer["player"], "Marcelo Martins");
    EXPECT_EQ(doc["topScorersCopaAmerica"][0]["goals"], 2);

    auto squads = Json::parse(feedtest::fetch(started.port, feed::kSquadsPath).body);
    EXPECT_EQ(squads["squads"][0]["team"], "Argentina");
    // The publication day of a squad moves by the same shift: 4 June 2019 becomes 20 February
    // 2024.
    EXPECT_EQ(squads["squads"][0]["date"], feed::formatLongDay(feed::Day{std::chrono::year{2019} / 6 / 4} +
                                                               std::chrono::days{shift}));
}

// Steps through one match with a shift of 0, so that the instants are those of the stored
// timeline. A goal shows up some way into its minute: 27:40 already has the goal of 28', while ten
// seconds into 45+1' the second one is still missing. Exactly two hours after kick-off the match
// is finished.
TEST(FeedRebase, LiveMatchFollowsItsMinute) {
    struct Case {
        const char* now;
        const char* status;
        // -1 stands for a fixture that must have no result at all.
        int home, away;
        size_t goals;
    };
    // Bolivia - Perú kicked off at 21:30: 28' penalty, 45+1', 55', 90+7'.
    const Case cases[] = {
        {"2019-06-18T21:29:59Z", "TIMED", -1, -1, 0},
        {"2019-06-18T21:30:00Z", "LIVE", 0, 0, 0},
        {"2019-06-18T21:57:40Z", "LIVE", 1, 0, 1},    // 27:40 on the clock
        {"2019-06-18T22:15:10Z", "LIVE", 1, 0, 1},    // 45+1' has only just begun
        {"2019-06-18T22:20:00Z", "LIVE", 1, 1, 2},    // half-time
        {"2019-06-18T22:55:00Z", "LIVE", 1, 2, 3},    // 55+' in the second half
        {"2019-06-18T23:25:00Z", "LIVE", 1, 3, 4},    // after 90+7'
        {"2019-06-18T23:30:00Z", "FINISHED", 1, 3, 4},
    };
    for (const auto& c : cases) {
        Json f = find(sampleAt(c.now), "2019-06-18T21:30:00Z");
        EXPECT_EQ(f["status"], c.status) << c.now;
        if (c.home < 0) {
            EXPECT_FALSE(f.contains("result")) << c.now;
            // Going on would index a missing "result", and on a non-const Json that inserts a
            // null.
            continue;
        }
        EXPECT_EQ(f["result"]["goalsHomeTeam"], c.home) << c.now;
        EXPECT_EQ(f["result"]["goalsAwayTeam"], c.away) << c.now;
        size_t goals = 0;
        // contains() adds 1 for an event with a goal and 0 for other events.
        for (const auto& e : f["events"]) goals += e.contains("goal");
        EXPECT_EQ(goals, c.goals) << c.now;
    }
}

TEST(FeedRebase, ShootOutComesRoundByRound) {
    // Colombia - Chile, 28 June 23:00, 0-0 and 4-5 on penalties.
    struct Case {
        // Seconds of real time since kick-off, not the match clock, so half-time is included.
        int second;
        const char* status;
        size_t kicks;  // per side
    };
    // The shoot-out has begun at 6700 s with no kick shown yet. One round is out at 6800, two at
    // 6870 and all five at 7100; 7200 s, two hours, ends the match.
    const Case cases[] = {{6000, "LIVE", 0}, {6700, "PENALTIES", 0}, {6800, "PENALTIES", 1},
                          {6870, "PENALTIES", 2}, {7100, "PENALTIES", 5}, {7200, "FINISHED", 5}};
    auto kickOff = at("2019-06-28T23:00:00Z");
    for (const auto& c : cases) {
        Json doc = feed::fixturesAt(sample(), {0, kickOff + std::chrono::seconds{c.second}});
        Json f = find(doc, "2019-06-28T23:00:00Z");
        EXPECT_EQ(f["status"], c.status) << c.second;
        // Before the first kick the key is absent instead of holding empty lists, and the comma
        // count below could not yield 0 anyway.
        if (c.kicks == 0) {
            EXPECT_FALSE(f.contains("penalties")) << c.second;
            continue;
        }
        for (const char* side : {"home", "away"}) {
            std::string list = f["penalties"][side];
            // The kicks of a side are joined by commas, so five kicks have four commas.
            EXPECT_EQ(size_t(std::count(list.begin(), list.end(), ',')) + 1, c.kicks) << c.second;
        }
        // Who goes through is told only when the match is over, not when the last kick is in.
        EXPECT_EQ(f.contains("nextRound"), std::string(c.status) == "FINISHED") << c.second;
    }
}

// Looks at knock-out fixtures before they start. At noon on 29 June, for example, the semi-final
// of 4 July already has Chile, through since the night before, while its opponent waits for
// Uruguay - Perú at 19:00. After the semi-finals the losers are named in the match of 6 July and
// the winners in the final.
TEST(FeedRebase, KnockOutSidesAreNamedOnceDecided) {
    struct Case {
        const char* now;
        const char* date;  // of the knock-out match
        const char* home;
        const char* away;
    };
    const char* undecided = feed::kUndecidedTeam;
    const Case cases[] = {
        // Group A is over, but best thirds wait for the whole group stage.
        {"2019-06-23T12:00:00Z", "2019-06-28T00:30:00Z", undecided, undecided},
        {"2019-06-25T02:00:00Z", "2019-06-28T00:30:00Z", "Brasil", "Paraguay"},
        {"2019-06-29T12:00:00Z", "2019-06-29T19:00:00Z", "Uruguay", "Perú"},
        {"2019-06-29T12:00:00Z", "2019-07-04T00:30:00Z", "Chile", undecided},
        {"2019-06-29T12:00:00Z", "2019-07-07T20:00:00Z", undecided, undecided},
        {"2019-07-04T03:00:00Z", "2019-07-06T19:00:00Z", "Argentina", "Chile"},
        {"2019-07-04T03:00:00Z", "2019-07-07T20:00:00Z", "Brasil", "Perú"},
    };
    for (const auto& c : cases) {
        Json f = find(sampleAt(c.now), c.date);
        EXPECT_EQ(f["homeTeamName"], c.home) << c.now << " " << c.date;
        EXPECT_EQ(f["awayTeamName"], c.away) << c.now << " " << c.date;
        EXPECT_EQ(f["status"], "TIMED");
        // Compared as strings, since == on two char pointers would compare addresses. One
        // undecided side is enough to keep the line-ups out.
        if (std::string(c.home) == undecided || std::string(c.away) == undecided) {
            EXPECT_FALSE(f.contains("localSquad"));
        }
    }
}

// The two moments lie on either side of the hour: 90 minutes before kick-off there are no
// line-ups, 30 minutes before there are, although the match is still TIMED.
TEST(FeedRebase, LineUpsComeAnHourBeforeKickOff) {
    EXPECT_FALSE(find(sampleAt("2019-06-22T17:30:00Z"), "2019-06-22T19:00:00Z").contains("localSquad"));
    Json soon = find(sampleAt("2019-06-22T18:30:00Z"), "2019-06-22T19:00:00Z");
    EXPECT_EQ(soon["status"], "TIMED");
    EXPECT_TRUE(soon.contains("localSquad"));
    EXPECT_TRUE(soon.contains("visitorSquad"));
}

TEST(FeedRebase, OnlyNowKeepsTheDatesAndStillRunsTheClock) {
    feed::Server server;
    feed::Options options;
    options.port = 0;
    options.log = [](const std::string&) {};
    // With today left unset the shift is zero, so the final is found under its stored date. Forty
    // minutes in, it must show the score of that minute.
    options.now = "2019-07-07T20:40:00Z";
    int port = server.start(options).port;
    Json doc = Json::parse(feedtest::fetch(port, feed::kFixturesPath).body);
    Json final = find(doc, "2019-07-07T20:00:00Z");
    EXPECT_EQ(final["status"], "LIVE");
    EXPECT_EQ(final["result"], (Json{{"goalsHomeTeam", 1}, {"goalsAwayTeam", 0}}));
}

TEST(FeedRebase, EveryServedMomentIsAValidDocument) {
    // Seconds from kick-off, chosen to meet each phase: two hours and half an hour before, the
    // start, first half, stoppage time (2710 is 45:10), half-time, second half, shoot-out, and
    // just past the two hours.
    const int offsets[] = {-7200, -1800, 0, 1500, 2710, 3000, 5000, 6700, 6900, 7100, 7300};
    for (const auto& stored : sample().fixtures["fixtures"]) {
        auto kickOff = at(stored["date"].get<std::string>().c_str());
        for (int offset : offsets) {
            // The moment moves by three days together with the shift, so the offset still counts
            // from the kick-off as served.
            auto doc = feed::fixturesAt(sample(), {3, kickOff + std::chrono::seconds{offset} + std::chrono::days{3}});
            auto report = feed::checkDocument(doc.dump());
            ASSERT_TRUE(report.ok()) << stored["date"] << " " << offset << ": "
                                     << report.problems.front().path << ": " << report.problems.front().message;
        }
    }
}

// Unlike the sample, this tournament is not replayed against the clock: its statuses, results and
// tables must come through as stored, whatever the moment.
TEST(FeedRebase, HandMadeTournamentMovesItsDatesOnly) {
    std::string error;
    auto edge = feed::loadTournament(feed::edgeDir(), error);
    ASSERT_TRUE(edge) << error;
    Json moved = feed::fixturesAt(*edge, {10, at("2019-06-30T19:30:00Z")});
    const auto& stored = edge->fixtures["fixtures"];
    for (size_t i = 0; i < stored.size(); ++i) {
        // Comparing whole objects after changing only the date also catches keys that were added
        // or lost.
        Json expected = stored[i];
        expected["date"] = feed::formatInstant(at(stored[i]["date"].get<std::string>().c_str()) + std::chrono::days{10});
        EXPECT_EQ(moved["fixtures"][i], expected) << i;
    }
    EXPECT_EQ(moved["standingsCopaAmerica"], edge->fixtures["standingsCopaAmerica"]);
    EXPECT_EQ(moved["topScorersCopaAmerica"], edge->fixtures["topScorersCopaAmerica"]);
}

// The pictures are compared byte by byte. They must differ before the knock-out, after the
// quarter-finals and after the final; the last one equals the stored picture, which is also the
// answer when no moment is given.
TEST(FeedRebase, PictureFollowsTheKnockOutResults) {
    std::string error;
    auto brackets = feed::loadBrackets(feed::builtBracketFor(feed::sampleDir()), error);
    ASSERT_TRUE(brackets) << error;
    const auto& before = brackets->at(at("2019-06-20T00:00:00Z"));
    const auto& afterQuarters = brackets->at(at("2019-06-30T00:00:00Z"));
    const auto& afterFinal = brackets->at(at("2019-07-10T00:00:00Z"));
    for (const auto* png : {&before, &afterQuarters, &afterFinal})
        EXPECT_EQ(png->substr(0, 8), feedtest::kPng);
    EXPECT_NE(before, afterQuarters);
    EXPECT_NE(afterQuarters, afterFinal);
    EXPECT_EQ(afterFinal, brackets->stored);
    EXPECT_EQ(brackets->at(std::nullopt), brackets->stored);

    // The served picture is the one of the stored-timeline moment.
    feed::Server server;
    feed::Options options;
    options.port = 0;
    options.log = [](const std::string&) {};
    options.today = "2019-06-29";
    options.now = "2025-01-10T22:00:00Z";  // stored 2019-06-29 22:00: all quarter-finals played
    int port = server.start(options).port;
    // afterQuarters was taken at midnight, two hours later than the served moment. The picture is
    // the same because Uruguay - Perú, which kicked off at 19:00, counts as finished from 21:00.
    EXPECT_EQ(feedtest::fetch(port, feed::kImagePath).body, afterQuarters);
}

TEST(FeedRebase, PictureShowsWhatIsDecided) {
    // The drawing takes the stored fixtures along with those of the moment. Looking into the SVG
    // text makes names and scores testable, which the finished PNG does not allow.
    auto svg = [](const char* now) { return feed::bracketSvg(sample().fixtures, sampleAt(now)); };
    std::string start = svg("2019-06-01T00:00:00Z");
    // Before the first match no team may be given away; after the final no placeholder may be
    // left.
    EXPECT_EQ(start.find("Brasil"), std::string::npos);
    EXPECT_NE(start.find(feed::kUndecidedTeam), std::string::npos);
    std::string end = svg("2019-07-10T00:00:00Z");
    EXPECT_EQ(end.find(feed::kUndecidedTeam), std::string::npos);
    EXPECT_NE(end.find("CAMPEÓN: Brasil"), std::string::npos);
    EXPECT_NE(end.find("0 (4)"), std::string::npos);  // Brasil - Paraguay on penalties
}

}  // namespace
