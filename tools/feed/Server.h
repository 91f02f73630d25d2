#pragma once
// The demo feed server: serves a tournament folder on 127.0.0.1 (or another address),
// optionally moved to today's date with statuses that follow the clock, and with faults on
// demand; every document with its validators and freshness, so any HTTP cache can stand in
// front of it.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace feed {

inline constexpr const char* kFixturesPath = "/Apps/Plazoleta/fixtures_plazoleta.json";
inline constexpr const char* kSquadsPath = "/Apps/Torneral/squads_copaamerica.json";
inline constexpr const char* kImagePath = "/Apps/Plazoleta/img_copaamerica.png";

inline constexpr int kDefaultPort = 8765;
inline constexpr int kDefaultSlowMs = 40000;

// Competitions: the other competitions' pictures of the folder (CompetitionBrackets.h), together.
enum class Resource { Fixtures, Squads, Image, Competitions };
inline constexpr int kResources = 4;

enum class FaultMode {
    None, Http404, Http500, NullBody, InvalidJson, Truncated, Slow, Drop,
    // Hostile ones: a body that never ends, a picture too big to decode, a name too long to
    // lay out, a resource that answers once and then drops every later request.
    Trickle, HugePicture, LongName, Once,
};

struct Fault {
    FaultMode mode = FaultMode::None;
    std::optional<Resource> resource;  // none: every resource
};

// "MODE" or "MODE:RESOURCE", e.g. "slow:image".
std::optional<Fault> parseFault(std::string_view text);
std::string_view faultName(FaultMode mode);

inline constexpr const char* kDefaultHost = "127.0.0.1";

struct Options {
    int port = kDefaultPort;  // 0: an ephemeral port
    std::string host = kDefaultHost;  // the address to listen on
    // A folder served beside the feed (the browser build), from the same origin; empty: none.
    std::filesystem::path webDir;
    std::filesystem::path dataDir;  // empty: the sample tournament
    std::filesystem::path bracket;  // PNG file or manifest folder; empty: found for the data
    // The tournament day (YYYY-MM-DD) that is to fall on today's date.
    std::optional<std::string> today;
    // The current instant (YYYY-MM-DDTHH:MM:SSZ) on the moved calendar; default: the real clock.
    std::optional<std::string> now;
    bool runClock = false;  // with `now`: the clock runs on from it instead of standing still
    std::vector<Fault> faults;  // the last one naming a resource wins for it
    int slowMs = kDefaultSlowMs;
    // From a connection's start to the end of its request's head; a slower client is cut off.
    int headDeadlineMs = 5000;
    // Open tournament data served instead of a folder: a football.json file, a folder holding
    // one, or an http(s) address, which is read again every `refresh`.
    std::string importSource;
    int utcOffsetMinutes = -4 * 60;  // kick-offs without an offset nor a stadium zone
    std::chrono::milliseconds refresh{60000};
    // The whole of one read of an address (start and refreshes alike).
    std::chrono::milliseconds importDeadline{30000};
    // Set by another thread (a signal's): a start still reading its source gives up at once.
    const std::atomic<bool>* cancel = nullptr;
    // Receives one line per request; empty: lines go to stdout.
    std::function<void(const std::string&)> log;
};

struct StartResult {
    int port = 0;
    std::string error;
    bool refused = false;  // the data itself is bad (the command line's exit code 2)
    bool ok() const { return error.empty(); }
};

class Server {
public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Loads the tournament and listens; returns the bound port.
    StartResult start(const Options& options);
    // Closes the port and ends waiting requests; safe to call twice.
    void stop();
    bool running() const;
    int port() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Tournament folders of the repository and their built pictures.
std::filesystem::path sampleDir();
std::filesystem::path edgeDir();
std::filesystem::path builtBracketFor(const std::filesystem::path& dataDir);

}  // namespace feed
