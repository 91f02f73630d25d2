/*
 * Exercises the HTTP client and its downloads against servers started inside the test process,
 * whose routes answer well, badly, slowly or not to the end. A request only goes out when a test
 * starts it. Its callback runs later, while the test steps the engine loop through runUntil or
 * runFor, and it stores what it got in locals of the test. The fixture gives its tests a reset
 * client, a loop clock at a fixed time, an empty documents directory and a running server. The TLS
 * tests stand apart: they run an SSLServer on a thread of their own, with a certificate made on
 * the spot.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <optional>
#include <vector>

#include "TestServer.h"
#include "engine/services/Http.h"

namespace http = engine::http;
using namespace std::chrono_literals;
using testsupport::readFile;
using testsupport::runFor;
using testsupport::runUntil;

namespace {

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller goes on. Binary mode keeps the bytes as given, so a later comparison is exact.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Waits in small steps until the server is asked to stop, so a stalled response never outlives a test.
void idleUntilStopped(const std::atomic<bool>& stopping, std::chrono::milliseconds most) {
    // The steady clock keeps this bound right even if the system time is changed during a run.
    auto end = std::chrono::steady_clock::now() + most;
    while (!stopping && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
}

// Keeps the client, the loop and the server in step for one test. The handlers in routes() run on
// server threads while the test body steps the loop, so what both sides touch is either atomic or
// left unchanged while requests run.
class HttpTest : public ::testing::Test {
  protected:
    // The client and loop are reset before the server exists, so nothing from an earlier test can
    // reach the new one. The handlers use the server pointer only when a request arrives, after it
    // has been assigned here.
    void SetUp() override {
        http::reset();
        // Milliseconds since 1970 in UTC: the loop's clock starts at 2016-06-04T00:26:40Z in each
        // test, whatever the real time is.
        engine::loop::reset(1465000000000);
        engine::setFolders("", docs.path);
        server = std::make_unique<testsupport::TestServer>([this](httplib::Server& s) { routes(s); });
    }
    // The order matters. Resetting the client first drops requests whose callbacks refer to locals
    // of a test that has ended. The closing flag must be set before the server is destroyed,
    // because the endless /trickle handler ends on it and would otherwise keep a server thread
    // busy.
    void TearDown() override {
        http::reset();
        closing = true;
        server.reset();
    }

    // Each route stands for one kind of answer, and the tests choose it by path. Handlers that
    // capture this depend on the fixture outliving the server, which TearDown ensures by
    // destroying the server while the members still exist.
    void routes(httplib::Server& s) {
        s.Get("/body", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"fixtures\": []}", "application/json");
        });
        s.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        s.Get("/404", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        s.Get("/500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        s.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("a"), "text/plain");
        });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(300ms);
            res.set_content("late", "text/plain");
        });
        // Headers and a few bytes, then nothing more.
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // The length of 1000 is announced in the headers, so a client that has 5 bytes knows
            // that 995 are still to come. The provider is called again with offset 5 and then
            // falls silent.
            res.set_content_provider(1000, "text/plain",
                                     [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset == 0) {
                                             sink.write("abcde", 5);
                                             return true;
                                         }
                                         // Ten seconds is longer than the 8 s a test waits for
                                         // this route, so an error seen earlier comes from the
                                         // client's own timeout and not from the server giving up.
                                         idleUntilStopped(server->stopping, 10s);
                                         return false;
                                     });
        });
        // One byte every 100 ms, never ending: no stall, yet no answer either.
        // (Not a text type, which the server would compress and so hold back.)
        s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
                // Waiting on closing rather than sleeping lets the handler end soon after TearDown
                // begins. The flag is read again below because the wait may have ended for either
                // reason.
                idleUntilStopped(closing, 100ms);
                return !closing && sink.write("x", 1);
            });
        });
        // Announces 100 bytes, sends 10 and closes.
        s.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            // Returning false gives up the transfer with 90 of the 100 promised bytes unsent, so
            // the client sees the connection end early.
            res.set_content_provider(100, "image/png",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         sink.write("0123456789", 10);
                                         return false;
                                     });
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // The size is chosen for the limit test: over a limit of 1000, and exactly at a limit
            // of 2000.
            res.set_content(std::string(2000, 'x'), "text/plain");
        });
        // Same size, but chunked: no length to refuse up front.
        s.Get("/bigchunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                // The offset is the number of bytes sent so far. Eight chunks of 250 bring it to
                // 2000, and the next call ends the body properly with done(), so the size is the
                // only thing a client can object to.
                if (offset >= 2000) {
                    sink.done();
                    return true;
                }
                std::string chunk(250, 'y');
                sink.write(chunk.data(), chunk.size());
                return true;
            });
        });
        // A document with a validator: a request that names it gets a 304 and no body.
        s.Get("/etag", [](const httplib::Request& req, httplib::Response& res) {
            // Both validators are set before the branch, so the 304 carries them as well as the
            // 200.
            res.set_header("ETag", "\"v7\"");
            res.set_header("Last-Modified", "Thu, 20 Jun 2019 21:30:00 GMT");
            // The quotes are part of the tag: a client must send back the value exactly as it
            // received it, or it gets the whole document again.
            if (req.get_header_value("If-None-Match") == "\"v7\"") {
                res.status = 304;
                return;
            }
            res.set_content("{\"fixtures\": []}", "application/json");
        });
        s.Get("/echo-header", [](const httplib::Request& req, httplib::Response& res) {
            // The flag is turned into the digit 0 or 1. A reply of \"uno|0\" therefore means that
            // X-Prueba arrived as \"uno\" and that no X-Malo header arrived at all.
            res.set_content(req.get_header_value("X-Prueba") + "|" + std::to_string(req.has_header("X-Malo")),
                            "text/plain");
        });
        s.Get("/image", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(imageBody, "image/png");
        });
    }

    // What one request delivered: the latest response and how many times the callback ran, since a
    // request must complete exactly once.
    struct Result {
        std::optional<http::Response> response;
        int calls = 0;
    };
    // Runs one GET to its end. If no completion comes, the expectation is recorded as failed but
    // the function still returns, with an empty response, so callers assert on the response before
    // they look into it.
    Result fetch(const std::string& path) {
        Result result;
        http::get(server->url(path), [&](const http::Response& r) {
            result.response = r;
            ++result.calls;
        });
        EXPECT_TRUE(runUntil([&] { return result.calls > 0; }));
        runFor(50ms);  // a second completion would show here
        return result;
    }

    // Collects the events of one download in the order they came, up to the one with phase ended.
    // The file name is passed on unchanged, so tests can also hand in names that must be refused.
    std::vector<http::DownloadEvent> downloadTo(const std::string& path, const std::string& fileName) {
        std::vector<http::DownloadEvent> events;
        bool ended = false;
        http::download(server->url(path), fileName, [&](const http::DownloadEvent& e) {
            events.push_back(e);
            if (e.phase == http::DownloadPhase::ended) ended = true;
        });
        EXPECT_TRUE(runUntil([&] { return ended; }));
        return events;
    }

    // Names of what lies in the documents directory now. A temporary file that a download failed
    // to remove would show up here.
    std::vector<std::string> leftovers() const { return testsupport::fileNames(docs.path); }

    testsupport::TempDir docs;
    // Held by pointer so that TearDown can destroy it while imageBody and closing, which its
    // handlers read, are still alive.
    std::unique_ptr<testsupport::TestServer> server;
    std::string imageBody = "new picture bytes";
    // Atomic because the test thread sets it while server threads are reading it.
    std::atomic<bool> closing{false};
};

TEST_F(HttpTest, GetDeliversTheBodyOnceOnTheEventLoop) {
    bool called = false;
    // This first request is still under way when fetch() below starts a second one, so the test
    // also has two transfers open together.
    http::get(server->url("/body"), [&](const http::Response&) { called = true; });
    EXPECT_FALSE(called) << "a completion never runs inside get()";
    EXPECT_FALSE(engine::isIdle()) << "a pending request keeps the app busy";

    Result r = fetch("/body");
    ASSERT_TRUE(r.response);
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.response->isError);
    EXPECT_EQ(r.response->status, 200);
    EXPECT_EQ(r.response->body, "{\"fixtures\": []}");
    // fetch() waits only for its own request. The first one may still be open, so the test waits
    // for idle before it expects a pending count of zero.
    EXPECT_TRUE(runUntil([] { return engine::isIdle(); }));
    EXPECT_EQ(http::pendingCount(), 0u);
}

// The frame's spare time is spent reading the sockets: a transfer whose bytes arrive while the
// loop waits is handed over at the very next step, with no pump period in between.
TEST_F(HttpTest, TransferFinishesWhileTheFrameWaits) {
    // The completions append here, so an empty list after the waiting loop shows that none of them
    // ran during the wait.
    std::vector<std::string> bodies;
    http::get(server->url("/body"), [&](const http::Response& r) { bodies.push_back(r.body.value_or("")); });
    http::get(server->url("/query?a=dos"),
              [&](const http::Response& r) { bodies.push_back(r.body.value_or("")); });
    auto end = std::chrono::steady_clock::now() + 5s;
    // The wait returns true while there is still something to receive, so this loop reads both
    // transfers to their end without a single loop step. The 5 s bound keeps a transfer that never
    // finishes from hanging the test.
    while (engine::waitForEvents(20) && std::chrono::steady_clock::now() < end) {
    }
    EXPECT_TRUE(bodies.empty()) << "completions wait for the loop, never run inside the wait";
    engine::loop::advanceTo(engine::nowMs());  // no virtual time passes: no pump timer is due
    EXPECT_EQ(bodies.size(), 2u);
    EXPECT_FALSE(engine::waitForEvents(20)) << "nothing left on the wire";
}

// A conditional request: the validators come back with the document, and naming them again
// costs a 304 without a body, which is not an error.
TEST_F(HttpTest, AMatchingValidatorGetsNotModifiedWithoutABody) {
    Result first = fetch("/etag");
    ASSERT_TRUE(first.response);
    EXPECT_EQ(first.response->status, 200);
    EXPECT_FALSE(first.response->notModified());
    // The lookup gives an optional: an absent header differs from an empty one, and the assertion
    // comes before the value is used.
    const auto etag = first.response->header("etag");
    ASSERT_TRUE(etag) << "header names match whatever their case";
    EXPECT_EQ(*etag, "\"v7\"");
    EXPECT_EQ(first.response->header("LAST-MODIFIED"), "Thu, 20 Jun 2019 21:30:00 GMT");

    std::optional<http::Response> second;
    // The outer braces build the options, the next ones the list of headers, and the innermost
    // ones a single name and value pair.
    http::get(server->url("/etag"), http::RequestOptions{{{"If-None-Match", *etag}}},
              [&](const http::Response& r) { second = r; });
    ASSERT_TRUE(runUntil([&] { return second.has_value(); }));
    EXPECT_FALSE(second->isError);
    EXPECT_EQ(second->status, 304);
    EXPECT_TRUE(second->notModified());
    // The first answer had a body and this one has none, though neither is an error. A caller that
    // gets a 304 has to keep the document it already holds.
    EXPECT_FALSE(second->body.has_value());
}

// A header value with a line break would smuggle in a header of its own: it is dropped, the
// others go out.
TEST_F(HttpTest, RequestHeadersGoOutAndOnesWithLineBreaksAreDropped) {
    std::optional<http::Response> r;
    // Sent as it stands, the X-Otro value would end its line early and the server would read
    // X-Malo as a separate header, making the reply \"uno|1\".
    http::get(server->url("/echo-header"),
              http::RequestOptions{{{"X-Prueba", "uno"}, {"X-Otro", "a\r\nX-Malo: 1"}}},
              [&](const http::Response& resp) { r = resp; });
    ASSERT_TRUE(runUntil([&] { return r.has_value(); }));
    EXPECT_EQ(r->body, "uno|0");
}

// A 200 with no bytes gives an absent body, not an empty string, so callers must check for a value
// or use value_or even after a success.
TEST_F(HttpTest, EmptyBodyIsAbsent) {
    Result r = fetch("/empty");
    ASSERT_TRUE(r.response);
    EXPECT_FALSE(r.response->isError);
    EXPECT_FALSE(r.response->body.has_value());
}

TEST_F(HttpTest, ErrorStatusesAreFailuresWithoutBody) {
    // Both routes do send text, \"not here\" and \"broken\". The missing body below therefore
    // shows that the client withholds an error page instead of passing it off as content.
    for (auto [path, status] : {std::pair{"/404", 404L}, std::pair{"/500", 500L}}) {
        SCOPED_TRACE(path);
        Result r = fetch(path);
        ASSERT_TRUE(r.response);
        EXPECT_TRUE(r.response->isError);
        EXPECT_EQ(r.response->status, status);
        EXPECT_FALSE(r.response->body.has_value());
        EXPECT_FALSE(r.response->errorMessage.empty());
    }
}

// Whatever goes wrong, from an address that cannot be parsed to a connection cut halfway, is
// reported the same way: one completion with isError set and no body. A caller needs no second
// path for requests that could not even start.
TEST_F(HttpTest, NetworkFailuresAreErrors) {
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"connection refused", "http://127.0.0.1:" + std::to_string(testsupport::closedPort()) + "/body"},
        {"truncated body", server->url("/truncated")},
        {"not http", "file:///golmundo-test"},
        {"not an address", "no such scheme"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result r;
        http::get(c.url, [&](const http::Response& resp) {
            r.response = resp;
            ++r.calls;
        });
        ASSERT_TRUE(runUntil([&] { return r.calls > 0; }));
        EXPECT_EQ(r.calls, 1);
        EXPECT_TRUE(r.response->isError);
        EXPECT_FALSE(r.response->body.has_value());
    }
}

TEST_F(HttpTest, StalledTransferTimesOut) {
    // One second without new bytes is enough to give up. The route sends 5 bytes at once and then
    // nothing, so the error should come soon after the first second.
    http::settings().stallTimeoutMs = 1000;
    auto started = std::chrono::steady_clock::now();
    Result r;
    http::get(server->url("/stall"), [&](const http::Response& resp) {
        r.response = resp;
        ++r.calls;
    });
    ASSERT_TRUE(runUntil([&] { return r.calls > 0; }, 8s));
    EXPECT_TRUE(r.response->isError);
    EXPECT_FALSE(r.response->body.has_value()) << "a part of a body is no body";
    // Well under the 10 s after which the route would give up by itself, so it must be the client
    // that ended the transfer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

// The route sends a byte about every 100 ms, far inside the stall limit of 1000 ms, so that limit
// keeps starting afresh. Only the deadline on the whole request, 1500 ms, can end it.
TEST_F(HttpTest, ARequestThatNeverEndsFailsAtTheDeadline) {
    http::settings().stallTimeoutMs = 1000;
    http::settings().deadlineMs = 1500;
    auto started = std::chrono::steady_clock::now();
    Result r;
    http::get(server->url("/trickle"), [&](const http::Response& resp) {
        r.response = resp;
        ++r.calls;
    });
    ASSERT_TRUE(runUntil([&] { return r.calls > 0; }, 8s));
    EXPECT_TRUE(r.response->isError);
    EXPECT_FALSE(r.response->body.has_value());
    // The lower bound shows that the request was not cut at the stall limit of 1000 ms. It lies
    // 100 ms under the deadline to allow for differences in timing.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 1400ms);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

TEST_F(HttpTest, BodyOverTheLimitFails) {
    // The first route can be refused by its announced length. The chunked one has to be counted as
    // it arrives: four chunks make exactly 1000 bytes, which is still allowed, and the fifth makes
    // 1250.
    http::settings().maxBodyBytes = 1000;
    for (const char* path : {"/big", "/bigchunked"}) {
        SCOPED_TRACE(path);
        Result r = fetch(path);
        ASSERT_TRUE(r.response);
        EXPECT_TRUE(r.response->isError);
        EXPECT_FALSE(r.response->body.has_value());
    }
    // The same 2000 bytes against a limit of 2000 check the edge: the limit itself is included.
    http::settings().maxBodyBytes = 2000;
    Result exact = fetch("/big");
    ASSERT_TRUE(exact.response);
    EXPECT_FALSE(exact.response->isError) << "a body of exactly the limit passes";
}

TEST_F(HttpTest, CancelledRequestNeverCompletes) {
    int calls = 0;
    http::RequestId id = http::get(server->url("/slow"), [&](const http::Response&) { ++calls; });
    // The route answers after 300 ms, so after 30 ms the request is still under way when it is
    // cancelled.
    runFor(30ms);
    http::cancel(id);
    // The cancelled request stops counting at once, with no loop step needed in between.
    EXPECT_EQ(http::pendingCount(), 0u);
    EXPECT_TRUE(engine::isIdle());
    // Runs well past the moment the answer would have come, so a late delivery would be counted.
    runFor(600ms);
    EXPECT_EQ(calls, 0);
    http::cancel(id);  // a second cancel, or one of an unknown id, is harmless
    http::cancel(987654);
}

TEST_F(HttpTest, CancelFromAnotherCompletionStopsIt) {
    // Either may finish first, even in the same step: whichever runs cancels the other, which must
    // then never be delivered.
    int delivered = 0;
    // Both ids are stored before either callback can use them, because a completion never runs
    // inside get().
    http::RequestId ids[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, since the loop variable is gone by the time the callback
        // runs. The array is captured by reference, so the callback sees both ids.
        ids[i] = http::get(server->url("/body"), [&, i](const http::Response&) {
            ++delivered;
            http::cancel(ids[1 - i]);
        });
    }
    std::this_thread::sleep_for(100ms);  // let both arrive before the first step
    ASSERT_TRUE(runUntil([&] { return delivered > 0; }));
    // Gives the cancelled request time to be delivered wrongly, which would bring the count to 2.
    runFor(200ms);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(http::pendingCount(), 0u);
}

TEST_F(HttpTest, CompletionMayStartTheNextRequest) {
    std::vector<std::string> bodies;
    // Starting a request from inside a completion adds to the client's requests while it is still
    // handing out results, and the new one must complete like any other. The second body is \"7\"
    // because /query echoes its parameter.
    http::get(server->url("/body"), [&](const http::Response& r) {
        bodies.push_back(r.body.value_or(""));
        http::get(server->url("/query?a=7"),
                  [&](const http::Response& r2) { bodies.push_back(r2.body.value_or("")); });
    });
    ASSERT_TRUE(runUntil([&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies[1], "7");
}

TEST_F(HttpTest, DownloadReplacesTheFileOnlyWhenComplete) {
    const std::string target = docs.path + "/img_copaamerica.png";
    // The old content makes the replacement visible: afterwards the file must hold the new bytes
    // and nothing of these.
    writeFile(target, "old picture");

    auto events = downloadTo("/image", "img_copaamerica.png");
    // Only the first and last events are certain. How many progress events lie between them
    // depends on how the bytes arrive.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().phase, http::DownloadPhase::began);
    EXPECT_EQ(events.back().phase, http::DownloadPhase::ended);
    EXPECT_FALSE(events.back().isError);
    // The count covers the whole picture, 17 bytes here.
    EXPECT_EQ(events.back().bytesTransferred, static_cast<std::int64_t>(imageBody.size()));
    EXPECT_EQ(events.back().fileName, "img_copaamerica.png");
    // Skips the first and last events. With just two events, 1 + 1 < 2 is false and the body never
    // runs.
    for (std::size_t i = 1; i + 1 < events.size(); ++i)
        EXPECT_EQ(events[i].phase, http::DownloadPhase::progress);
    EXPECT_EQ(readFile(target), imageBody);
    EXPECT_EQ(leftovers(), std::vector<std::string>{"img_copaamerica.png"});
}

// Three ways to fail: an error status, a connection cut after 10 bytes and a transfer that stalls
// after 5. In each case the file from before must survive, so a picture already on disk stays
// usable.
TEST_F(HttpTest, FailedDownloadKeepsThePreviousFile) {
    const std::string target = docs.path + "/img_copaamerica.png";
    for (const char* path : {"/404", "/truncated", "/stall"}) {
        SCOPED_TRACE(path);
        http::settings().stallTimeoutMs = 1000;
        // Written anew in each round, so one round cannot hide or cause a failure in the next.
        writeFile(target, "old picture");
        auto events = downloadTo(path, "img_copaamerica.png");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().phase, http::DownloadPhase::ended);
        EXPECT_TRUE(events.back().isError);
        EXPECT_EQ(readFile(target), "old picture");
        EXPECT_EQ(leftovers(), std::vector<std::string>{"img_copaamerica.png"}) << "no temporary file left";
    }
}

TEST_F(HttpTest, DownloadRefusesNamesOutsideTheDocumentsDirectory) {
    // A step up, a subdirectory, an absolute path, an empty name and the parent directory itself:
    // only a plain file name is accepted.
    for (const char* name : {"../escape.png", "sub/dir.png", "/golmundo-abs.png", "", ".."}) {
        SCOPED_TRACE(name);
        auto events = downloadTo("/image", name);
        // downloadTo() returns only after an ended event, so a single event means the refusal came
        // without a began before it.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_TRUE(events[0].isError);
    }
    EXPECT_TRUE(leftovers().empty());
    // This is where \"../escape.png\" would land if the name were simply joined to the directory.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(docs.path).parent_path() / "escape.png"));
}

TEST_F(HttpTest, CancelledDownloadLeavesNothingBehind) {
    const std::string target = docs.path + "/img.png";
    writeFile(target, "old");
    int events = 0;
    http::RequestId id =
        http::download(server->url("/stall"), "img.png", [&](const http::DownloadEvent&) { ++events; });
    // Long enough for the first 5 bytes to arrive, so the cancel meets a download that is already
    // running.
    runFor(200ms);
    int before = events;
    http::cancel(id);
    runFor(300ms);
    // A cancelled download sends no further event, not even ended, so the code that cancels must
    // do its own tidying up.
    EXPECT_EQ(events, before);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(leftovers(), std::vector<std::string>{"img.png"});
}

TEST(HttpQuery, WithQueryAppendsAnEncodedKey) {
    struct Case {
        const char* url;
        const char* key;
        const char* value;
        const char* expected;
    };
    // The joining sign depends on the address: \"?\" when there is no query, \"&\" after an
    // existing one, and none after a bare \"?\". The pair goes before a \"#\" fragment, which is
    // not sent to the server. In the last case the encoding keeps \"&\" and \"=\" from splitting
    // the value into more parameters.
    const Case cases[] = {
        {"http://h/f.json", "a", "1465000000", "http://h/f.json?a=1465000000"},
        {"http://h/f.json?x=1", "a", "2", "http://h/f.json?x=1&a=2"},
        {"http://h/f.json?", "a", "2", "http://h/f.json?a=2"},
        {"http://h/f.json#top", "a", "2", "http://h/f.json?a=2#top"},
        {"http://h/f", "a b", "x&y=z", "http://h/f?a%20b=x%26y%3Dz"},
    };
    for (const Case& c : cases) EXPECT_EQ(http::withQuery(c.url, c.key, c.value), c.expected);
}

}  // namespace

namespace {

// A self-signed certificate for 127.0.0.1, made for the run: no client may trust it.
struct SelfSigned {
    SelfSigned() {
        key = EVP_EC_gen("prime256v1");
        cert = X509_new();
        // Versions count from zero, so 2 means X.509 v3, which is needed for the extension added
        // below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from an hour ago to an hour ahead by the real clock, not the loop's, so the dates
        // cannot be what fails the handshake.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // the certificate self-signed.
        X509_set_issuer_name(cert, name);
        // The name matches, so only the missing trust can fail the handshake.
        if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name,
                                                      const_cast<char*>("IP:127.0.0.1"))) {
            // The certificate takes a copy of the extension, so the original is freed here.
            X509_add_ext(cert, san, -1);
            X509_EXTENSION_free(san);
        }
        // Signing comes last because the signature covers the fields set above: a change made
        // after it would leave the signature invalid.
        X509_sign(cert, key, EVP_sha256());
    }
    // The certificate holds its own reference to the key, so the order of these two calls does not
    // matter.
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

TEST(HttpTls, UntrustedCertificateFails) {
    http::reset();
    engine::loop::reset(1465000000000);
    // Declared before the server, so the key and certificate are destroyed after it.
    SelfSigned identity;
    ASSERT_TRUE(identity.key && identity.cert);
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    server.Get("/body", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    // listen_after_bind() blocks until stop(), hence the thread. The port is already bound by
    // then, and the loop below waits until the server is really accepting.
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);

    std::optional<http::Response> result;
    http::get("https://127.0.0.1:" + std::to_string(port) + "/body",
              [&](const http::Response& r) { result = r; });
    // An expectation, not an assertion: an early return here would skip the join below, and
    // destroying a thread that is still joinable ends the whole program.
    EXPECT_TRUE(runUntil([&] { return result.has_value(); }));
    http::reset();
    server.stop();
    thread.join();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isError);
    EXPECT_FALSE(result->body.has_value());
    // Ties the failure to the missing trust, so a refused connection or some other error cannot
    // pass for it.
    EXPECT_NE(result->errorMessage.find("self-signed"), std::string::npos) << result->errorMessage;
}


// An https address may be redirected to another https one, never down to plain http.
TEST(HttpTls, RedirectToHttpIsRefused) {
    http::reset();
    engine::loop::reset(1465000000000);
    testsupport::TempDir dir;
    SelfSigned identity;
    ASSERT_TRUE(identity.key && identity.cert);
    // The server's own certificate is written out as the list of trusted ones, so here the
    // handshake succeeds and only the redirect is under test. The block below closes the file
    // before the client needs it.
    const std::string ca = dir.path + "/ca.pem";
    {
        FILE* f = std::fopen(ca.c_str(), "w");
        ASSERT_NE(f, nullptr);
        PEM_write_X509(f, identity.cert);
        std::fclose(f);
    }
    testsupport::TestServer plain([](httplib::Server& s) {
        s.Get("/body", [](const httplib::Request&, httplib::Response& res) { res.set_content("plain", "text/plain"); });
    });
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    // The target is the plain server's address, so following this redirect would leave TLS. The
    // plain server is declared earlier and so outlives the handler that refers to it.
    server.Get("/down", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(plain.url("/body")); });
    // A path without a host stays on the same https server.
    server.Get("/across", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/secure"); });
    server.Get("/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);

    // Set after the reset above and before the first request, which needs it for its handshake.
    http::settings().caFile = ca;
    const std::string base = "https://127.0.0.1:" + std::to_string(port);
    std::optional<http::Response> down, across;
    http::get(base + "/down", [&](const http::Response& r) { down = r; });
    http::get(base + "/across", [&](const http::Response& r) { across = r; });
    EXPECT_TRUE(runUntil([&] { return down && across; }));
    http::reset();
    server.stop();
    thread.join();
    ASSERT_TRUE(down && across);
    EXPECT_TRUE(down->isError);
    EXPECT_FALSE(down->body.has_value());
    EXPECT_NE(down->errorMessage.find("refused"), std::string::npos) << down->errorMessage;
    // The allowed redirect serves as the control: it shows that the certificate is trusted and
    // redirects are followed, so the other request failed because of the change to http.
    EXPECT_FALSE(across->isError) << across->errorMessage;
    EXPECT_EQ(across->body, "secure");
}

}  // namespace
