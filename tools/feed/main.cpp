// golmundo-feed: the demo feed server, its document check and its picture step.

#include <pthread.h>
#include <csignal>
#include <iostream>

#include "tools/feed/Bracket.h"
#include "tools/feed/Check.h"
#include "tools/feed/Cli.h"

namespace {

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

int serve(const feed::Options& options) {
    // Blocked here, the signals reach sigwait below and none of the server's threads.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    feed::Server server;
    auto started = server.start(options);
    if (!started.ok()) {
        std::cerr << "golmundo-feed: " << started.error << "\n";
        return started.refused ? 2 : 1;
    }
    std::cout << "listening on " << options.host << ":" << started.port << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
