#include "tools/feed/Server.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "tools/feed/Bracket.h"
#include "tools/feed/Caching.h"
#include "tools/feed/Hostile.h"
#include "tools/feed/Importer.h"
#include "tools/feed/Rasterise.h"
#include "tools/feed/Statics.h"
#include "tools/feed/Tournament.h"

namespace feed {
namespace {

// Never sent: marks a request whose connection was closed without an answer.
constexpr int kDropped = 444;
constexpr const char* kFaultHeader = "X-Feed-Fault";

struct FaultEntry {
    FaultMode mode;
    std::string_view name;
};
constexpr FaultEntry kFaults[] = {
    {FaultMode::Http404, "http-404"},      {FaultMode::Http500, "http-500"},
    {FaultMode::NullBody, "null-body"},    {FaultMode::InvalidJson, "invalid-json"},
    {FaultMode::Truncated, "truncated"},   {FaultMode::Slow, "slow"},
    {FaultMode::Drop, "drop"},
    {FaultMode::Trickle, "trickle"},       {FaultMode::HugePicture, "huge-picture"},
    {FaultMode::LongName, "long-name"},    {FaultMode::Once, "once"},
};

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// httplib gives a handler no hold on its socket: find it by its two ports. Shutting it
// (rather than closing it) leaves the descriptor itself to httplib.
int socketOf(const httplib::Request& request) {
    rlimit limit{};
    int highest = 1024;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        highest = int(std::min<rlim_t>(limit.rlim_cur, 65536));
    for (int fd = 0; fd < highest; ++fd) {
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        if (portOf(local) == request.local_port && portOf(peer) == request.remote_port) return fd;
    }
    return -1;
}

#ifndef GOLMUNDO_FEED_SAMPLE_DIR
#define GOLMUNDO_FEED_SAMPLE_DIR ""
#endif
#ifndef GOLMUNDO_FEED_SAMPLE_BRACKET
#define GOLMUNDO_FEED_SAMPLE_BRACKET ""
#endif
#ifndef GOLMUNDO_FEED_EDGE_DIR
#define GOLMUNDO_FEED_EDGE_DIR ""
#endif
#ifndef GOLMUNDO_FEED_EDGE_BRACKET
#define GOLMUNDO_FEED_EDGE_BRACKET ""
#endif

bool sameMoment(const std::optional<Moment>& a, const std::optional<Moment>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->shiftDays == b->shiftDays && a->now == b->now);
}

// Statuses of a match being played, for the fixtures' shorter freshness.
bool anyLive(const Json& fixturesDocument) {
    auto list = fixturesDocument.find("fixtures");
    if (list == fixturesDocument.end() || !list->is_array()) return false;
    for (const auto& fixture : *list) {
        if (!fixture.is_object()) continue;
        std::string status = stringOr(fixture, "status");
        if (status == "LIVE" || status == "IN_PLAY" || status == "PAUSED" || status == "EXTRATIME" ||
            status == "PENALTIES")
            return true;
    }
    return false;
}

// One version of a resource as it is served: the body and its headers.
struct Served {
    std::string body;
    Validators validators;
    int maxAge = kSlowMaxAgeSeconds;
};

// The last version made of a resource, for the tournament copy and the moment it was made at;
// a clock that moves by the second makes each document at most once a second.
struct ServedCache {
    std::mutex mutex;
    std::shared_ptr<const Tournament> source;
    std::optional<Moment> at;
    std::shared_ptr<const Served> served;
    VersionClock versions;
};

bool samePlace(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

}  // namespace

std::optional<Fault> parseFault(std::string_view text) {
    Fault fault;
    auto colon = text.find(':');
    auto mode = text.substr(0, colon);
    bool known = false;
    for (const auto& entry : kFaults)
        if (entry.name == mode) {
            fault.mode = entry.mode;
            known = true;
        }
    if (!known) return std::nullopt;
    if (colon == std::string_view::npos) return fault;
    auto target = text.substr(colon + 1);
    if (target == "fixtures") fault.resource = Resource::Fixtures;
    else if (target == "squads") fault.resource = Resource::Squads;
    else if (target == "image") fault.resource = Resource::Image;
    else if (target != "all") return std::nullopt;
    return fault;
}

std::string_view faultName(FaultMode mode) {
    for (const auto& entry : kFaults)
        if (entry.mode == mode) return entry.name;
    return "none";
}

std::filesystem::path sampleDir() { return GOLMUNDO_FEED_SAMPLE_DIR; }
std::filesystem::path edgeDir() { return GOLMUNDO_FEED_EDGE_DIR; }

std::filesystem::path builtBracketFor(const std::filesystem::path& dataDir) {
    if (samePlace(dataDir, sampleDir())) return GOLMUNDO_FEED_SAMPLE_BRACKET;
    if (samePlace(dataDir, edgeDir())) return GOLMUNDO_FEED_EDGE_BRACKET;
    return {};
}

struct Server::Impl {
    Options options;
    // Swapped whole by a refresh of imported data; a request keeps the copy it started with.
    std::shared_ptr<const Tournament> tournament;
    mutable std::mutex tournamentMutex;
    BracketSet brackets;
    bool imported = false;
    mutable std::mutex pictureMutex;
    mutable std::map<std::string, std::string> pictures;  // SVG -> PNG of imported data
    std::thread refresher;
    std::optional<Day> today;
    std::optional<Instant> givenNow;
    std::chrono::system_clock::time_point startedAt;
    httplib::Server http;
    std::thread thread;
    int port = 0;
    mutable std::mutex logMutex;
    std::mutex waitMutex;
    std::condition_variable waitChanged;
    bool stopping = false;
    std::atomic<bool> listenEnded{false};
    std::atomic<int> answered[3] = {0, 0, 0};  // by resource, for the once fault
    mutable ServedCache cache[3];  // by resource
    std::optional<StaticFolder> web;

    Instant now() const {
        auto real = std::chrono::system_clock::now();
        if (!givenNow) return std::chrono::floor<std::chrono::seconds>(real);
        if (!options.runClock) return *givenNow;
        return *givenNow + std::chrono::floor<std::chrono::seconds>(real - startedAt);
    }

    // Without --today and --now the documents are served as stored.
    std::optional<Moment> moment() const {
        if (!today && !givenNow) return std::nullopt;
        Instant current = now();
        int shift = today ? int((dayOf(current) - *today).count()) : 0;
        return Moment{shift, current};
    }

    // The tournament (the sample, a data folder or imported open data), its bracket pictures and the
    // folder of static files, as the options name them.
    StartResult load(const Options& options) {
        std::filesystem::path dataDir = options.dataDir.empty() ? sampleDir() : options.dataDir;
        std::string error;
        if (!options.importSource.empty()) {
            auto data = readOpenData(options.importSource, error);
            auto read = data ? importOpenData(*data, ImportSettings{options.utcOffsetMinutes}, error)
                             : std::nullopt;
            if (!read) return {0, error, true};
            tournament = std::make_shared<const Tournament>(std::move(*read));
            imported = true;
        } else {
            auto loaded = loadTournament(dataDir, error);
            if (!loaded) return {0, error};
            tournament = std::make_shared<const Tournament>(std::move(*loaded));
        }

        std::filesystem::path bracket = options.bracket;
        if (imported) {
            // Drawn from the imported matches at each request.
        } else if (bracket.empty()) {
            if (std::filesystem::exists(dataDir / kImageFile))
                bracket = dataDir / kImageFile;
            else
                bracket = builtBracketFor(dataDir);
        }
        if (!imported) {
            if (bracket.empty())
                return {0, "no bracket picture for " + dataDir.string() + ": put " + kImageFile +
                               " there or name one with --bracket"};
            auto pictures = loadBrackets(bracket, error);
            if (!pictures) return {0, error};
            brackets = std::move(*pictures);
        }

        if (!options.webDir.empty()) {
            web = StaticFolder::open(options.webDir, error);
            if (!web) return {0, error};
        }
        return {};
    }

    // The feed's paths, the static files behind them and the log line of every answer.
    void route() {
        Impl* self = this;
        // One request per connection keeps stop() from waiting on idle keep-alive sockets.
        http.set_keep_alive_max_count(1);
        // httplib's default adds SO_REUSEPORT, which lets a second server share the port
        // and take half of the requests; a port in use has to fail instead.
        http.set_socket_options([](int sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        http.set_read_timeout(5, 0);
        const std::pair<const char*, Resource> routes[] = {{kFixturesPath, Resource::Fixtures},
                                                           {kSquadsPath, Resource::Squads},
                                                           {kImagePath, Resource::Image}};
        for (const auto& [path, resource] : routes) {
            Resource r = resource;
            http.Get(path, [self, r](const httplib::Request& request, httplib::Response& response) {
                self->handle(r, request, response);
            });
        }
        // After the feed's own paths, so a file of the folder cannot stand in for one of them.
        if (web)
            http.Get(".*", [self](const httplib::Request& request, httplib::Response& response) {
                self->serveFile(request, response);
            });
        // Logged before the answer goes out (httplib's own logger runs after it), so whoever
        // has the answer also finds its line.
        http.set_post_routing_handler([self](const httplib::Request& request, httplib::Response& response) {
            if (response.status == kDropped) return;
            std::string line = request.method + " " + request.target + " -> " +
                               std::to_string(response.status) + " (" +
                               std::to_string(response.body.size()) + " bytes)";
            if (response.has_header(kFaultHeader))
                line += " [fault " + response.get_header_value(kFaultHeader) + "]";
            self->log(line);
        });
    }

    void log(const std::string& line) const {
        std::lock_guard lock(logMutex);
        if (options.log) {
            options.log(line);
        } else {
            std::cout << line << std::endl;
        }
    }

    FaultMode faultFor(Resource resource) const {
        FaultMode mode = FaultMode::None;
        for (const auto& fault : options.faults)
            if (!fault.resource || *fault.resource == resource) mode = fault.mode;
        return mode;
    }

    std::shared_ptr<const Tournament> current() const {
        std::lock_guard lock(tournamentMutex);
        return tournament;
    }

    std::string importedPicture(const Tournament& t, const std::optional<Moment>& at) const {
        std::string svg = openBracketSvg(at ? fixturesAt(t, *at) : t.fixtures, t.competition);
        std::lock_guard lock(pictureMutex);
        if (auto it = pictures.find(svg); it != pictures.end()) return it->second;
        std::string png, error;
        if (!rasteriseSvg(svg, png, error)) {
            log(error);
            return {};
        }
        return pictures.emplace(svg, png).first->second;
    }

    void refreshLoop() {
        ImportSettings settings{options.utcOffsetMinutes};
        while (true) {
            {
                std::unique_lock lock(waitMutex);
                if (waitChanged.wait_for(lock, options.refresh, [this] { return stopping; })) return;
            }
            std::string error;
            auto data = readOpenData(options.importSource, error);
            auto fresh = data ? importOpenData(*data, settings, error) : std::nullopt;
            if (!fresh) {
                log("refresh failed, still serving the last good copy: " + error);
                continue;
            }
            std::lock_guard lock(tournamentMutex);
            tournament = std::make_shared<const Tournament>(std::move(*fresh));
        }
    }

    // The body of a resource at a moment, and whether a match is being played in it.
    std::string make(Resource resource, const Tournament& tournament, const std::optional<Moment>& at,
                     bool& live) const {
        live = false;
        if (imported && resource == Resource::Image) return importedPicture(tournament, at);
        auto dump = [](const Json& doc) {
            return doc.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
        };
        switch (resource) {
            case Resource::Fixtures: {
                if (!at) {
                    live = anyLive(tournament.fixtures);
                    return tournament.fixturesText;
                }
                Json doc = fixturesAt(tournament, *at);
                live = anyLive(doc);
                return dump(doc);
            }
            case Resource::Squads:
                return at ? dump(squadsAt(tournament, *at)) : tournament.squadsText;
            case Resource::Image:
                return brackets.at(at ? std::optional(storedInstant(*at)) : std::nullopt);
        }
        return {};
    }

    std::shared_ptr<const Served> served(Resource resource) const {
        auto at = moment();
        auto held = current();
        ServedCache& slot = cache[int(resource)];
        // Held while making, so a crowd asking at once costs one making, not one each.
        std::lock_guard lock(slot.mutex);
        if (slot.served && slot.source == held && sameMoment(slot.at, at)) return slot.served;
        auto fresh = std::make_shared<Served>();
        bool live = false;
        fresh->body = make(resource, *held, at, live);
        auto realNow = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        fresh->validators = slot.versions.observe(entityTag(fresh->body), realNow);
        fresh->maxAge = resource != Resource::Fixtures ? kSlowMaxAgeSeconds
                      : live                           ? kLiveMaxAgeSeconds
                                                       : kFixturesMaxAgeSeconds;
        slot.source = held;
        slot.at = at;
        slot.served = fresh;
        return fresh;
    }

    std::string body(Resource resource) const { return served(resource)->body; }

    // The validators and freshness, and a 304 when the client's copy is still this one.
    void answer(const httplib::Request& request, httplib::Response& response, const std::string& body,
                const Validators& validators, const std::string& cacheControl, const char* type) const {
        response.set_header("ETag", validators.etag);
        response.set_header("Last-Modified", httpDate(validators.lastModified));
        response.set_header("Cache-Control", cacheControl);
        if (notModified(validators, request.get_header_value("If-None-Match"),
                        request.get_header_value("If-Modified-Since"))) {
            response.status = 304;
            return;
        }
        response.set_content(body, type);
    }

    void serveFile(const httplib::Request& request, httplib::Response& response) const {
        StaticReply reply = web->get(request.path);
        switch (reply.outcome) {
            case StaticReply::Outcome::Refused:
                response.status = 403;
                response.set_content("Forbidden", "text/plain");
                return;
            case StaticReply::Outcome::NotFound:
                response.status = 404;
                response.set_content("Not Found", "text/plain");
                return;
            case StaticReply::Outcome::Served:
                // Revalidated on every use, so a new build of the page is seen at once.
                answer(request, response, reply.body, reply.validators, "no-cache", reply.type.c_str());
                return;
        }
    }

    // The real body, one byte every kTrickleMs and then, never ending, spaces; until stop().
    // Sent as an untyped stream, which httplib does not compress and so does not hold back.
    void trickle(Resource resource, httplib::Response& response) {
        auto full = std::make_shared<std::string>(body(resource));
        response.set_chunked_content_provider("application/octet-stream", [this, full](std::size_t offset, httplib::DataSink& sink) {
            std::unique_lock lock(waitMutex);
            if (waitChanged.wait_for(lock, std::chrono::milliseconds(kTrickleMs), [this] { return stopping; }))
                return false;
            lock.unlock();
            const char c = offset < full->size() ? (*full)[offset] : ' ';
            return sink.write(&c, 1);
        });
    }

    void handle(Resource resource, const httplib::Request& request, httplib::Response& response) {
        const char* type = resource == Resource::Image ? "image/png" : "application/json; charset=utf-8";
        FaultMode fault = faultFor(resource);
        if (fault != FaultMode::None) response.set_header(kFaultHeader, std::string(faultName(fault)));
        switch (fault) {
            case FaultMode::Http404:
                response.status = 404;
                response.set_content("Not Found", "text/plain");
                return;
            case FaultMode::Http500:
                response.status = 500;
                response.set_content("Internal Server Error", "text/plain");
                return;
            case FaultMode::NullBody:
                response.set_content("null", type);
                return;
            case FaultMode::InvalidJson:
                response.set_content("<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1></body></html>",
                                     "text/html");
                return;
            case FaultMode::Truncated: {
                std::string full = body(resource);
                response.set_content(full.substr(0, full.size() / 2), type);
                return;
            }
            case FaultMode::Slow: {
                std::unique_lock lock(waitMutex);
                if (waitChanged.wait_for(lock, std::chrono::milliseconds(options.slowMs),
                                         [this] { return stopping; })) {
                    response.status = 503;
                    return;
                }
                break;
            }
            case FaultMode::Once:
                if (answered[int(resource)]++ == 0) break;
                [[fallthrough]];
            case FaultMode::Drop: {
                response.status = kDropped;
                int sock = socketOf(request);
                log(request.method + " " + request.target + " -> " +
                    (sock >= 0 ? "dropped" : "not dropped (socket not found)") + " [fault drop]");
                if (sock >= 0) ::shutdown(sock, SHUT_RDWR);
                return;
            }
            case FaultMode::Trickle:
                trickle(resource, response);
                return;
            case FaultMode::HugePicture:
                if (resource == Resource::Image) {
                    response.set_content(hugePicture(), type);
                    return;
                }
                break;
            case FaultMode::LongName:
                if (resource == Resource::Fixtures) {
                    response.set_content(withLongName(body(resource)), type);
                    return;
                }
                break;
            case FaultMode::None:
                break;
        }
        auto version = served(resource);
        answer(request, response, version->body, version->validators,
               "max-age=" + std::to_string(version->maxAge), type);
    }
};

Server::Server() = default;

Server::~Server() { stop(); }

StartResult Server::start(const Options& options) {
    if (running()) return {0, "the server is already running"};
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    if (options.today) {
        impl->today = parseDay(*options.today);
        if (!impl->today) return {0, "--today wants a day as YYYY-MM-DD, not \"" + *options.today + "\""};
    }
    if (options.now) {
        impl->givenNow = parseInstant(*options.now);
        if (!impl->givenNow)
            return {0, "--now wants a UTC instant as YYYY-MM-DDTHH:MM:SSZ, not \"" + *options.now + "\""};
    }
    if (options.port < 0 || options.port > 65535) return {0, "--port wants 0 to 65535"};
    if (options.slowMs < 0) return {0, "--slow-ms wants a number of milliseconds"};

    if (StartResult failed = impl->load(options); !failed.ok()) return failed;
    if (options.host.empty()) return {0, "--host wants an address"};

    impl->route();
    Impl* self = impl.get();
    auto& http = impl->http;
    const std::string& host = options.host;
    if (options.port == 0) {
        impl->port = http.bind_to_any_port(host.c_str());
        if (impl->port <= 0) return {0, "cannot bind an ephemeral port on " + host};
    } else {
        if (!http.bind_to_port(host.c_str(), options.port))
            return {0, "cannot bind " + host + ":" + std::to_string(options.port)};
        impl->port = options.port;
    }
    impl->startedAt = std::chrono::system_clock::now();
    impl->thread = std::thread([self] {
        self->http.listen_after_bind();
        self->listenEnded = true;
    });
    // stop() only reaches a server that has entered its accept loop.
    while (!http.is_running() && !impl->listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (impl->listenEnded) {
        impl->thread.join();
        return {0, "the server on " + host + ":" + std::to_string(impl->port) + " did not start"};
    }
    if (impl->imported && isAddress(options.importSource))
        impl->refresher = std::thread([self] { self->refreshLoop(); });
    impl_ = std::move(impl);
    return {impl_->port, {}};
}

void Server::stop() {
    if (!impl_) return;
    {
        std::lock_guard lock(impl_->waitMutex);
        impl_->stopping = true;
    }
    impl_->waitChanged.notify_all();
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    if (impl_->refresher.joinable()) impl_->refresher.join();
    impl_.reset();
}

bool Server::running() const { return impl_ && impl_->http.is_running(); }

int Server::port() const { return impl_ ? impl_->port : 0; }

}  // namespace feed
