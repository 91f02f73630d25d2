// The nginx configuration of tools/feed/nginx in front of a real feed: it keeps what the feed
// lets it keep, under one entry whatever the cache breaker, and answers conditional requests.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "tests/tools/feed/FeedSupport.h"
#include "tools/feed/Server.h"

// The posix_spawn call in SetUp takes the environment as an argument, and POSIX leaves it to the
// program to declare this variable itself.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Binds a loopback socket to port 0, so that the kernel picks a port, then reads the choice back
// with getsockname. Closing the socket releases the port: nothing reserves it between here and the
// moment nginx binds it.
int freePort() {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size);
    close(sock);
    return ntohs(address.sin_port);
}

class NginxCache : public ::testing::Test {
protected:
    feed::Server feedServer;
    std::vector<std::string> feedLog;
    // Guards feedLog, which the server's log callback fills while the test body reads its size.
    std::mutex logMutex;
    // Stays -1 until posix_spawn succeeds. TearDown also runs after a skipped or failed SetUp, and
    // kill(-1, ...) would signal every process the user may signal, hence its test for a positive
    // pid.
    pid_t nginx = -1;
    fs::path prefix;
    int port = 0;

    void SetUp() override {
        if (!fs::exists("/usr/sbin/nginx")) GTEST_SKIP() << "nginx is not installed";
        feed::Options options;
        options.port = 0;
        options.today = "2019-06-18";
        options.now = "2019-06-18T22:10:00Z";
        options.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            feedLog.push_back(line);
        };
        auto started = feedServer.start(options);
        ASSERT_TRUE(started.ok()) << started.error;
        prefix = fs::temp_directory_path() / ("golmundo-nginx-test-" + std::to_string(getpid()));
        fs::remove_all(prefix);
        fs::create_directories(prefix);
        port = freePort();
        std::vector<std::string> args = {"/bin/bash", GOLMUNDO_NGINX_SCRIPT, std::to_string(started.port),
                                         "127.0.0.1:" + std::to_string(port), prefix.string()};
        // The pointers lead into the strings of args, so args must not change or go away before
        // posix_spawn has returned. The list has to end in a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        ASSERT_EQ(posix_spawn(&nginx, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Probes for up to ten seconds. Only the transfer code counts: an answer of 404 for "/"
        // also proves that nginx is listening.
        for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
            if (feedtest::fetch(port, "/", 500).code == CURLE_OK) return;
            std::this_thread::sleep_for(50ms);
        }
        FAIL() << "nginx did not start on port " << port;
    }

    void TearDown() override {
        if (nginx > 0) {
            // SIGQUIT is nginx's graceful shutdown. Waiting for the child comes before the
            // deletion of the directory it works in.
            kill(nginx, SIGQUIT);
            int status = 0;
            waitpid(nginx, &status, 0);
        }
        std::error_code ec;
        // With an error_code a failed removal does not throw out of TearDown.
        fs::remove_all(prefix, ec);
    }

    size_t feedRequests() {
        std::lock_guard lock(logMutex);
        return feedLog.size();
    }
};

TEST_F(NginxCache, KeepsOneEntryPerResourceAndAnswersConditionalRequests) {
    const std::string path = feed::kFixturesPath;
    auto first = feedtest::fetch(port, path + "?a=1");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.header("x-cache-status"), "MISS");
    EXPECT_EQ(first.header("cache-control"), "max-age=15");
    // A baseline instead of a fixed number, so requests caused by the probes in SetUp do not
    // matter.
    size_t asked = feedRequests();

    auto second = feedtest::fetch(port, path + "?a=2");  // another cache breaker, the same entry
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(second.header("x-cache-status"), "HIT");
    EXPECT_EQ(second.body, first.body);
    EXPECT_EQ(second.header("etag"), first.header("etag"));

    auto conditional = feedtest::fetch(port, path + "?a=3", 5000, {"If-None-Match: " + first.header("etag")});
    EXPECT_EQ(conditional.status, 304);
    EXPECT_TRUE(conditional.body.empty());
    // Covers both requests since the baseline: the hit and the 304 must have come from the stored
    // entry alone.
    EXPECT_EQ(feedRequests(), asked) << "the cache asked the feed again within max-age";

    auto squads = feedtest::fetch(port, feed::kSquadsPath);
    EXPECT_EQ(squads.status, 200);
    EXPECT_EQ(squads.header("x-cache-status"), "MISS");
    EXPECT_EQ(squads.header("cache-control"), "max-age=3600");
}

}  // namespace
