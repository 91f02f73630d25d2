// A folder served beside the feed (--web): the types a browser needs and nothing outside it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/tools/feed/FeedSupport.h"
#include "tools/feed/Server.h"
#include "tools/feed/Statics.h"

namespace {

namespace fs = std::filesystem;
using feedtest::fetch;

// Creates the parent folders first, so a nested name such as sub/index.html needs no setup of its
// own. The stream is a temporary that closes at the end of the statement, so the text is written
// out before the next step runs.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// base/web is served; base/secret.txt and base/private/ lie beside it, reachable only by
// climbing out or through a symlink.
class WebFolder : public ::testing::Test {
protected:
    fs::path base;
    feed::Server server;
    // Known only once the server has started, because SetUp asks for port 0 and the system picks a
    // free one.
    int port = 0;

    void SetUp() override {
        // The process id and the test's name go into the path, so tests run side by side in
        // separate processes do not delete each other's files.
        base = fs::temp_directory_path() / ("golmundo-web-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same name may have left; create_symlink throws if
        // the link already exists.
        fs::remove_all(base);
        fs::path web = base / "web";
        for (const char* name : {"index.html", "golmundo.wasm", "golmundo.js", "golmundo.data",
                                 "manifest.webmanifest", "icon.png", "logo.svg", "datos.json", "sw.js"})
            write(web / name, std::string("contents of ") + name);
        write(web / "sub" / "index.html", "sub page");
        // Three dots are an ordinary file name, not a step to a parent, so a check that merely
        // looked for two dots in a row would wrongly refuse it.
        write(web / "sub" / "..." , "three dots");
        write(base / "secret.txt", "secret");
        write(base / "private" / "key.txt", "key");
        // Three of these links lead out of web and one, link-in.svg, stays inside it. Together
        // they show that the target of a link decides, not the fact that it is a link.
        fs::create_symlink(base / "secret.txt", web / "link-out.txt");
        fs::create_directory_symlink(base / "private", web / "dir-out");
        fs::create_symlink(web / "logo.svg", web / "link-in.svg");
        fs::create_symlink(base / "secret.txt", web / "sub" / "index.html.lnk");

        feed::Options options;
        options.port = 0;
        options.webDir = web;
        options.log = [](const std::string&) {};
        auto started = server.start(options);
        // A fatal failure here skips the test body, but TearDown still runs, so stop() is also
        // called on a server that did not start.
        ASSERT_TRUE(started.ok()) << started.error;
        port = started.port;
    }

    void TearDown() override {
        // The server stops before its files go. Removal takes an error code, so a failed cleanup
        // does not throw.
        server.stop();
        std::error_code ec;
        fs::remove_all(base, ec);
    }
};

TEST_F(WebFolder, ServesEachFileWithTheTypeABrowserWants) {
    struct Case {
        const char* path;
        const char* body;
        const char* type;
    };
    // Besides plain names, the rows cover a query that must not become part of the file name, a
    // folder asked for with and without its final slash, a doubled leading slash, and an escaped
    // letter: %67 is g, so /%67olmundo.js must reach golmundo.js.
    const Case cases[] = {
        {"/", "contents of index.html", "text/html; charset=utf-8"},
        {"/index.html", "contents of index.html", "text/html; charset=utf-8"},
        {"/golmundo.wasm", "contents of golmundo.wasm", "application/wasm"},
        {"/golmundo.js", "contents of golmundo.js", "text/javascript; charset=utf-8"},
        {"/sw.js?v=3", "contents of sw.js", "text/javascript; charset=utf-8"},
        {"/golmundo.data", "contents of golmundo.data", "application/octet-stream"},
        {"/manifest.webmanifest", "contents of manifest.webmanifest", "application/manifest+json"},
        {"/icon.png", "contents of icon.png", "image/png"},
        {"/logo.svg", "contents of logo.svg", "image/svg+xml"},
        {"/datos.json", "contents of datos.json", "application/json; charset=utf-8"},
        {"/sub/", "sub page", "text/html; charset=utf-8"},
        {"/sub", "sub page", "text/html; charset=utf-8"},
        {"/sub/...", "three dots", "application/octet-stream"},
        {"/link-in.svg", "contents of logo.svg", "image/svg+xml"},
        {"//golmundo.js", "contents of golmundo.js", "text/javascript; charset=utf-8"},
        {"/%67olmundo.js", "contents of golmundo.js", "text/javascript; charset=utf-8"},
    };
    for (const auto& c : cases) {
        auto reply = fetch(port, c.path);
        EXPECT_EQ(reply.status, 200) << c.path;
        EXPECT_EQ(reply.body, c.body) << c.path;
        EXPECT_EQ(reply.header("content-type"), c.type) << c.path;
    }
    // The feed's own resources keep their paths and types.
    auto fixtures = fetch(port, feed::kFixturesPath);
    EXPECT_EQ(fixtures.status, 200);
    EXPECT_EQ(fixtures.header("content-type"), "application/json; charset=utf-8");
}

TEST_F(WebFolder, NeverServesAnythingOutsideTheFolder) {
    // The same climb is spelled plainly, with escaped dots in either case, and with an escaped
    // slash (%2f) or backslash (%5c). /./index.html would resolve to a file inside the folder, yet
    // it is expected to be refused too, as is a name with an escaped null byte.
    const char* refused[] = {
        "/../secret.txt",
        "/sub/../../secret.txt",
        "/%2e%2e/secret.txt",
        "/%2E%2E/secret.txt",
        "/sub/%2e%2e/%2e%2e/secret.txt",
        "/..%2fsecret.txt",
        "/%2e%2e%2fsecret.txt",
        "/..%5csecret.txt",
        "/./index.html",
        "/link-out.txt",
        "/dir-out/key.txt",
        "/dir-out/",
        "/sub/index.html.lnk",
        "/index.html%00.png",
    };
    for (const char* path : refused) {
        auto reply = fetch(port, path);
        // A refusal has to be a complete HTTP answer; a dropped connection would fail here.
        EXPECT_EQ(reply.code, CURLE_OK) << path;
        EXPECT_TRUE(reply.status == 403 || reply.status == 400) << path << " gave " << reply.status;
        // Many of the requested paths contain these words themselves, so an error page that echoed
        // the path would fail as well as one that leaked the file.
        EXPECT_EQ(reply.body.find("secret"), std::string::npos) << path;
        EXPECT_EQ(reply.body.find("key"), std::string::npos) << path;
    }
    // %25 is the percent sign, so %252e decoded once is the literal text %2e, an ordinary name
    // that does not exist. Expecting 404 here pins down that decoding happens once; a second pass
    // would produce the two dots.
    for (const char* path : {"/missing.js", "/sub/missing.html", "/%252e%252e/secret.txt"})
        EXPECT_EQ(fetch(port, path).status, 404) << path;
}

TEST_F(WebFolder, FilesCarryValidatorsAndAnswer304) {
    auto first = fetch(port, "/golmundo.wasm");
    ASSERT_EQ(first.status, 200);
    ASSERT_FALSE(first.header("etag").empty());
    EXPECT_EQ(first.header("cache-control"), "no-cache");
    EXPECT_TRUE(feed::parseHttpDate(first.header("last-modified")));
    // The tag goes back exactly as it was received, so the 304 depends on the server giving an
    // unchanged file the same tag on both requests.
    auto again = fetch(port, "/golmundo.wasm", 5000, {"If-None-Match: " + first.header("etag")});
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());
    auto head = fetch(port, "/golmundo.wasm", 5000, {}, "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("content-type"), "application/wasm");
}

TEST(WebFolderStart, RefusesAFolderThatIsNotThere) {
    feed::Server server;
    feed::Options options;
    options.port = 0;
    options.webDir = fs::temp_directory_path() / "golmundo-no-such-web-folder";
    auto started = server.start(options);
    EXPECT_FALSE(started.ok());
    // The message has to name the option, so that whoever typed the command knows which argument
    // to correct.
    EXPECT_NE(started.error.find("--web"), std::string::npos) << started.error;
}

// With webDir left unset, the root and index.html must be plain 404s.
TEST(WebFolderStart, WithoutAFolderOnlyTheFeedIsServed) {
    feed::Server server;
    feed::Options options;
    options.port = 0;
    options.log = [](const std::string&) {};
    auto started = server.start(options);
    ASSERT_TRUE(started.ok()) << started.error;
    EXPECT_EQ(fetch(started.port, "/").status, 404);
    EXPECT_EQ(fetch(started.port, "/index.html").status, 404);
}

TEST(ListenAddress, IsTheHostGiven) {
    feed::Server server;
    feed::Options options;
    options.port = 0;
    options.host = "127.0.0.2";
    options.log = [](const std::string&) {};
    auto started = server.start(options);
    ASSERT_TRUE(started.ok()) << started.error;
    std::string port = std::to_string(started.port);
    EXPECT_EQ(feedtest::fetchUrl("http://127.0.0.2:" + port + feed::kFixturesPath).status, 200);
    EXPECT_EQ(feedtest::fetchUrl("http://127.0.0.1:" + port + feed::kFixturesPath, 1000).code, CURLE_COULDNT_CONNECT);
}

// A missing extension and one without a type of its own both fall back to
// application/octet-stream.
TEST(ContentTypes, FollowTheExtensionWhateverItsCase) {
    EXPECT_EQ(feed::contentTypeFor("a/b/GOLMUNDO.WASM"), "application/wasm");
    EXPECT_EQ(feed::contentTypeFor("x.Html"), "text/html; charset=utf-8");
    EXPECT_EQ(feed::contentTypeFor("noextension"), "application/octet-stream");
    EXPECT_EQ(feed::contentTypeFor("archive.tar.gz"), "application/octet-stream");
}

}  // namespace
