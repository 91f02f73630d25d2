// Big imports on the real server process: documents written here, imported by golmundo-feed,
// and asked for. Prints the start's time and the process's peak memory after the start and
// after its fixtures requests (one as stored, one on a moved clock, three on a running clock), as
// a multiple of the document's size, with a verdict against kMostTimesSize (exit 2 on a miss; the
// process's own ~15 MB outweigh a document far smaller than the default); and the time of a
// fixtures request on a moving clock over many knock-out matches. A timed command:
//   build/bench/feed/bench_feed_import_scale [--megabytes 100] [--knockouts 5000]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "bench/support/Proceso.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The most memory a served import may take at its peak, in times the document's size.
constexpr double kMostTimesSize = 10;

// Compact JSON of matches among 48 teams in 12 groups, each with six goals by players of 26-man
// squads: the shape of a long competition, whose bulk is its matches and goals. `manyTeams` gives
// every group of four its own teams instead (a document of very many teams, tables and scorers).
void writeLeague(const fs::path& file, std::size_t bytes, bool manyTeams) {
    std::ofstream out(file);
    out << "{\"name\": \"Long Cup 2030\", \"matches\": [\n";
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    std::size_t written = 0;
    for (std::size_t i = 0; written < bytes; ++i) {
        std::size_t groups = manyTeams ? 1 + bytes / 4400 : 12;
        std::size_t g = i % groups;
        unsigned a = next(4), b = (a + 1 + next(3)) % 4;
        std::string home = "Team " + std::to_string(4 * g + a), away = "Team " + std::to_string(4 * g + b);
        auto goals = [&](const std::string& team) {
            std::string list;
            for (int k = 0; k < 3; ++k)
                list += std::string(k ? ", " : "") + "{\"name\": \"Player " + std::to_string(1 + next(26)) + " of " +
                        team + "\", \"minute\": " + std::to_string(1 + next(90)) + "}";
            return "[" + list + "]";
        };
        char date[16];
        std::snprintf(date, sizeof date, "2030-%02zu-%02zu", 1 + (i / 2000) % 12, 1 + (i / 80) % 28);
        std::string match = std::string(i ? ",\n" : "") + " {\"round\": \"Matchday " + std::to_string(1 + i / 24) +
                            "\", \"group\": \"Group " + std::to_string(g) + "\", \"date\": \"" + date +
                            "\", \"time\": \"20:00 UTC-4\", \"ground\": \"Stadium " + std::to_string(i % 50) +
                            "\", \"team1\": \"" + home + "\", \"team2\": \"" + away +
                            "\", \"score\": {\"ft\": [3, 3]}, \"goals1\": " + goals(home) + ", \"goals2\": " +
                            goals(away) + "}";
        out << match;
        written += match.size();
    }
    out << "\n]}\n";
}

// A real tournament's file (the World Cup 2026) played again and again, a few weeks apart,
// pretty-printed as the Copa América 2024 file is: the shape of real data, whose bulk is layout.
void writeRealShape(const fs::path& file, std::size_t bytes) {
    using Json = nlohmann::ordered_json;
    std::ifstream in(std::string(GOLMUNDO_OPEN_DATA) + "/worldcup-2026/worldcup.json");
    Json cup = Json::parse(in);
    std::ofstream out(file);
    out << "{\n  \"name\": " << cup["name"].dump() << ",\n  \"matches\": [\n";
    std::size_t written = 0;
    for (int cycle = 0; written < bytes; ++cycle) {
        for (Json match : cup["matches"]) {
            int y = 0, m = 0, d = 0;
            std::sscanf(match["date"].get<std::string>().c_str(), "%d-%d-%d", &y, &m, &d);
            std::chrono::sys_days day = std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month(unsigned(m)),
                                                                    std::chrono::day(unsigned(d))};
            std::chrono::year_month_day moved{day + std::chrono::days{40 * cycle}};
            char date[16];
            std::snprintf(date, sizeof date, "%04d-%02u-%02u", int(moved.year()), unsigned(moved.month()),
                          unsigned(moved.day()));
            match["date"] = date;
            std::string piece = match.dump(2);
            std::string indented = (written ? ",\n    " : "    ");
            for (char c : piece) indented += c == '\n' ? std::string("\n    ") : std::string(1, c);
            out << indented;
            written += indented.size();
        }
    }
    out << "\n  ]\n}\n";
}

// Knock-out draws between distinct pairs: each asks who went through from the later rounds.
void writeKnockOuts(const fs::path& file, int count) {
    std::ofstream out(file);
    out << "{\"name\": \"Knock-out Cup 2030\", \"matches\": [\n";
    for (int i = 0; i < count; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "2030-%02d-%02d", 1 + (i / 28) % 12, 1 + i % 28);
        out << (i ? ",\n" : "") << " {\"round\": \"Final\", \"date\": \"" << date
            << "\", \"time\": \"20:00 UTC\", \"team1\": \"Team " << 2 * i << "\", \"team2\": \"Team " << 2 * i + 1
            << "\", \"score\": {\"ft\": [1, 1]}}";
    }
    out << "\n]}\n";
}

double peakMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

double fetchSeconds(int port) {
    CURL* curl = curl_easy_init();
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/Apps/Plazoleta/fixtures_plazoleta.json";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
    double start = bench::monotonicoMs();
    CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return code == CURLE_OK ? (bench::monotonicoMs() - start) / 1000 : -1;
}

struct Run {
    double startSeconds = -1, requestSeconds = -1, peakAfterStart = 0, peakAfterRequest = 0;
};

// `requests` fixtures requests a little over a second apart (on a running clock each makes a new
// version); the request time is the first one's.
Run serve(const fs::path& source, const fs::path& log, std::vector<std::string> extra, int requests = 1) {
    std::vector<std::string> args = {GOLMUNDO_FEED_BINARY, "--port", "0", "--import", source.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    Run run;
    double began = bench::monotonicoMs();
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
    int port = 0;
    for (int i = 0; i < 12000 && port == 0; ++i) {
        std::ifstream in(log);
        std::string line;
        if (std::getline(in, line) && line.rfind("listening on ", 0) == 0)
            port = std::atoi(line.substr(line.rfind(':') + 1).c_str());
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (waitpid(pid, nullptr, WNOHANG) == pid) return run;
    }
    if (port > 0) {
        run.startSeconds = (bench::monotonicoMs() - began) / 1000;
        run.peakAfterStart = peakMegabytes(pid);
        run.requestSeconds = fetchSeconds(port);
        for (int i = 1; i < requests && run.requestSeconds >= 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            if (fetchSeconds(port) < 0) run.requestSeconds = -1;
        }
        run.peakAfterRequest = peakMegabytes(pid);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    double megabytes = 100;
    int knockouts = 5000;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--megabytes") megabytes = std::atof(argv[i + 1]);
        else if (flag == "--knockouts") knockouts = std::atoi(argv[i + 1]);
    }
    fs::path dir = fs::temp_directory_path() / ("golmundo-import-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto bytes = static_cast<std::size_t>(megabytes * 1e6);
    const std::vector<std::string> moved = {"--today", "2030-06-01", "--now", "2030-06-01T12:00:00Z"};

    struct Document {
        const char* name;
        const char* file;
        std::vector<std::string> moved;  // the clock's flags for the moved rows
        void (*write)(const fs::path&, std::size_t);
    };
    const std::vector<std::string> movedReal = {"--today", "2026-06-20", "--now", "2026-06-20T20:00:00Z"};
    const Document documents[] = {
        {"48 teams, 26-man squads", "league.json", moved, [](const fs::path& f, std::size_t b) { writeLeague(f, b, false); }},
        {"groups of 4 new teams each", "many-teams.json", moved,
         [](const fs::path& f, std::size_t b) { writeLeague(f, b, true); }},
        {"pretty-printed World Cup", "real-shape.json", movedReal, writeRealShape},
    };
    bool within = true;
    std::printf("document                                     size MB  start s  request s  peak MB (x size) start / "
                "request  target\n");
    for (const Document& document : documents) {
        fs::path file = dir / document.file;
        document.write(file, bytes);
        double size = double(fs::file_size(file)) / 1e6;
        // As stored, on a moved clock, and on a running one asked three times (three versions).
        for (int clock : {0, 1, 2}) {
            std::vector<std::string> flags = clock == 0 ? std::vector<std::string>{} : document.moved;
            if (clock == 2) flags.push_back("--run-clock");
            Run r = serve(file, dir / "feed.log", flags, clock == 2 ? 3 : 1);
            std::string name = std::string(document.name) + (clock == 1 ? ", moved clock" : clock == 2 ? ", running, 3 asks" : "");
            bool ok = r.requestSeconds >= 0 && std::max(r.peakAfterStart, r.peakAfterRequest) <= kMostTimesSize * size;
            within = within && ok;
            std::printf("%-44s %8.1f %8.2f %10.2f %8.0f (%4.1f) / %6.0f (%4.1f)  %.0fx %s\n", name.c_str(), size,
                        r.startSeconds, r.requestSeconds, r.peakAfterStart, r.peakAfterStart / size, r.peakAfterRequest,
                        r.peakAfterRequest / size, kMostTimesSize, ok ? "ok" : "MISSED");
            std::fflush(stdout);
        }
        fs::remove(file);
    }
    fs::path cup = dir / "knockouts.json";
    writeKnockOuts(cup, knockouts);
    Run r = serve(cup, dir / "feed.log", {"--now", "2030-06-01T12:00:00Z", "--run-clock"});
    std::printf("%d knock-out matches: start %.2f s, a fixtures request on a running clock %.3f s\n", knockouts,
                r.startSeconds, r.requestSeconds);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return within ? 0 : 2;
}
