// One feed process alone against the same feed behind Debian's nginx as a caching proxy
// (tools/feed/nginx/cache.sh), polled on loopback by simulated fans: each client asks for the
// fixtures of a live match again and again with the ETag of its last answer, as the app's live
// refresh does. Rounds alternate the two targets; each round is bounded by a number of requests
// per client and by time. A timed command:
//   build/bench/feed/bench_feed_cache [--clients 1000] [--requests 20] [--seconds 20] [--rounds 2]
//                                     [--threads 4]
#include <curl/curl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <strings.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Proceso.h"

// Starts the two servers as child processes, waits for the proxy to accept connections, then times
// the same path through each target and prints a line per round and a sum per target. main spawns
// the feed first because the proxy needs its port. round splits the clients over threads, and poll
// drives one thread's share through a single curl multi handle. Each Client carries its ETag from
// one answer into its next request: header catches it, poll keeps it and prepare sends it. Threads
// fill separate tallies, which round merges after the join.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// With the defaults a round is at most 1000 x 20 = 20,000 requests, fewer if the time runs out
// first.
struct Settings {
    int clients = 1000;
    int requests = 20;  // per client and round
    double seconds = 20;  // per round, at most
    int rounds = 2;
    int threads = 4;
};

// Handle on a spawned process; a pid of -1 means nothing is running.
struct Child {
    pid_t pid = -1;
    void stop(int signal = SIGTERM) {
        // kill treats 0 and negative pids as process groups, so a child that never started must
        // not reach it.
        if (pid <= 0) return;
        kill(pid, signal);
        int status = 0;
        // Blocks until the child has exited and reaps it. Resetting pid afterwards makes a second
        // stop do nothing.
        waitpid(pid, &status, 0);
        pid = -1;
    }
};

Child spawn(const std::vector<std::string>& args, const fs::path& out) {
    // argv needs writable char pointers, so they point into this copy, which has to live until
    // posix_spawn returns.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Runs after the open above, so stderr joins stdout in the same log file; in the other order
    // it would keep the parent's stdout.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    Child child;
    // argv[0] is used as a path, with no search through PATH. On failure the pid goes back to -1,
    // which stop ignores.
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// The port in the zeroed address is 0, so bind lets the kernel pick a free one and getsockname
// reads it back. Closing the socket leaves the number for the proxy to bind.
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

// A completed connect is the whole test: no request is sent, so true says only that something
// listens on the port.
bool accepts(int port) {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(sock);
    return ok;
}

// The port from the feed's first line, "listening on 127.0.0.1:PORT".
int listeningPort(const fs::path& log) {
    // Reads the log afresh every 10 ms, up to 500 times, so about five seconds before giving up
    // with 0, which main takes as a failed start.
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(log);
        std::string line;
        if (std::getline(in, line) && line.rfind("listening on ", 0) == 0)
            return std::atoi(line.substr(line.rfind(':') + 1).c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

// One simulated fan, reusing one easy handle for all its requests. Curl holds pointers to this
// object during a transfer, so it must not move in memory.
struct Client {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string etag;
    std::string pending;  // the ETag header of the answer in flight
    int done = 0;
    double startedMs = 0;
};

// Without a write callback curl would print bodies to stdout. Returning less than the full size
// would abort the transfer.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// Curl calls this once per header line, line ending included. The name is matched in any case, and
// the value keeps its quotes, so it can be sent back unchanged.
size_t header(char* data, size_t size, size_t count, void* user) {
    std::string line(data, size * count);
    if (line.size() > 5 && strncasecmp(line.c_str(), "etag:", 5) == 0) {
        std::string value = line.substr(5);
        while (!value.empty() && (value.front() == ' ')) value.erase(0, 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
        static_cast<Client*>(user)->pending = value;
    }
    return size * count;
}

struct Tally {
    long ok200 = 0, ok304 = 0, errors = 0;
    std::vector<double> latencyMs;
};

// Readies a client for its next request. It must run while the handle is outside the multi handle,
// since it resets the options and frees the header list of the previous transfer.
void prepare(Client& c, const std::string& url) {
    // Clears the options but keeps open connections, so every option has to be set again below.
    curl_easy_reset(c.easy);
    curl_easy_setopt(c.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c.easy, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(c.easy, CURLOPT_HEADERFUNCTION, header);
    curl_easy_setopt(c.easy, CURLOPT_HEADERDATA, &c);
    curl_easy_setopt(c.easy, CURLOPT_PRIVATE, &c);
    curl_easy_setopt(c.easy, CURLOPT_TIMEOUT_MS, 10000L);
    // Keeps curl from using signals for timeouts, which would not be safe with several threads.
    curl_easy_setopt(c.easy, CURLOPT_NOSIGNAL, 1L);
    curl_slist_free_all(c.headers);
    c.headers = nullptr;
    // The first request has no ETag and goes out unconditional. Curl does not copy the list, so
    // the client holds it until the next prepare or the end of poll.
    if (!c.etag.empty()) c.headers = curl_slist_append(nullptr, ("If-None-Match: " + c.etag).c_str());
    curl_easy_setopt(c.easy, CURLOPT_HTTPHEADER, c.headers);
    c.pending.clear();
    c.startedMs = bench::monotonicoMs();
}

// One thread's share of the clients, each polling until its count or the round's end.
Tally poll(int clients, const std::string& base, const Settings& s, double endMs) {
    Tally tally;
    CURLM* multi = curl_multi_init();
    // Sized once and never grown, because the handles keep pointers to its elements.
    std::vector<Client> all(static_cast<size_t>(clients));
    long cacheBreaker = long(std::time(nullptr));
    // The query changes with the client's step, not with the client: if the start value is 1000,
    // first requests ask for a=1000 and second ones for a=1001.
    auto url = [&](int n) { return base + "?a=" + std::to_string(cacheBreaker + n); };
    int running = 0;
    for (auto& c : all) {
        c.easy = curl_easy_init();
        prepare(c, url(0));
        curl_multi_add_handle(multi, c.easy);
    }
    // Counts clients with requests still to make; the loop ends when the last one retires.
    int active = clients;
    while (active > 0) {
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Client* c = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &c);
            long status = 0;
            curl_easy_getinfo(c->easy, CURLINFO_RESPONSE_CODE, &status);
            // Measured from prepare to the moment this loop picks up the result, so time spent
            // queued in this thread counts. Failed requests are included too.
            tally.latencyMs.push_back(bench::monotonicoMs() - c->startedMs);
            if (message->data.result != CURLE_OK) ++tally.errors;
            else if (status == 200) ++tally.ok200;
            else if (status == 304) ++tally.ok304;
            else ++tally.errors;
            // A 304 leaves the stored ETag alone, since it confirms that the copy is still
            // current.
            if (status == 200 && !c->pending.empty()) c->etag = c->pending;
            // A finished handle must be removed before it can be added again. The message is
            // invalid after this call, which is why its result is read above.
            curl_multi_remove_handle(multi, c->easy);
            // The deadline is checked only between requests. One in flight runs to its end or its
            // 10-second timeout, so a round can outlast its limit.
            if (++c->done < s.requests && bench::monotonicoMs() < endMs) {
                prepare(*c, url(c->done));
                curl_multi_add_handle(multi, c->easy);
            } else {
                --active;
            }
        }
        // Sleeps until a socket has activity, for at most 100 ms, instead of spinning.
        if (active > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    for (auto& c : all) {
        curl_slist_free_all(c.headers);
        curl_easy_cleanup(c.easy);
    }
    curl_multi_cleanup(multi);
    return tally;
}

struct RoundResult {
    Tally tally;
    double seconds = 0;
};

RoundResult round(const std::string& base, const Settings& s) {
    double start = bench::monotonicoMs();
    double end = start + s.seconds * 1000;
    std::vector<std::thread> threads;
    std::vector<Tally> tallies(size_t(s.threads));
    for (int t = 0; t < s.threads; ++t) {
        // The remainder goes to the first threads: 1000 clients on 3 threads become 334, 333 and
        // 333.
        int share = s.clients / s.threads + (t < s.clients % s.threads ? 1 : 0);
        // Each thread writes only its own slot of a vector that is already full size, so no lock
        // is needed. t and share are copied because they change or end with the loop step.
        threads.emplace_back([&, t, share] { tallies[size_t(t)] = poll(share, base, s, end); });
    }
    for (auto& t : threads) t.join();
    RoundResult r;
    r.seconds = (bench::monotonicoMs() - start) / 1000;
    for (auto& t : tallies) {
        r.tally.ok200 += t.ok200;
        r.tally.ok304 += t.ok304;
        r.tally.errors += t.errors;
        r.tally.latencyMs.insert(r.tally.latencyMs.end(), t.latencyMs.begin(), t.latencyMs.end());
    }
    return r;
}

// Errors count towards the total, and so towards the requests per second.
void print(int number, const char* target, const RoundResult& r) {
    long total = r.tally.ok200 + r.tally.ok304 + r.tally.errors;
    std::printf("%5d  %-12s %9ld %7ld %7ld %7ld %9.2f %10.0f %8.1f %8.1f\n", number, target, total, r.tally.ok200,
                r.tally.ok304, r.tally.errors, r.seconds, total / r.seconds,
                bench::percentil(r.tally.latencyMs, 0.50), bench::percentil(r.tally.latencyMs, 0.99));
    std::fflush(stdout);
}

bool readArgs(int argc, char** argv, Settings& s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        double v = std::atof(argv[i + 1]);
        // atof gives 0 for text that is not a number, so this refuses words as well as zero and
        // negative values.
        if (v <= 0) return false;
        if (flag == "--clients") s.clients = int(v);
        else if (flag == "--requests") s.requests = int(v);
        else if (flag == "--seconds") s.seconds = v;
        else if (flag == "--rounds") s.rounds = int(v);
        else if (flag == "--threads") s.threads = int(v);
        else return false;
    }
    // The program name plus whole pairs makes argc odd, so a last flag without a value is refused
    // here after the loop has skipped it. No more threads than clients means each thread gets at
    // least one.
    return argc % 2 == 1 && s.threads <= s.clients;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!readArgs(argc, argv, s)) {
        std::fprintf(stderr, "usage: %s [--clients N] [--requests N] [--seconds S] [--rounds N] [--threads N]\n", argv[0]);
        return 2;
    }
    // Has to happen before the polling threads start.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The process id in the name keeps simultaneous runs out of each other's logs.
    fs::path dir = fs::temp_directory_path() / ("golmundo-cache-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "nginx");

    // A live match on a running clock: the document moves now and then, as in a real evening.
    Child feed = spawn({GOLMUNDO_FEED_BINARY, "--port", "0", "--today", "2019-06-18", "--now",
                        "2019-06-18T22:10:00Z", "--run-clock"},
                       dir / "feed.log");
    // The feed was given port 0, so its real port is known only from its log, and the proxy cannot
    // be started without it.
    int feedPort = listeningPort(dir / "feed.log");
    int proxyPort = freePort();
    Child nginx = spawn({"/bin/bash", GOLMUNDO_NGINX_SCRIPT, std::to_string(feedPort),
                         "127.0.0.1:" + std::to_string(proxyPort), (dir / "nginx").string()},
                        dir / "nginx.log");
    bool up = feedPort > 0;
    // Waits about five seconds at most for the proxy, and not at all if the feed gave no port.
    for (int i = 0; up && i < 500 && !accepts(proxyPort); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    up = up && accepts(proxyPort);
    if (!up) {
        std::fprintf(stderr, "the feed (port %d) or nginx (port %d) did not start; see %s\n", feedPort, proxyPort,
                     dir.c_str());
        // The folder is left in place on this path, because the message above points to its logs.
        feed.stop();
        nginx.stop(SIGQUIT);
        return 1;
    }
    const std::string path = "/Apps/Plazoleta/fixtures_plazoleta.json";
    const std::string alone = "http://127.0.0.1:" + std::to_string(feedPort) + path;
    const std::string cached = "http://127.0.0.1:" + std::to_string(proxyPort) + path;

    std::printf("%d clients on %d threads, %d conditional requests each per round (at most %.0f s), %d rounds\n",
                s.clients, s.threads, s.requests, s.seconds, s.rounds);
    std::printf("round  target        requests     200     304  errors   seconds      req/s   p50 ms   p99 ms\n");
    // Index 0 is the feed alone, index 1 the feed behind the proxy, matching which below.
    RoundResult sums[2];
    for (int r = 1; r <= s.rounds; ++r) {
        // Alternating which goes first, so neither always meets a warmer machine.
        for (int k = 0; k < 2; ++k) {
            // Round 1 runs 0 then 1, round 2 runs 1 then 0.
            int which = (r % 2 == 1) ? k : 1 - k;
            RoundResult result = round(which == 0 ? alone : cached, s);
            print(r, which == 0 ? "feed alone" : "feed+nginx", result);
            auto& sum = sums[which];
            // Adding up seconds and raw latencies lets the summary work out its rate and
            // percentiles over all requests, not as averages of rounds.
            sum.seconds += result.seconds;
            sum.tally.ok200 += result.tally.ok200;
            sum.tally.ok304 += result.tally.ok304;
            sum.tally.errors += result.tally.errors;
            sum.tally.latencyMs.insert(sum.tally.latencyMs.end(), result.tally.latencyMs.begin(),
                                       result.tally.latencyMs.end());
        }
    }
    print(0, "feed alone", sums[0]);
    print(0, "feed+nginx", sums[1]);
    std::printf("(round 0: all rounds together)\n");

    // The proxy goes first, while the feed it forwards to is still up; nginx takes SIGQUIT as a
    // graceful shutdown.
    nginx.stop(SIGQUIT);
    feed.stop();
    std::error_code ec;
    // With an error code a failed removal does not throw, so it cannot spoil a finished run.
    fs::remove_all(dir, ec);
    curl_global_cleanup();
    return 0;
}
