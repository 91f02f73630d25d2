// The feed's connections on real loopback sockets: slow clients cannot hold it up, heads have
// a deadline for the whole head, and requests are read as HTTP/1.1 says.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/tools/feed/FeedSupport.h"
#include "tools/feed/Http.h"
#include "tools/feed/Server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Returns a connected loopback socket that the caller owns and has to close, or -1 when the
// connect fails, with the descriptor already closed here.
int connectTo(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Everything the server sends until it closes, or until `limit` passes.
std::string readAll(int fd, std::chrono::milliseconds limit = 3000ms) {
    std::string out;
    auto until = Clock::now() + limit;
    while (Clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        // Polling in slices of 50 ms brings the loop back to its time check, so a silent server
        // holds it at most about 50 ms past `limit`.
        if (poll(&p, 1, 50) <= 0) continue;
        char buffer[4096];
        ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        // Zero is an orderly close and a negative value an error such as a reset; both end the
        // answer, and what arrived before is kept.
        if (got <= 0) break;
        out.append(buffer, size_t(got));
    }
    return out;
}

// Whether the server has closed the connection (now, without waiting).
bool closedByServer(int fd) {
    pollfd p{fd, POLLIN, 0};
    // A close by the peer also makes the socket readable, so nothing to report here means the
    // connection is still open.
    if (poll(&p, 1, 0) <= 0) return false;
    char buffer[512];
    ssize_t got = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    // Bytes sent before the close, such as an error answer, stand in front of the end of the
    // stream and must be drained first: 700 bytes are read as 512, then 188, then 0, which gives
    // true. If the server is still connected after that, the nested poll finds nothing and gives
    // false.
    return got == 0 || (got < 0 && errno != EAGAIN) || (got > 0 && closedByServer(fd));
}

class FeedConnections : public ::testing::Test {
protected:
    feed::Server server;
    int port = 0;

    // Port 0 asks the system for a free port, and the one it picked comes back in `started.port`,
    // which the tests then connect to.
    void startWith(int headDeadlineMs) {
        feed::Options options;
        options.port = 0;
        options.headDeadlineMs = headDeadlineMs;
        options.log = [](const std::string&) {};
        auto started = server.start(options);
        ASSERT_TRUE(started.ok()) << started.error;
        port = started.port;
    }
};

// More slow clients than the server has workers, each sending a byte of its head every 200 ms:
// a normal request is answered at once, and each slow one is cut off at the head's deadline
// although no single read ever waits long.
TEST_F(FeedConnections, SlowClientsNeitherDelayOthersNorStayForever) {
    startWith(1500);
    std::vector<int> slow;
    for (int i = 0; i < 64; ++i) {
        int fd = connectTo(port);
        ASSERT_GE(fd, 0);
        // One byte is enough to leave each connection with a head begun and not finished.
        ASSERT_EQ(send(fd, "G", 1, MSG_NOSIGNAL), 1);
        slow.push_back(fd);
    }
    auto began = Clock::now();
    auto normal = feedtest::fetch(port, feed::kFixturesPath);
    auto took = Clock::now() - began;
    EXPECT_EQ(normal.status, 200);
    EXPECT_LT(took, 1s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";

    // Together with the "G" already sent this is a well-formed request up to an unfinished field.
    // Once it is used up, each further 'x' only lengthens X-Padding, so the blank line that would
    // end the head never comes.
    const std::string head = "ET /Apps/Plazoleta/fixtures_plazoleta.json HTTP/1.1\r\nHost: x\r\nX-Padding: ";
    std::vector<bool> closed(slow.size(), false);
    size_t sent = 0, open = slow.size();
    auto until = Clock::now() + 5s;
    while (open > 0 && Clock::now() < until) {
        std::this_thread::sleep_for(200ms);
        for (size_t i = 0; i < slow.size(); ++i) {
            if (closed[i]) continue;
            if (closedByServer(slow[i])) {
                closed[i] = true;
                --open;
                continue;
            }
            char c = sent < head.size() ? head[sent] : 'x';
            // The server may close between the check and this send. MSG_NOSIGNAL turns the SIGPIPE
            // that would kill the test into an error, and the next round notices the close.
            send(slow[i], &c, 1, MSG_NOSIGNAL);
        }
        ++sent;
    }
    auto lasted = Clock::now() - began;
    EXPECT_EQ(open, 0u) << "slow clients still connected after 5 s";
    // The clock starts after all 64 connections were opened, so their 1500 ms were already
    // running; 1 s leaves room for that and still shows they were not dropped at once.
    EXPECT_GE(lasted, 1s);
    for (int fd : slow) close(fd);
    EXPECT_EQ(feedtest::fetch(port, feed::kFixturesPath).status, 200);
}

TEST_F(FeedConnections, AnswersRequestsAsHttpSays) {
    startWith(5000);
    // Each request gets its own connection. Those answered with 200 ask for a close, by the header
    // or by being HTTP/1.0, so that readAll ends with the answer and not at its 3 s limit.
    struct Case {
        const char* name;
        std::string request;
        const char* statusLine;
    };
    const Case cases[] = {
        {"get", "GET /Apps/Torneral/squads_copaamerica.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
         "HTTP/1.1 200 OK"},
        {"http/1.0", "GET /Apps/Torneral/squads_copaamerica.json HTTP/1.0\r\n\r\n", "HTTP/1.1 200 OK"},
        {"bare line feeds", "GET /Apps/Torneral/squads_copaamerica.json HTTP/1.0\n\n", "HTTP/1.1 200 OK"},
        {"post", "POST /Apps/Torneral/squads_copaamerica.json HTTP/1.0\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 405 Method Not Allowed"},
        {"unknown path", "GET /nothing HTTP/1.0\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"no version", "GET /Apps/Torneral/squads_copaamerica.json\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"other version", "GET / HTTP/2.0\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"absolute target", "GET http://x/ HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"broken escape", "GET /%zz HTTP/1.0\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"folded field", "GET / HTTP/1.0\r\nA: b\r\n c\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"head too big", "GET / HTTP/1.0\r\nX: " + std::string(20000, 'a') + "\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const auto& c : cases) {
        int fd = connectTo(port);
        ASSERT_GE(fd, 0) << c.name;
        send(fd, c.request.data(), c.request.size(), MSG_NOSIGNAL);
        std::string answer = readAll(fd);
        close(fd);
        // Only the status line is compared; an answer without a line end is compared whole.
        EXPECT_EQ(answer.substr(0, answer.find("\r\n")), c.statusLine) << c.name;
    }
}

TEST_F(FeedConnections, KeepsAConnectionForTheNextRequestAndAnswersPipelinedOnesInOrder) {
    startWith(5000);
    int fd = connectTo(port);
    ASSERT_GE(fd, 0);
    // The first request has no Connection field, which in HTTP/1.1 means the connection stays
    // open; the second asks for the close that lets readAll return.
    std::string two = "HEAD /Apps/Torneral/squads_copaamerica.json HTTP/1.1\r\nHost: x\r\n\r\n"
                      "GET /nothing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    send(fd, two.data(), two.size(), MSG_NOSIGNAL);
    std::string answers = readAll(fd);
    close(fd);
    auto second = answers.find("HTTP/1.1 404");
    // A search backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    ASSERT_EQ(answers.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answers;
    ASSERT_NE(second, std::string::npos) << answers;
    std::string first = answers.substr(0, second);
    EXPECT_NE(first.find("Connection: keep-alive"), std::string::npos);
    EXPECT_NE(first.find("Content-Length: "), std::string::npos);
    // Content-Length tells the size a GET would have, yet the next status line must follow the
    // blank line directly.
    EXPECT_TRUE(first.ends_with("\r\n\r\n")) << "a HEAD answer carries no body";
}

TEST_F(FeedConnections, StopEndsEveryConnectionAtOnce) {
    // With a head deadline of 60 s, the quick close measured below can come only from stop().
    startWith(60000);
    std::vector<int> idle;
    for (int i = 0; i < 8; ++i) idle.push_back(connectTo(port));
    auto began = Clock::now();
    server.stop();
    EXPECT_LT(Clock::now() - began, 1s);
    for (int fd : idle) {
        ASSERT_GE(fd, 0);
        pollfd p{fd, POLLIN, 0};
        // closedByServer does not wait, so this poll first gives the close up to a second to
        // arrive.
        ASSERT_EQ(poll(&p, 1, 1000), 1) << "a connection outlived the server";
        EXPECT_TRUE(closedByServer(fd));
        close(fd);
    }
}

TEST(PercentDecoding, DecodesEscapesAndRefusesBrokenOnes) {
    struct Case {
        const char* text;
        bool ok;
        const char* decoded;
    };
    const Case cases[] = {
        {"/a%20b", true, "/a b"}, {"/%2e%2E/", true, "/../"}, {"/plain", true, "/plain"},
        {"/%", false, ""},        {"/%4", false, ""},         {"/%g0", false, ""},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(feed::percentDecode(c.text, out), c.ok) << c.text;
        // After a refusal the content of `out` is left open; it is compared only for text that
        // decodes.
        if (c.ok) {
            EXPECT_EQ(out, c.decoded) << c.text;
        }
    }
}

}  // namespace
