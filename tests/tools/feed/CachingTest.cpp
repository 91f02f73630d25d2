// Validators, freshness and 304s: what lets a client or a cache in front of the feed ask again
// for the cost of an unchanged answer.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/tools/feed/FeedSupport.h"
#include "tools/feed/Caching.h"
#include "tools/feed/Server.h"

namespace {

using feedtest::fetch;
using namespace std::chrono_literals;

const std::filesystem::path kOpen = GOLMUNDO_FEED_TEST_OPEN;

// A UTC instant, since sys_days counts from the system clock's epoch without a time zone; the time
// of day is added as plain durations.
feed::HttpTime at(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return feed::HttpTime{std::chrono::sys_days{std::chrono::year{y} / mo / d}} + std::chrono::hours{h} +
           std::chrono::minutes{mi} + std::chrono::seconds{s};
}

TEST(HttpDates, WriteTheFixedFormAndReadAllThree) {
    auto instant = at(1994, 11, 6, 8, 49, 37);
    EXPECT_EQ(feed::httpDate(instant), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(feed::httpDate(at(2019, 6, 15, 0, 30, 0)), "Sat, 15 Jun 2019 00:30:00 GMT");
    // The three forms HTTP has had for a date: the fixed one, the older one with a two-digit year,
    // where 94 must become 1994, and that of asctime() with its day padded by a space. The last
    // text adds blanks at both ends.
    for (const char* text : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                             "Sun Nov  6 08:49:37 1994", "  Sun, 06 Nov 1994 08:49:37 GMT "}) {
        auto parsed = feed::parseHttpDate(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, instant) << text;
    }
    // Near misses are refused rather than repaired: no GMT, a 31 February, an unknown month, hour
    // 25, and a two-digit year in the form that needs four.
    for (const char* text : {"", "yesterday", "Sun, 06 Nov 1994 08:49:37", "Sun, 31 Feb 1994 08:49:37 GMT",
                             "Sun, 06 Foo 1994 08:49:37 GMT", "Sun, 06 Nov 1994 25:49:37 GMT",
                             "Sun, 06 Nov 94 08:49:37 GMT"})
        EXPECT_FALSE(feed::parseHttpDate(text)) << text;
}

TEST(EntityTags, AreQuotedAndFollowTheBody) {
    auto tag = feed::entityTag("{\"fixtures\": []}");
    ASSERT_GE(tag.size(), 3u);
    EXPECT_EQ(tag.front(), '"');
    EXPECT_EQ(tag.back(), '"');
    // The same body must give the same tag on each call, or a client could not get a 304 for an
    // unchanged one.
    EXPECT_EQ(tag, feed::entityTag("{\"fixtures\": []}"));
    EXPECT_NE(tag, feed::entityTag("{\"fixtures\": [1]}"));
    EXPECT_NE(feed::entityTag(""), feed::entityTag(std::string(1, '\0')));
}

TEST(ConditionalRequests, DecideAsHttpSays) {
    feed::Validators v{"\"abc\"", at(2019, 6, 15, 0, 30, 0)};
    struct Case {
        const char* name;
        const char* ifNoneMatch;
        const char* ifModifiedSince;
        bool notModified;
    };
    // If-None-Match is compared weakly, so the W/ form passes. The date rows step around 00:30:00:
    // the same second or later means unchanged, one second earlier does not. In the last row the
    // date alone would pass, but a tag that is present and does not match settles it.
    const Case cases[] = {
        {"no condition", "", "", false},
        {"same tag", "\"abc\"", "", true},
        {"other tag", "\"abd\"", "", false},
        {"tag in a list", "\"x\", \"abc\"", "", true},
        {"weak form of the tag", "W/\"abc\"", "", true},
        {"any", "*", "", true},
        {"unquoted is another tag", "abc", "", false},
        {"same instant", "", "Sat, 15 Jun 2019 00:30:00 GMT", true},
        {"later instant", "", "Sat, 15 Jun 2019 00:31:00 GMT", true},
        {"a second before", "", "Sat, 15 Jun 2019 00:29:59 GMT", false},
        {"unreadable date", "", "soon", false},
        {"tag decides over the date", "\"other\"", "Sat, 15 Jun 2019 00:31:00 GMT", false},
    };
    for (const auto& c : cases) EXPECT_EQ(feed::notModified(v, c.ifNoneMatch, c.ifModifiedSince), c.notModified) << c.name;
}

TEST(VersionClocks, DateANewVersionAfterTheOneBefore) {
    feed::VersionClock clock;
    auto t0 = at(2019, 6, 15, 0, 30, 0);
    auto first = clock.observe("\"a\"", t0);
    EXPECT_EQ(first.lastModified, t0);
    EXPECT_EQ(clock.observe("\"a\"", t0 + 10s).lastModified, t0);  // unchanged: still then
    auto second = clock.observe("\"b\"", t0);                        // a change within the same second
    // HTTP dates carry whole seconds, so a second version at t0 is dated t0 + 1s, 00:30:01. With
    // the same date as the first, a client that sends 00:30:00 would get a 304 for a body it does
    // not have.
    EXPECT_EQ(second.lastModified, t0 + 1s);
    EXPECT_FALSE(feed::notModified(second, "", feed::httpDate(first.lastModified)));
    // The observed time is used as it is again once it is past the last date given.
    EXPECT_EQ(clock.observe("\"c\"", t0 + 60s).lastModified, t0 + 60s);
}

// ---------------------------------------------------------------- the server's answers

feed::Options sourceOptions(const char* kind) {
    // A kind matched by no branch below, such as sample, keeps the defaults apart from port and
    // log.
    feed::Options o;
    // The system picks a free port, which the tests read from started.port.
    o.port = 0;
    o.log = [](const std::string&) {};
    std::string k = kind;
    if (k == "moved_live") {
        o.today = "2019-06-18";
        o.now = "2019-06-18T22:10:00Z";  // Bolivia - Perú in its 41st minute
    } else if (k == "run_clock_live") {
        o.now = "2019-06-15T01:10:00Z";  // Brasil - Bolivia in its 40th minute, clock running
        o.runClock = true;
    } else if (k == "import") {
        o.importSource = (kOpen / "flat").string();
    } else if (k == "import_moved") {
        o.importSource = (kOpen / "flat").string();
        o.now = "2030-06-01T12:00:00Z";
        o.runClock = true;
    }
    return o;
}

// Only the fixtures' freshness depends on the source; the test holds squads and image to an hour
// in each case.
struct SourceCase {
    const char* kind;
    const char* fixturesCacheControl;
};

class ServedValidators : public ::testing::TestWithParam<SourceCase> {};

// Per resource one plain request, then four with a condition, checked against what the first
// returned.
TEST_P(ServedValidators, EachResourceAnswers304ToItsTag) {
    feed::Server server;
    auto started = server.start(sourceOptions(GetParam().kind));
    ASSERT_TRUE(started.ok()) << started.error;
    struct Resource {
        const char* path;
        std::string cacheControl;
    };
    for (const auto& [path, cacheControl] :
         {Resource{feed::kFixturesPath, GetParam().fixturesCacheControl},
          Resource{feed::kSquadsPath, "max-age=3600"}, Resource{feed::kImagePath, "max-age=3600"}}) {
        std::string query = std::string(path) + "?a=1560556800";
        auto first = fetch(started.port, query);
        ASSERT_EQ(first.status, 200) << path;
        EXPECT_FALSE(first.body.empty()) << path;
        EXPECT_EQ(first.header("cache-control"), cacheControl) << path;
        std::string etag = first.header("etag"), modified = first.header("last-modified");
        ASSERT_FALSE(etag.empty()) << path;
        ASSERT_TRUE(feed::parseHttpDate(modified)) << path << ": " << modified;

        auto same = fetch(started.port, query, 5000, {"If-None-Match: " + etag});
        // A 304 has no body but repeats the tag and the cache lifetime, which a cache needs to
        // renew the copy it holds.
        EXPECT_EQ(same.status, 304) << path;
        EXPECT_TRUE(same.body.empty()) << path;
        EXPECT_EQ(same.header("etag"), etag) << path;
        EXPECT_EQ(same.header("cache-control"), cacheControl) << path;

        auto other = fetch(started.port, query, 5000, {"If-None-Match: \"not-this-one\""});
        EXPECT_EQ(other.status, 200) << path;
        EXPECT_EQ(other.body, first.body) << path;

        EXPECT_EQ(fetch(started.port, query, 5000, {"If-Modified-Since: " + modified}).status, 304) << path;
        // One second is the smallest step such a date can show, so this is the nearest client copy
        // that counts as older.
        auto before = feed::httpDate(*feed::parseHttpDate(modified) - 1s);
        EXPECT_EQ(fetch(started.port, query, 5000, {"If-Modified-Since: " + before}).status, 200) << path;
    }
}

// The two live kinds expect 15 seconds for the fixtures, the others 300. The kind becomes the case
// name, for which GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, ServedValidators,
                         ::testing::Values(SourceCase{"sample", "max-age=300"},
                                           SourceCase{"moved_live", "max-age=15"},
                                           SourceCase{"run_clock_live", "max-age=15"},
                                           SourceCase{"import", "max-age=300"},
                                           SourceCase{"import_moved", "max-age=300"}),
                         [](const auto& info) { return std::string(info.param.kind); });

// A kick-off a second away on a running clock: the same tag until the document changes, then a
// new one, and the old tag no longer passes.
TEST(ServedVersions, AChangedDocumentGetsANewTag) {
    feed::Server server;
    feed::Options o = sourceOptions("sample");
    o.now = "2019-06-15T00:29:59Z";  // Brasil - Bolivia kicks off at 00:30
    o.runClock = true;
    auto started = server.start(o);
    ASSERT_TRUE(started.ok()) << started.error;
    auto first = fetch(started.port, feed::kFixturesPath);
    ASSERT_EQ(first.status, 200);
    std::string etag = first.header("etag");
    EXPECT_EQ(first.header("cache-control"), "max-age=300");

    feedtest::Reply changed;
    // The change comes with real time, so this asks every 100 ms for about 5 s at most, on a clock
    // that adjustments of the system time do not move.
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
        changed = fetch(started.port, feed::kFixturesPath, 5000, {"If-None-Match: " + etag});
        // Leaves on any status but 304, an error too; the assertion after the loop tells them
        // apart.
        if (changed.status != 304) break;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_EQ(changed.status, 200) << "the kick-off never changed the document";
    EXPECT_NE(changed.header("etag"), etag);
    EXPECT_NE(changed.body, first.body);
    // The lifetime falls from 300 s to 15 s now that the match is on.
    EXPECT_EQ(changed.header("cache-control"), "max-age=15");
    // Strictly later, or a client that asks by date alone would miss the kick-off.
    EXPECT_GT(*feed::parseHttpDate(changed.header("last-modified")), *feed::parseHttpDate(first.header("last-modified")));
    EXPECT_EQ(fetch(started.port, feed::kFixturesPath, 5000, {"If-None-Match: " + changed.header("etag")}).status, 304);
}

// The same version whatever second asks: a running clock alone does not change a tag.
TEST(ServedVersions, AnUnchangedDocumentKeepsItsTagAsTheClockRuns) {
    feed::Server server;
    feed::Options o = sourceOptions("sample");
    o.now = "2019-06-15T12:00:00Z";  // between two match days: nothing moves for hours
    o.runClock = true;
    auto started = server.start(o);
    ASSERT_TRUE(started.ok()) << started.error;
    auto first = fetch(started.port, feed::kFixturesPath);
    // Longer than a second, so that a Last-Modified taken from the running clock would show a
    // different second in the later answer.
    std::this_thread::sleep_for(1100ms);
    auto later = fetch(started.port, feed::kFixturesPath);
    EXPECT_EQ(first.header("etag"), later.header("etag"));
    EXPECT_EQ(first.header("last-modified"), later.header("last-modified"));
    EXPECT_EQ(first.body, later.body);
}

TEST(ServedVersions, FaultsCarryNoValidators) {
    feed::Server server;
    feed::Options o = sourceOptions("sample");
    o.faults.push_back(*feed::parseFault("truncated:fixtures"));
    auto started = server.start(o);
    ASSERT_TRUE(started.ok()) << started.error;
    auto reply = fetch(started.port, feed::kFixturesPath);
    // The status alone does not show the fault. Without a tag, a client cannot have the damaged
    // body confirmed by its tag later.
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.header("etag").empty());
}

}  // namespace
