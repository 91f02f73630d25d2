// golmundo-feed: the demo feed server, its document check and its picture step.

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <iostream>
#include <mutex>
#include <thread>

#include "tools/feed/Bracket.h"
#include "tools/feed/Check.h"
#include "tools/feed/Cli.h"

namespace {

// Prints each problem to standard output as its path and message, then one summary line, and
// returns the process exit code: 0 when the report is ok, 1 otherwise. A file with one problem
// thus gives two lines, the second saying "1 problem".
int check(const std::filesystem::path& file) {
    auto report = feed::checkFile(file);
    for (const auto& problem : report.problems)
        std::cout << problem.path << ": " << problem.message << "\n";
    const char* kind = report.kind == feed::DocumentKind::Fixtures ? "fixtures document"
                     : report.kind == feed::DocumentKind::Squads   ? "squads document"
                                                                   : "document";
    if (report.ok())
        std::cout << file.string() << ": valid " << kind << "\n";
    else
        std::cout << file.string() << ": " << report.problems.size() << " problem"
                  << (report.problems.size() == 1 ? "" : "s") << " in the " << kind << "\n";
    return report.ok() ? 0 : 1;
}

// The data folder falls back to the built-in sample. The test below short-circuits, so the
// tournament is read only once it has loaded, and one error text serves both steps.
int writeBrackets(const feed::Command& command) {
    auto dir = command.options.dataDir.empty() ? feed::sampleDir() : command.options.dataDir;
    std::string error;
    auto tournament = feed::loadTournament(dir, error);
    if (!tournament || !feed::writeBrackets(*tournament, command.path, error)) {
        std::cerr << "golmundo-feed: " << error << "\n";
        return 1;
    }
    return 0;
}

// SIGINT or SIGTERM, taken by one thread of its own at any moment, the start included.
class Signals {
public:
    Signals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        // Blocked before any other thread exists, so every thread inherits the block.
        pthread_sigmask(SIG_BLOCK, &set_, nullptr);
        waiter_ = std::thread([this] {
            int received = 0;
            sigwait(&set_, &received);
            {
                std::lock_guard lock(mutex_);
                arrived = true;
            }
            changed_.notify_all();
            // What the stop itself cannot end in time (an import busy parsing) ends here: the
            // server keeps nothing that an exit could lose.
            std::unique_lock lock(mutex_);
            if (!changed_.wait_for(lock, std::chrono::milliseconds(900), [this] { return finished_; })) _exit(0);
        });
    }
    ~Signals() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        changed_.notify_all();
        if (!arrived) pthread_kill(waiter_.native_handle(), SIGTERM);
        waiter_.join();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return arrived.load(); });
    }
    std::atomic<bool> arrived{false};

private:
    sigset_t set_;
    std::thread waiter_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool finished_ = false;
};

// A crowd of clients needs more descriptors than the usual soft limit of 1024.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

int serve(feed::Options options) {
    Signals signals;
    raiseDescriptorLimit();
    options.cancel = &signals.arrived;
    feed::Server server;
    auto started = server.start(options);
    if (signals.arrived) return 0;
    if (!started.ok()) {
        std::cerr << "golmundo-feed: " << started.error << "\n";
        return started.refused ? 2 : 1;
    }
    std::cout << "listening on " << options.host << ":" << started.port << std::endl;
    signals.wait();
    server.stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Requests are made on many workers: with a heap each, a big import's documents on a running
    // clock would leave one making's worth of freed memory behind on every worker, where one heap
    // reuses it. Its lock costs nothing measurable for a server whose workers mostly wait.
    mallopt(M_ARENA_MAX, 1);
    auto command = feed::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!command.error.empty()) {
        std::cerr << "golmundo-feed: " << command.error << "\n" << feed::usage();
        return 2;
    }
    switch (command.kind) {
        case feed::Command::Kind::Help: std::cout << feed::usage(); return 0;
        case feed::Command::Kind::Check: return check(command.path);
        case feed::Command::Kind::WriteBrackets: return writeBrackets(command);
        case feed::Command::Kind::Serve: return serve(command.options);
    }
    return 0;
}
