// The other competitions' knock-out pictures: what a folder may name, how they are drawn at build
// time, and how the server serves them beside the tournament's, validators and faults included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "tests/tools/feed/FeedSupport.h"
#include "tools/feed/Bracket.h"
#include "tools/feed/Caching.h"
#include "tools/feed/CompetitionBrackets.h"
#include "tools/feed/Server.h"

namespace {

namespace fs = std::filesystem;
using feedtest::fetch;
using namespace std::chrono_literals;

// These are request paths, not files on disk: the server's picture folder followed by the file
// name that the sample's brackets file gives.
const std::string kSudamericana = std::string(feed::kPicturesFolder) + "img_sudamericana.png";
const std::string kCopaColombia = std::string(feed::kPicturesFolder) + "img_copacolombia.png";

// Overwrites the port and the log of the options passed in and keeps the rest, such as dataDir.
// Port 0 lets the system pick a free one, so two servers can run in one test; the requests must
// use started.port.
feed::Options quiet(feed::Options o = {}) {
    o.port = 0;
    o.log = [](const std::string&) {};
    return o;
}

// Width and height from a PNG's header.
std::pair<unsigned, unsigned> pngSize(const std::string& png) {
    // Joins four bytes with the highest first: 00 00 02 E4 gives 2 * 256 + 228 = 740. The cast to
    // unsigned char keeps a byte above 7F from being sign-extended into the upper bits. Text that
    // is too short makes at() throw.
    auto word = [&](size_t at) {
        unsigned v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png.at(at + i));
        return v;
    };
    // The signature takes 8 bytes, and the length and type of the first chunk take 8 more, so the
    // width starts at 16 and the height at 20.
    return {word(16), word(20)};
}

// A folder of its own under the temporary directory, removed at the end.
struct Folder {
    fs::path path;
    Folder() {
        // mkdtemp writes the chosen name over the six X in the buffer it is given, so this must be
        // a writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "golmundo-cups-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() {
        // With an error_code, remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the code under test opens the file. Binary mode keeps line ends as given.
        std::ofstream(path / name, std::ios::binary) << text;
    }
};

// A good name has something in small letters, digits or underscores between "img_" and ".png". The
// bad ones try the tournament's own picture, an empty middle, path parts, a capital, a space, and
// other endings.
TEST(CompetitionPictureNames, OnlyPlainPictureNamesOfTheirOwn) {
    for (const char* good : {"img_sudamericana.png", "img_copacolombia.png", "img_liga_2.png"})
        EXPECT_TRUE(feed::isCompetitionPictureName(good)) << good;
    for (const char* bad : {"img_copaamerica.png", "img_.png", "bracket.png", "../img_x.png", "img_x/../y.png",
                            "img_X.png", "img_x.png.bak", "img_x.svg", "img_x .png", ""})
        EXPECT_FALSE(feed::isCompetitionPictureName(bad)) << bad;
}

TEST(CompetitionBracketFiles, TheSampleDrawsBothCupsWithTheirChampions) {
    std::string error;
    auto cups = feed::competitionBrackets(feed::sampleDir(), error);
    ASSERT_TRUE(cups) << error;
    ASSERT_EQ(cups->size(), 2u);
    EXPECT_EQ((*cups)[0].file, "img_sudamericana.png");
    // The angle brackets around the title make the search match the whole text of an element, not
    // a part of a longer one.
    EXPECT_NE((*cups)[0].svg.find(">COPA SUDAMERICANA<"), std::string::npos);
    EXPECT_NE((*cups)[0].svg.find("CAMPEÓN: Independiente del Valle"), std::string::npos);
    EXPECT_EQ((*cups)[1].file, "img_copacolombia.png");
    EXPECT_NE((*cups)[1].svg.find(">COPA COLOMBIA<"), std::string::npos);
    EXPECT_NE((*cups)[1].svg.find("CAMPEÓN: Independiente Medellín"), std::string::npos);
    // A folder without the file has none, and that is no error.
    auto none = feed::competitionBrackets(feed::edgeDir(), error);
    // A true but empty result means there are no competitions; a refused file gives a false one,
    // as the next test shows.
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->empty());
}

TEST(CompetitionBracketFiles, ABadFileIsRefusedWithItsPlace) {
    // A template for one match, drawn 1-1 so that a shoot-out fits it. SHOOT is no JSON and must
    // be replaced before use; the search minds capitals, so the key "shootOut" is not hit.
    const std::string fixtures =
        R"([{"homeTeamName": "A", "awayTeamName": "B", "stage": "Copa X | Final", "status": "FINISHED",
             "result": {"goalsHomeTeam": 1, "goalsAwayTeam": 1}, "nextRound": 1, "shootOut": SHOOT}])";
    // Builds an entry that is good by default, so a case differs from a valid file only in the
    // name or the shoot-out it passes.
    auto entry = [&](const std::string& file, const std::string& shootOut = "[4, 3]") {
        std::string f = fixtures;
        f.replace(f.find("SHOOT"), 5, shootOut);
        return R"({"file": ")" + file + R"(", "competition": "Copa X", "fixtures": )" + f + "}";
    };
    struct Case {
        const char* what;
        // The expected text may stand anywhere in the error message, so it holds just the place or
        // the key that must be named.
        std::string text, expected;
    };
    // Text that is not JSON gets the same message as a missing array. For a name used twice, the
    // second entry is blamed, so the place is brackets[1].
    const Case cases[] = {
        {"not JSON", "<html>", "no \"brackets\" array"},
        {"a name out of the folder", R"({"brackets": [)" + entry("../img_x.png") + "]}", "brackets[0]: \"file\""},
        {"the tournament's own name", R"({"brackets": [)" + entry("img_copaamerica.png") + "]}", "brackets[0]"},
        {"one name twice", R"({"brackets": [)" + entry("img_x.png") + "," + entry("img_x.png") + "]}", "brackets[1]"},
        {"no matches", R"({"brackets": [{"file": "img_x.png", "competition": "Copa X"}]})", "\"fixtures\""},
        {"a shoot-out that is no pair of numbers", R"({"brackets": [)" + entry("img_x.png", R"(["4", "3"])") + "]}",
         "brackets[0]: "},
    };
    for (const auto& c : cases) {
        // A new folder per case, removed at the end of the pass, so no file is left over from the
        // case before.
        Folder folder;
        folder.write(feed::kCompetitionBracketsFile, c.text);
        std::string error;
        EXPECT_FALSE(feed::competitionBrackets(folder.path, error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

// The stored picture does exist in the folder, which leaves the competition's name as the thing to
// refuse; the error must quote it.
TEST(CompetitionBracketFiles, AManifestNamingAPictureOutOfItsFolderIsRefused) {
    Folder folder;
    folder.write("bracket.png", feedtest::kPng);
    folder.write(feed::kBracketManifest, R"({"stored": "bracket.png", "competitions": ["../img_x.png"]})");
    std::string error;
    EXPECT_FALSE(feed::loadBrackets(folder.path, error));
    EXPECT_NE(error.find("../img_x.png"), std::string::npos) << error;
}

// Compares the served bytes with those the build drew, then walks through the conditional requests
// with the validators from the first reply.
TEST(CompetitionPictures, TheSampleServesEachWithThePicturesValidators) {
    feed::Server server;
    auto started = server.start(quiet());
    ASSERT_TRUE(started.ok()) << started.error;
    std::string error;
    auto built = feed::loadBrackets(feed::builtBracketFor(feed::sampleDir()), error);
    ASSERT_TRUE(built) << error;
    ASSERT_EQ(built->competitions.size(), 2u);
    const std::string tournament = fetch(started.port, feed::kImagePath).body;
    // Holds the picture of the pass before, to show that the two cups differ. It is empty in the
    // first pass, where that comparison cannot fail.
    std::string previous;
    for (const auto& [path, file] : {std::pair{kSudamericana, "img_sudamericana.png"},
                                     std::pair{kCopaColombia, "img_copacolombia.png"}}) {
        // The query must not keep the server from finding the picture; the last request of the
        // loop leaves it out and expects the same tag.
        const std::string query = path + "?a=1560556800";
        auto first = fetch(started.port, query);
        ASSERT_EQ(first.status, 200) << path;
        EXPECT_EQ(first.header("content-type"), "image/png") << path;
        ASSERT_EQ(first.body.substr(0, 8), feedtest::kPng) << path;
        EXPECT_EQ(pngSize(first.body).first, 740u) << path;
        bool asBuilt = false;
        // Name and bytes must match in the same entry, so two pictures served under each other's
        // name would fail.
        for (const auto& [name, png] : built->competitions) asBuilt |= name == file && png == first.body;
        EXPECT_TRUE(asBuilt) << path << " is not the picture the build drew";
        EXPECT_NE(first.body, tournament) << path;
        EXPECT_NE(first.body, previous) << path;
        previous = first.body;

        EXPECT_EQ(first.header("cache-control"), "max-age=3600") << path;
        const std::string etag = first.header("etag"), modified = first.header("last-modified");
        EXPECT_EQ(etag, feed::entityTag(first.body)) << path;
        ASSERT_TRUE(feed::parseHttpDate(modified)) << path << ": " << modified;

        // A matching tag gives 304 without a body, but the reply still carries the tag and the
        // cache lifetime.
        auto same = fetch(started.port, query, 5000, {"If-None-Match: " + etag});
        EXPECT_EQ(same.status, 304) << path;
        EXPECT_TRUE(same.body.empty()) << path;
        EXPECT_EQ(same.header("etag"), etag) << path;
        EXPECT_EQ(same.header("cache-control"), "max-age=3600") << path;
        EXPECT_EQ(fetch(started.port, query, 5000, {"If-None-Match: \"not-this-one\""}).body, first.body) << path;
        // The same date counts as not modified. HTTP dates go down to whole seconds, so the one
        // second taken off below is the smallest step that must bring a 200 again.
        EXPECT_EQ(fetch(started.port, query, 5000, {"If-Modified-Since: " + modified}).status, 304) << path;
        auto before = feed::httpDate(*feed::parseHttpDate(modified) - 1s);
        EXPECT_EQ(fetch(started.port, query, 5000, {"If-Modified-Since: " + before}).status, 200) << path;
        // The tag stays while the picture does.
        EXPECT_EQ(fetch(started.port, path).header("etag"), etag) << path;
    }
}

TEST(CompetitionPictures, OnlyTheFoldersOwnPicturesAreServed) {
    feed::Server sample, edge;
    auto s = sample.start(quiet());
    auto e = edge.start(quiet({.dataDir = feed::edgeDir()}));
    ASSERT_TRUE(s.ok() && e.ok()) << s.error << e.error;
    for (const std::string& path : {kSudamericana, kCopaColombia})
        EXPECT_EQ(fetch(e.port, path).status, 404) << "a folder without brackets.json: " << path;
    // The name with an X for the dot would match if the dot were read as a pattern's wildcard. The
    // Torneral path has a right name in another folder.
    for (const std::string path : {"/Apps/Plazoleta/img_libertadores.png", "/Apps/Plazoleta/img_sudamericanaXpng",
                                   "/Apps/Torneral/img_sudamericana.png", "/Apps/Plazoleta/img_sudamericana.png.bak"})
        EXPECT_EQ(fetch(s.port, path).status, 404) << path;
}

// The competitions' pictures are a resource of their own for faults, and part of "all".
TEST(CompetitionPictures, FaultsReachThemAsTheirOwnResource) {
    struct Case {
        const char* fault;
        long competitions, tournament;
    };
    // The first two cases hit one resource and must leave the other at 200; a fault without a
    // resource after the colon hits both.
    for (const Case& c : {Case{"http-500:competitions", 500, 200}, Case{"http-404:image", 200, 404},
                          Case{"http-404", 404, 404}}) {
        feed::Server server;
        feed::Options o = quiet();
        o.faults.push_back(*feed::parseFault(c.fault));
        auto started = server.start(o);
        ASSERT_TRUE(started.ok()) << started.error;
        for (const std::string& path : {kSudamericana, kCopaColombia})
            EXPECT_EQ(fetch(started.port, path).status, c.competitions) << c.fault << " " << path;
        EXPECT_EQ(fetch(started.port, feed::kImagePath).status, c.tournament) << c.fault;
    }
    // Two servers over the same data, one with the fault, so the cut body can be compared with the
    // full one.
    feed::Server whole, cut;
    auto w = whole.start(quiet());
    feed::Options o = quiet();
    o.faults.push_back(*feed::parseFault("truncated:competitions"));
    auto t = cut.start(o);
    ASSERT_TRUE(w.ok() && t.ok());
    const std::string full = fetch(w.port, kCopaColombia).body, half = fetch(t.port, kCopaColombia).body;
    // Guards the comparison below: two empty bodies would be equal as well.
    ASSERT_GT(full.size(), 1000u);
    // Half is rounded down, so 1001 bytes would be cut to 500.
    EXPECT_EQ(half, full.substr(0, full.size() / 2));
    EXPECT_EQ(fetch(t.port, kCopaColombia).header("etag"), "") << "a fault carries no validators";
}

}  // namespace
