/*
 * Runs the feed server on a port picked by the system and looks at it through HTTP as a client
 * would: stored resources, unknown paths, log lines, failed starts and deliberate faults. The
 * fixture's start() supplies port and log callback, so tests set only the options they are about,
 * and they do so before starting. A fault goes from its text through parseFault into the options,
 * and then shows in the reply and in the log. The last tests need no server: they check the
 * parsing of fault names and command lines and the help text.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <mutex>
#include <nlohmann/json.hpp>

#include "tests/tools/feed/FeedSupport.h"
#include "tools/feed/Bracket.h"
#include "tools/feed/Cli.h"
#include "tools/feed/Server.h"

using feedtest::fetch;

namespace {

class FeedServer : public ::testing::Test {
protected:
    // Guards lines, which the log callback appends to while a test may be reading.
    std::mutex linesMutex;
    std::vector<std::string> lines;
    feed::Server server;  // last, so it stops before the log it writes to goes

    // Takes the options by value and overwrites port and log, so whatever a test sets there is
    // lost. A failed start is recorded by EXPECT and the test goes on, because ASSERT can't be
    // used in a function that returns a value.
    int start(feed::Options options = {}) {
        options.port = 0;
        options.log = [this](const std::string& line) {
            std::lock_guard lock(linesMutex);
            lines.push_back(line);
        };
        auto started = server.start(options);
        EXPECT_TRUE(started.ok()) << started.error;
        return started.port;
    }

    // Returns a copy made under the lock, so that callers can walk through it while the server
    // goes on logging.
    std::vector<std::string> loggedLines() {
        std::lock_guard lock(linesMutex);
        return lines;
    }
};

TEST_F(FeedServer, ServesTheThreeResourcesAsStored) {
    int port = start();
    ASSERT_GT(port, 0);
    auto fixtures = fetch(port, std::string(feed::kFixturesPath) + "?a=1560556800");
    auto squads = fetch(port, std::string(feed::kSquadsPath) + "?a=1560556800");
    auto image = fetch(port, std::string(feed::kImagePath) + "?a=1560556800");
    ASSERT_EQ(fixtures.code, CURLE_OK);
    EXPECT_EQ(fixtures.status, 200);
    // With neither today nor now set, the files go out byte for byte instead of being parsed and
    // written again. The query is ignored when the resource is looked up.
    EXPECT_EQ(fixtures.body, feedtest::readFile(feed::sampleDir() / "fixtures_plazoleta.json"));
    EXPECT_EQ(squads.status, 200);
    EXPECT_EQ(squads.body, feedtest::readFile(feed::sampleDir() / "squads_copaamerica.json"));
    EXPECT_EQ(image.status, 200);
    EXPECT_EQ(image.body.substr(0, 8), feedtest::kPng);
    std::string error;
    auto brackets = feed::loadBrackets(feed::builtBracketFor(feed::sampleDir()), error);
    ASSERT_TRUE(brackets) << error;
    // The picture is not compared with a file but with the one the bracket loader holds as stored.
    EXPECT_EQ(image.body, brackets->stored);
}

TEST_F(FeedServer, AnswersOtherPathsWith404) {
    int port = start();
    // Paths must match exactly: a longer name, the squads folder with the fixtures file, lower
    // case and a bare folder are all unknown.
    for (const char* path : {"/", "/Apps/Plazoleta/fixtures_plazoleta.json.bak",
                             "/Apps/Torneral/fixtures_plazoleta.json",
                             "/apps/plazoleta/fixtures_plazoleta.json", "/Apps/Plazoleta/"}) {
        auto reply = fetch(port, path);
        EXPECT_EQ(reply.code, CURLE_OK) << path;
        EXPECT_EQ(reply.status, 404) << path;
    }
}

TEST_F(FeedServer, LogsOneLinePerRequest) {
    int port = start();
    fetch(port, std::string(feed::kSquadsPath) + "?a=7");
    fetch(port, "/nothing-here");
    // Read right after the last fetch, so the server has to log a request no later than the client
    // has its answer. The logged path includes the query.
    auto log = loggedLines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("GET /Apps/Torneral/squads_copaamerica.json?a=7 -> 200"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("GET /nothing-here -> 404"), std::string::npos) << log[1];
}

TEST_F(FeedServer, RefusesConnectionsOnceStopped) {
    int port = start();
    server.stop();
    EXPECT_FALSE(server.running());
    // A refused connection shows that the listening socket is closed; a server that merely stopped
    // answering would give a timeout instead.
    EXPECT_EQ(fetch(port, feed::kFixturesPath, 1000).code, CURLE_COULDNT_CONNECT);
    server.stop();  // twice is harmless
}

TEST(FeedServerStart, ReportsBadOptions) {
    struct Case {
        const char* name;
        feed::Options options;
    };
    feed::Options badToday, badNow, missingData, missingBracket;
    // The first value has a month of one digit; the second has a space in place of the T and no Z.
    badToday.today = "2019-6-18";
    badNow.now = "2019-06-18 22:10:00";
    missingData.dataDir = feed::sampleDir() / "no-such-folder";
    missingBracket.bracket = feed::sampleDir() / "no-such-picture.png";
    for (const auto& [name, options] : {Case{"today", badToday}, Case{"now", badNow},
                                         Case{"data", missingData}, Case{"bracket", missingBracket}}) {
        feed::Server server;
        feed::Options o = options;
        // A free port rules out a failure caused by a port in use, so the bad option is what makes
        // the start fail. The copy is needed because the case is const.
        o.port = 0;
        auto started = server.start(o);
        EXPECT_FALSE(started.ok()) << name;
        EXPECT_FALSE(server.running()) << name;
    }
}

TEST(FeedServerStart, ReportsAPortInUse) {
    feed::Server first, second;
    feed::Options options;
    options.port = 0;
    auto a = first.start(options);
    ASSERT_TRUE(a.ok()) << a.error;
    // The first server still runs and holds this port. The message must name the port, so that the
    // user can tell what is taken.
    options.port = a.port;
    auto b = second.start(options);
    EXPECT_FALSE(b.ok());
    EXPECT_NE(b.error.find(std::to_string(a.port)), std::string::npos) << b.error;
}

// Each fault on one resource, checked on that resource and on one it leaves alone.
struct FaultCase {
    // Written as mode:resource; the test cuts the mode off at the colon to choose its checks.
    const char* fault;
    const char* hit;
    const char* spared;
};

// Joins the server fixture with GoogleTest's parameter, so that each fault runs as a test of its
// own with a new server.
class FeedFault : public FeedServer, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FeedFault, BreaksOnlyItsResource) {
    const auto& c = GetParam();
    feed::Options options;
    // The parsed fault is dereferenced unchecked, so the parameters must be valid names.
    options.faults.push_back(*feed::parseFault(c.fault));
    // Far longer than the 500 ms the client waits below, so the slow mode is bound to end in a
    // timeout. The other modes do not depend on it.
    options.slowMs = 60000;
    int port = start(options);

    auto spared = fetch(port, c.spared);
    EXPECT_EQ(spared.code, CURLE_OK);
    EXPECT_EQ(spared.status, 200);

    // "http-404:fixtures" gives "http-404".
    std::string mode = std::string(c.fault).substr(0, std::string(c.fault).find(':'));
    auto reply = fetch(port, std::string(c.hit) + "?a=1", 500);
    bool image = std::string(c.hit) == feed::kImagePath;
    if (mode == "http-404") {
        EXPECT_EQ(reply.status, 404);
    } else if (mode == "http-500") {
        EXPECT_EQ(reply.status, 500);
    } else if (mode == "null-body") {
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, "null");
    } else if (mode == "invalid-json") {
        EXPECT_EQ(reply.status, 200);
        // With the last argument false, parse doesn't throw but returns a discarded value for
        // invalid text.
        EXPECT_TRUE(nlohmann::json::parse(reply.body, nullptr, false).is_discarded());
        // The mode is used on the picture as well, where the reply must not begin with the PNG
        // signature.
        EXPECT_NE(reply.body.substr(0, 8), feedtest::kPng);
    } else if (mode == "truncated") {
        // The reply is short but complete as HTTP: the announced length has to be that of the
        // half, or curl would report a partial transfer.
        EXPECT_EQ(reply.code, CURLE_OK);
        EXPECT_EQ(reply.status, 200);
        // A second server without faults supplies the whole body to compare with. Half is rounded
        // down, so 1001 bytes would become 500.
        feed::Server whole;
        feed::Options plain;
        plain.port = 0;
        plain.log = [](const std::string&) {};
        int wholePort = whole.start(plain).port;
        auto full = fetch(wholePort, c.hit);
        EXPECT_EQ(reply.body, full.body.substr(0, full.body.size() / 2));
        if (!image) {
            EXPECT_TRUE(nlohmann::json::parse(reply.body, nullptr, false).is_discarded());
        }
    } else if (mode == "slow") {
        EXPECT_EQ(reply.code, CURLE_OPERATION_TIMEDOUT);
    } else if (mode == "drop") {
        // The connection closes before a single byte of the answer, status line included.
        EXPECT_EQ(reply.code, CURLE_GOT_NOTHING);
        EXPECT_TRUE(reply.body.empty());
    }
    bool logged = false;
    for (const auto& line : loggedLines())
        if (line.find(std::string("[fault ") + mode + "]") != std::string::npos) logged = true;
    // The client gives up on the slow reply long before its delay is over, so the log line may not
    // be there yet.
    if (mode != "slow") {
        EXPECT_TRUE(logged) << "no log line for " << c.fault;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FeedFault,
    ::testing::Values(FaultCase{"http-404:fixtures", feed::kFixturesPath, feed::kSquadsPath},
                      FaultCase{"http-500:squads", feed::kSquadsPath, feed::kImagePath},
                      FaultCase{"null-body:fixtures", feed::kFixturesPath, feed::kImagePath},
                      FaultCase{"invalid-json:squads", feed::kSquadsPath, feed::kFixturesPath},
                      FaultCase{"invalid-json:image", feed::kImagePath, feed::kFixturesPath},
                      FaultCase{"truncated:fixtures", feed::kFixturesPath, feed::kSquadsPath},
                      FaultCase{"truncated:image", feed::kImagePath, feed::kSquadsPath},
                      FaultCase{"slow:image", feed::kImagePath, feed::kFixturesPath},
                      FaultCase{"drop:squads", feed::kSquadsPath, feed::kFixturesPath},
                      FaultCase{"drop:image", feed::kImagePath, feed::kSquadsPath}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique: "http-404:fixtures" becomes "http_404_fixtures". The cast is needed because
        // isalnum is undefined for negative values.
        std::string name = info.param.fault;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(FeedServer, FaultWithoutResourceHitsAll) {
    feed::Options options;
    options.faults.push_back(*feed::parseFault("http-500"));
    int port = start(options);
    for (const char* path : {feed::kFixturesPath, feed::kSquadsPath, feed::kImagePath})
        EXPECT_EQ(fetch(port, path).status, 500) << path;
}

TEST_F(FeedServer, SlowFaultAnswersAfterItsDelay) {
    feed::Options options;
    options.faults.push_back(*feed::parseFault("slow:fixtures"));
    // Short enough for the client to wait for it. The delay must leave status and body as they
    // are.
    options.slowMs = 50;
    int port = start(options);
    auto reply = fetch(port, feed::kFixturesPath);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, feedtest::readFile(feed::sampleDir() / "fixtures_plazoleta.json"));
}

// The hostile modes, each as a test of the app uses it.
TEST_F(FeedServer, HostileFaultsSendWhatTheyPromise) {
    feed::Options options;
    // One fault for each resource, so the three can share a server without getting in each other's
    // way.
    for (const char* f : {"once:fixtures", "huge-picture:image", "trickle:squads"})
        options.faults.push_back(*feed::parseFault(f));
    int port = start(options);

    // once: the first answer, then the connection is closed.
    EXPECT_EQ(fetch(port, feed::kFixturesPath).status, 200);
    const auto dropped = fetch(port, feed::kFixturesPath);
    EXPECT_NE(dropped.code, CURLE_OK);

    // huge-picture: a whole PNG whose header says 20000 by 20000, in a small file.
    const auto picture = fetch(port, feed::kImagePath);
    ASSERT_EQ(picture.status, 200);
    // The checks below read up to byte 24, and substr throws when it starts past the end.
    ASSERT_GT(picture.body.size(), 24u);
    EXPECT_LT(picture.body.size(), 200000u);
    EXPECT_EQ(picture.body.substr(12, 4), "IHDR");
    // Reads four bytes, highest first, as PNG stores its numbers: 00 00 4E 20 gives 78 * 256 + 32
    // = 20000. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended.
    const auto lado = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(picture.body[at + i]);
        return v;
    };
    // A PNG starts with 8 bytes of signature, 4 of length and 4 of chunk type, which puts the
    // width at 16 and the height at 20.
    EXPECT_EQ(lado(16), 20000u);
    EXPECT_EQ(lado(20), 20000u);
    // The last chunk is empty, so its type is followed only by the 4 bytes of its checksum and
    // begins 8 bytes before the end.
    EXPECT_EQ(picture.body.substr(picture.body.size() - 8, 4), "IEND");

    // trickle: after a second only a couple of bytes have come.
    const auto slow = fetch(port, feed::kSquadsPath, 1200);
    EXPECT_NE(slow.code, CURLE_OK);
    EXPECT_LE(slow.body.size(), 3u);
}

TEST_F(FeedServer, LongNameRenamesTheFirstHomeTeam) {
    feed::Options options;
    options.faults.push_back(*feed::parseFault("long-name:fixtures"));
    int port = start(options);
    const auto reply = fetch(port, feed::kFixturesPath);
    ASSERT_EQ(reply.status, 200);
    const auto doc = nlohmann::json::parse(reply.body);
    // size() counts bytes, not letters.
    EXPECT_EQ(doc["fixtures"][0]["homeTeamName"].get<std::string>().size(), 100000u);
    // The next fixture must equal the stored one, which shows that the rest of the document isn't
    // touched.
    EXPECT_EQ(doc["fixtures"][1], nlohmann::json::parse(feedtest::readFile(feed::sampleDir() / "fixtures_plazoleta.json"))["fixtures"][1]);
}

TEST(FeedFaultNames, ParseModesAndResources) {
    struct Case {
        const char* text;
        bool valid;
        feed::FaultMode mode;
        // No value means all resources; "http-500:all" and a name without a colon both come out
        // that way.
        std::optional<feed::Resource> resource;
    };
    const Case cases[] = {
        {"http-404", true, feed::FaultMode::Http404, std::nullopt},
        {"http-500:all", true, feed::FaultMode::Http500, std::nullopt},
        {"null-body:squads", true, feed::FaultMode::NullBody, feed::Resource::Squads},
        {"invalid-json:fixtures", true, feed::FaultMode::InvalidJson, feed::Resource::Fixtures},
        {"truncated:image", true, feed::FaultMode::Truncated, feed::Resource::Image},
        {"slow", true, feed::FaultMode::Slow, std::nullopt},
        {"drop:image", true, feed::FaultMode::Drop, feed::Resource::Image},
        {"http-404:competitions", true, feed::FaultMode::Http404, feed::Resource::Competitions},
        {"trickle", true, feed::FaultMode::Trickle, std::nullopt},
        {"huge-picture", true, feed::FaultMode::HugePicture, std::nullopt},
        {"long-name", true, feed::FaultMode::LongName, std::nullopt},
        {"once", true, feed::FaultMode::Once, std::nullopt},
        {"timeout", false, {}, {}},
        {"slow:everything", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const auto& c : cases) {
        auto fault = feed::parseFault(c.text);
        // ASSERT, because the lines below dereference the fault.
        ASSERT_EQ(fault.has_value(), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(fault->mode, c.mode) << c.text;
        EXPECT_EQ(fault->resource, c.resource) << c.text;
        // faultName gives back the mode alone, so only texts without a resource can make the round
        // trip.
        if (std::string(c.text).find(':') == std::string::npos) {
            EXPECT_EQ(feed::faultName(fault->mode), c.text);
        }
    }
}

TEST(FeedCommandLine, ReadsEveryOption) {
    auto command = feed::parseCommandLine({"--port", "0", "--data", "dir", "--today", "2019-06-18",
                                           "--now", "2019-06-18T22:10:00Z", "--run-clock",
                                           "--fault", "slow:image", "--fault", "drop", "--slow-ms", "100"});
    ASSERT_TRUE(command.error.empty()) << command.error;
    EXPECT_EQ(command.kind, feed::Command::Kind::Serve);
    EXPECT_EQ(command.options.port, 0);
    EXPECT_EQ(command.options.dataDir, "dir");
    EXPECT_EQ(command.options.today, "2019-06-18");
    EXPECT_EQ(command.options.now, "2019-06-18T22:10:00Z");
    EXPECT_TRUE(command.options.runClock);
    // Each --fault adds to the list, and the order of the command line is kept.
    ASSERT_EQ(command.options.faults.size(), 2u);
    EXPECT_EQ(command.options.faults[0].resource, feed::Resource::Image);
    EXPECT_EQ(command.options.faults[1].mode, feed::FaultMode::Drop);
    EXPECT_EQ(command.options.slowMs, 100);
    // Not given above, so the default must have stayed.
    EXPECT_EQ(command.options.host, feed::kDefaultHost);
    auto web = feed::parseCommandLine({"--web", "dist", "--host", "0.0.0.0"});
    ASSERT_TRUE(web.error.empty()) << web.error;
    EXPECT_EQ(web.options.webDir, "dist");
    EXPECT_EQ(web.options.host, "0.0.0.0");

    EXPECT_EQ(feed::parseCommandLine({}).options.port, feed::kDefaultPort);
    EXPECT_EQ(feed::parseCommandLine({"--check", "f.json"}).kind, feed::Command::Kind::Check);
    // In turn: a missing value, a port that isn't a number, an unknown fault, an unknown flag and
    // a word without a flag.
    for (auto bad : std::vector<std::vector<std::string>>{
             {"--port"}, {"--port", "x"}, {"--fault", "boom"}, {"--colour", "red"}, {"stray"}})
        EXPECT_FALSE(feed::parseCommandLine(bad).error.empty()) << bad[0];
}

TEST(FeedCommandLine, SaysWhichFlagIsUnknownOrLacksItsValue) {
    EXPECT_EQ(feed::parseCommandLine({"--colour", "red"}).error, "unknown flag --colour");
    // The flag is looked up before its value, so an unknown one without a value is reported as
    // unknown, not as lacking something.
    EXPECT_EQ(feed::parseCommandLine({"--colour"}).error, "unknown flag --colour");
    EXPECT_EQ(feed::parseCommandLine({"stray"}).error, "unknown argument stray");
    EXPECT_EQ(feed::parseCommandLine({"--port"}).error, "--port needs a value");
    EXPECT_EQ(feed::parseCommandLine({"--write-brackets", "out"}).kind,
              feed::Command::Kind::WriteBrackets);
}

TEST(FeedCommandLine, HelpExplainsEveryFlag) {
    const std::string help = feed::usage();
    for (const char* flag : {"--port", "--host", "--web", "--data", "--bracket", "--today", "--now", "--run-clock", "--fault",
                             "--slow-ms", "--import", "--refresh", "--utc-offset", "--check",
                             "--write-brackets", "--help"}) {
        // Each flag has a line of its own below the synopsis.
        EXPECT_NE(help.find(std::string("\n  ") + flag + " "), std::string::npos) << flag;
        // Ties the help to the parser: each flag described must also be known. Other errors are
        // fine here, as "x" is no valid port, for example.
        EXPECT_NE(feed::parseCommandLine({flag, "x"}).error, std::string("unknown flag ") + flag);
    }
}

}  // namespace
