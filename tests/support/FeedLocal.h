#pragma once
// A feed server of the test process on a free port of 127.0.0.1. Instead of printing the line the
// server logs for each request it keeps them, so that a test can count what reached the server.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tools/feed/Server.h"

namespace apptest {

class FeedLocal {
  public:
    // The port is always a free one; the options' own log is replaced.
    explicit FeedLocal(feed::Options opciones);
    FeedLocal(const FeedLocal&) = delete;
    FeedLocal& operator=(const FeedLocal&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }  // why it did not start
    int puerto() const { return puerto_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(puerto_); }
    void parar() { servidor_.stop(); }

    // Requests that reached the server for a path (query ignored).
    int peticiones(const std::string& ruta) const;
    std::vector<std::string> lineas() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lineas_;
    std::string error_;
    int puerto_ = 0;
    feed::Server servidor_;  // last: stopped before the log it writes to goes away
};

// A feed for a test or a suite to run the app against; a start that fails is a failed expectation.
inline std::unique_ptr<FeedLocal> iniciarFeed(feed::Options opciones) {
    auto f = std::make_unique<FeedLocal>(std::move(opciones));
    EXPECT_TRUE(f->ok()) << f->error();
    return f;
}

}  // namespace apptest
