/*
 * Checks the bookkeeping of HTTP requests without any network. A fake transport records what it is
 * told to send and stop, while the test plays the wire: it finds the request by id, sets status
 * and headers, feeds bytes through take() and ends it with finish(). Completions and download
 * events are queued and reach the callers when frames() runs the loop, so tests check both before
 * and after that step. Downloads work in a temporary folder that already holds an older foto.png,
 * which shows whether a file was replaced, kept or left with a stray temporary one beside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "LogCapture.h"
#include "TestServer.h"
#include "engine/core/Loop.h"
#include "engine/core/ResourceBackend.h"
#include "engine/core/Runtime.h"
#include "engine/services/HttpRequests.h"

namespace http = engine::http;
using http::detail::Request;
using http::detail::Requests;
using testsupport::readFile;

namespace {

// A wire that moves nothing by itself: each test plays the backend's part by hand.
struct FakeTransport : http::detail::Transport {
    // Empty means that the request was accepted; other text is the reason for refusing it.
    std::string refusal;  // what send answers
    std::vector<http::RequestId> sent, stopped;
    std::vector<http::Headers> sentHeaders;
    int resets = 0;

    std::unique_ptr<Request> create() override { return std::make_unique<Request>(); }
    std::string send(Request& r) override {
        sent.push_back(r.id);
        // A copy taken at the moment of sending, so it shows the headers after the book has
        // filtered them.
        sentHeaders.push_back(r.requestHeaders);
        return refusal;
    }
    void stop(Request& r) override { stopped.push_back(r.id); }
    void reset() override { ++resets; }
};

// The member order matters: the book refers to the wire and cleans up files in the folder, so it
// is declared last and destroyed first.
class HttpRequestsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::loop::reset(1465000000000);
        engine::setFolders("", docs.path);
        // The old content that a failed or cancelled download must leave in place.
        std::ofstream(docs.path + "/foto.png", std::ios::binary) << "old";
    }
    void TearDown() override {
        book.reset();
        engine::loop::reset(1465000000000);  // drops the pump timer of this instance
    }

    // A few frames of the loop: queued completions reach their callers only here.
    void frames(int count = 3) {
        for (int i = 0; i < count; ++i) engine::loop::advanceTo(engine::nowMs() + 16);
    }

    // The call count is kept beside the response so that a callback running twice, or not at all,
    // is noticed.
    struct Got {
        std::optional<http::Response> response;
        int calls = 0;
    };
    // The callback refers to the caller's Got, which has to outlive the frames that deliver the
    // completion.
    http::RequestId get(Got& got, http::RequestOptions options = {}) {
        return book.get("http://feed.test/partidos", options, [&got](const http::Response& r) {
            got.response = r;
            ++got.calls;
        });
    }
    http::RequestId download(std::vector<http::DownloadEvent>& events) {
        return book.download("http://feed.test/foto.png", "foto.png",
                             [&events](const http::DownloadEvent& e) { events.push_back(e); });
    }

    std::vector<std::string> files() const { return testsupport::fileNames(docs.path); }

    testsupport::TempDir docs;
    FakeTransport wire;
    Requests book{wire};
};

// How a finished get reads to its caller, whatever the backend said and whatever this side refused.
struct Ending {
    const char* what;
    long status;
    std::string bytes;
    std::int64_t maxBytes;
    std::string failure;  // the backend's
    bool isError;
    std::string errorMessage;
    std::optional<std::string> body;
};

class HttpRequestsEnding : public HttpRequestsTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(HttpRequestsEnding, ReadsAsTheWireAndLimitsSay) {
    const Ending& c = GetParam();
    book.settings().maxBodyBytes = c.maxBytes;
    Got got;
    const http::RequestId id = get(got);
    // Looked up before finish(), because the book no longer knows the id afterwards.
    Request* r = book.find(id);
    ASSERT_NE(r, nullptr);
    r->status = c.status;
    // Set as "ETag" and read back below as "etag": header names are matched without regard to
    // case.
    r->headers = {{"ETag", "\"v1\""}};
    // Returns false once the body would exceed the limit. With a limit of 5, "abcde" is taken and
    // "abcdef" is not; an empty chunk is accepted.
    EXPECT_EQ(http::detail::take(*r, c.bytes.data(), c.bytes.size()),
              c.bytes.size() <= std::size_t(c.maxBytes));
    book.finish(id, c.failure);
    EXPECT_EQ(book.find(id), nullptr);
    EXPECT_EQ(got.calls, 0) << "a completion waits for the loop";

    frames();
    // Must stop the test on failure, since the lines below read the optional response.
    ASSERT_EQ(got.calls, 1);
    EXPECT_EQ(got.response->isError, c.isError);
    EXPECT_EQ(got.response->errorMessage, c.errorMessage);
    EXPECT_EQ(got.response->body, c.body);
    EXPECT_EQ(got.response->status, c.status);
    EXPECT_EQ(got.response->header("etag").has_value(), !c.isError) << "headers only with a good answer";
    EXPECT_EQ(book.pendingCount(), 0u);
}

// Errors have an order of precedence: a body over the limit hides the wire's own words, those
// words come next, and an error status without words gets "HTTP status 500". A 304 is a good
// answer. An empty body reads as no body, and bytes that arrived before a failure, such as "ab",
// are not handed on.
INSTANTIATE_TEST_SUITE_P(
    Get, HttpRequestsEnding,
    ::testing::Values(
        Ending{"Good", 200, "abcde", 5, "", false, "", "abcde"},
        Ending{"EmptyBody", 200, "", 5, "", false, "", std::nullopt},
        Ending{"NotModified", 304, "", 5, "", false, "", std::nullopt},
        Ending{"BackendFailure", 0, "ab", 5, "network failure: reset", true, "network failure: reset",
               std::nullopt},
        Ending{"LimitBeatsTheWiresWords", 200, "abcdef", 5, "Failure writing output", true,
               "body larger than 5 bytes", std::nullopt},
        Ending{"OverTheLimit", 200, "abcdef", 5, "", true, "body larger than 5 bytes", std::nullopt},
        Ending{"ErrorStatus", 404, "no", 5, "HTTP status 404", true, "HTTP status 404", std::nullopt},
        Ending{"ErrorStatusWithoutWords", 500, "", 5, "", true, "HTTP status 500", std::nullopt}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(HttpRequestsTest, ADownloadTellsProgressOnlyWhenItMovesAndRenamesAtTheEnd) {
    std::vector<http::DownloadEvent> events;
    const http::RequestId id = download(events);
    Request* r = book.find(id);
    ASSERT_NE(r, nullptr);
    // The first report announces the start even though no bytes have arrived; the second finds
    // nothing changed and queues no event.
    book.reportProgress(*r);
    book.reportProgress(*r);  // nothing new
    r->length = 10;
    ASSERT_TRUE(http::detail::take(*r, "new", 3));
    book.reportProgress(*r);
    book.reportProgress(*r);  // nothing new
    EXPECT_EQ(readFile(docs.path + "/foto.png"), "old") << "the old file stays until the end";
    r->status = 200;
    book.finish(id, "");
    frames();

    // Four reports and one finish give three events: began, progress with 3 of 10 bytes, and
    // ended.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, http::DownloadPhase::began);
    EXPECT_EQ(events[1].phase, http::DownloadPhase::progress);
    EXPECT_EQ(events[1].bytesTransferred, 3);
    EXPECT_EQ(events[1].bytesEstimated, 10);
    EXPECT_EQ(events[2].phase, http::DownloadPhase::ended);
    EXPECT_FALSE(events[2].isError);
    EXPECT_EQ(events[2].status, 200);
    EXPECT_EQ(events[2].bytesTransferred, 3);
    for (const auto& e : events) EXPECT_EQ(e.fileName, "foto.png");
    EXPECT_EQ(readFile(docs.path + "/foto.png"), "new");
    // The single name shows that the temporary file was renamed and not copied.
    EXPECT_EQ(files(), std::vector<std::string>{"foto.png"});
}

// A file that cannot take the bytes fails the download while they come (a chunk larger than the
// stream's buffer) or when it is closed (a small one); either way the old file stays.
TEST_F(HttpRequestsTest, AFileThatCannotTakeTheBytesFailsTheDownloadAndKeepsTheOldFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // Three bytes fit into the stream's buffer, so take() succeeds and the error appears on
    // closing. A mebibyte does not fit, so take() itself fails.
    for (const std::size_t size : {std::size_t{3}, std::size_t{1} << 20}) {
        SCOPED_TRACE(size);
        std::vector<http::DownloadEvent> events;
        const http::RequestId id = download(events);
        Request* r = book.find(id);
        ASSERT_NE(r, nullptr);
        // Swaps the temporary file's stream for a device on which every write fails for lack of
        // space. The temporary file itself stays on disk and still has to be removed.
        r->file.reset(std::fopen("/dev/full", "wb"));
        ASSERT_TRUE(r->file);
        const std::string bytes(size, 'x');
        const bool kept = http::detail::take(*r, bytes.data(), bytes.size());
        EXPECT_EQ(kept, !r->writeFailed);
        r->status = 200;
        // Imitates a backend that reports a rejected chunk in its own words; the caller must get
        // "cannot write foto.png" in both cases.
        book.finish(id, kept ? "" : "Failure writing output");
        frames();
        ASSERT_FALSE(events.empty());
        EXPECT_TRUE(events.back().isError);
        EXPECT_EQ(events.back().errorMessage, "cannot write foto.png");
        EXPECT_EQ(readFile(docs.path + "/foto.png"), "old");
        EXPECT_EQ(files(), std::vector<std::string>{"foto.png"}) << "no temporary file left";
    }
}

TEST_F(HttpRequestsTest, ARequestTheWireRefusesFailsLaterWithTheWiresReason) {
    testsupport::LogCapture log;
    wire.refusal = "cannot start the request";
    Got got;
    get(got);
    std::vector<http::DownloadEvent> events;
    download(events);
    EXPECT_EQ(got.calls, 0);
    EXPECT_TRUE(events.empty());
    // A refused request stays pending, and keeps the app busy, until its caller has been told,
    // though nothing is on the wire.
    EXPECT_EQ(book.pendingCount(), 2u);
    EXPECT_FALSE(engine::isIdle());
    EXPECT_FALSE(book.onTheWire());

    frames();
    ASSERT_EQ(got.calls, 1);
    EXPECT_TRUE(got.response->isError);
    EXPECT_EQ(got.response->errorMessage, "cannot start the request");
    // A refused download never began, so its ended event is the first and only one.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, http::DownloadPhase::ended);
    EXPECT_EQ(events[0].errorMessage, "cannot start the request");
    EXPECT_EQ(files(), std::vector<std::string>{"foto.png"}) << "the opened temporary file is removed";
    EXPECT_TRUE(log.has("HTTP failed: http://feed.test/partidos: cannot start the request"));
    EXPECT_EQ(book.pendingCount(), 0u);
    EXPECT_TRUE(engine::isIdle());
}

TEST_F(HttpRequestsTest, OnlyPlainHeadersReachTheWire) {
    testsupport::LogCapture log;
    Got got;
    get(got, {{{"If-None-Match", "\"v7\""}, {"X-Malo", "a\r\nSet-Cookie: b"}, {"", "x"}, {"A:B", "c"}}});
    // Of four headers one remains. A line break in a value could start another header, and an
    // empty name or a colon in a name would not form a valid one.
    ASSERT_EQ(wire.sentHeaders.size(), 1u);
    ASSERT_EQ(wire.sentHeaders[0].size(), 1u);
    EXPECT_EQ(wire.sentHeaders[0][0].name, "If-None-Match");
    EXPECT_EQ(log.count("HTTP header dropped: X-Malo"), 1u);
    EXPECT_EQ(log.count("HTTP header dropped: A:B"), 1u);
}

TEST_F(HttpRequestsTest, CancelStopsTheWireAndDropsWhatWasQueued) {
    Got got;
    const http::RequestId done = get(got);
    // The request has left the wire but its callback has not run, so cancelling it must act on the
    // queue alone.
    book.finish(done, "");  // its completion waits in the queue
    std::vector<http::DownloadEvent> events;
    const http::RequestId loading = download(events);
    book.reportProgress(*book.find(loading));  // a began event queued too

    book.cancel(done);
    book.cancel(loading);
    EXPECT_EQ(wire.stopped, std::vector<http::RequestId>{loading}) << "only a request on the wire is stopped";
    EXPECT_EQ(book.pendingCount(), 0u);
    EXPECT_TRUE(engine::isIdle());
    frames();
    EXPECT_EQ(got.calls, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(files(), std::vector<std::string>{"foto.png"});
    book.cancel(loading);  // twice, or an id never given: nothing happens
    book.cancel(999);
    EXPECT_EQ(wire.stopped.size(), 1u);
}

TEST_F(HttpRequestsTest, ResetStopsEverythingAndRestoresTheSettings) {
    book.settings().maxBodyBytes = 3;
    book.settings().deadlineMs = 5;
    Got got;
    const http::RequestId a = get(got);
    std::vector<http::DownloadEvent> events;
    const http::RequestId b = download(events);
    book.reset();
    // Both requests are stopped, in the order in which they were started.
    EXPECT_EQ(wire.stopped, (std::vector<http::RequestId>{a, b}));
    EXPECT_EQ(wire.resets, 1);
    // Compared with a fresh Settings object, so the test holds when the defaults change.
    EXPECT_EQ(book.settings().maxBodyBytes, http::Settings{}.maxBodyBytes);
    EXPECT_EQ(book.settings().deadlineMs, http::Settings{}.deadlineMs);
    EXPECT_EQ(book.pendingCount(), 0u);
    EXPECT_EQ(files(), std::vector<std::string>{"foto.png"});
    frames();
    EXPECT_EQ(got.calls, 0);
    EXPECT_TRUE(events.empty());
}

// As at the program's end: what is still loading is stopped and leaves no temporary file. (The
// pump timer it leaves behind goes with TearDown's loop reset.)
TEST_F(HttpRequestsTest, GoingAwayStopsWhatIsStillOnTheWire) {
    FakeTransport other;
    std::vector<http::DownloadEvent> events;
    {
        // Lives in a block of its own, so the destructor runs before the checks. No reset() is
        // called: destruction alone has to stop the request and remove its file.
        Requests gone(other);
        gone.download("http://feed.test/foto.png", "foto.png",
                      [&](const http::DownloadEvent& e) { events.push_back(e); });
        EXPECT_EQ(files().size(), 2u) << "the temporary file is there while it loads";
        EXPECT_TRUE(other.stopped.empty());
    }
    EXPECT_EQ(other.stopped.size(), 1u);
    EXPECT_EQ(files(), std::vector<std::string>{"foto.png"});
    // The destructor drops the callbacks and does not report the interrupted download as failed.
    EXPECT_TRUE(events.empty());
}

}  // namespace
