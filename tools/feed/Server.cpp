/*
 * Answers HTTP requests for a tournament's fixtures, squads and pictures, with an optional folder
 * of static files behind them. Server::start checks the options, loads the data, binds the port
 * and starts the HTTP server, plus a refresher thread when the data came from an address. A
 * request then passes through route, handle, served and answer; served has make build a document
 * when the tournament copy or the moment has changed, and otherwise hands out the one in its cache
 * slot. Refreshes, slow answers and trickled answers wait on one condition variable, which stop
 * signals before it shuts the threads down.
 */
#include "tools/feed/Server.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include "tools/feed/Bracket.h"
#include "tools/feed/Caching.h"
#include "tools/feed/CompetitionBrackets.h"
#include "tools/feed/FixturesText.h"
#include "tools/feed/Hostile.h"
#include "tools/feed/Http.h"
#include "tools/feed/Importer.h"
#include "tools/feed/Rasterise.h"
#include "tools/feed/Statics.h"
#include "tools/feed/Tournament.h"

namespace feed {
namespace {

// Marks an answer that a fault applies to: handle sets it, and route reads it back from the
// response for the log line.
constexpr const char* kFaultHeader = "X-Feed-Fault";

struct FaultEntry {
    FaultMode mode;
    std::string_view name;
};
// Read in both directions, by parseFault and faultName. None has no entry, so "none" is not
// accepted as a fault to ask for, and faultName falls back to that word by itself.
constexpr FaultEntry kFaults[] = {
    {FaultMode::Http404, "http-404"},      {FaultMode::Http500, "http-500"},
    {FaultMode::NullBody, "null-body"},    {FaultMode::InvalidJson, "invalid-json"},
    {FaultMode::Truncated, "truncated"},   {FaultMode::Slow, "slow"},
    {FaultMode::Drop, "drop"},
    {FaultMode::Trickle, "trickle"},       {FaultMode::HugePicture, "huge-picture"},
    {FaultMode::LongName, "long-name"},    {FaultMode::Once, "once"},
};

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

// Part of the cache test in served: two absent moments are equal, an absent and a present one
// differ, and two present ones must agree in both day shift and instant.
bool sameMoment(const std::optional<Moment>& a, const std::optional<Moment>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->shiftDays == b->shiftDays && a->now == b->now);
}

// One version of a resource as it is served: the body and its headers.
struct Served {
    // Shared, so an answer still being sent keeps its bytes after the cache slot has moved on to a
    // newer version.
    std::shared_ptr<const std::string> body;
    Validators validators;
    // The competition pictures keep this default; served(resource) sets its own value for the
    // other resources.
    int maxAge = kSlowMaxAgeSeconds;
};

// The last version made of a resource, for the tournament copy and the moment it was made at;
// a clock that moves by the second makes each document at most once a second.
struct ServedCache {
    // Guards the fields below, and is held for the whole making of a new version.
    std::mutex mutex;
    // Compared by pointer, not by content. Holding the pointer also keeps that copy alive, so a
    // later import cannot turn up at the same address and pass for it.
    std::shared_ptr<const Tournament> source;
    std::optional<Moment> at;
    std::shared_ptr<const Served> served;
    // Stays in the slot while versions come and go, and is shown each new version's tag with the
    // time it was made.
    VersionClock versions;
};

// Compares the places on disk, so a relative path or a symlink to the same folder matches. With
// the error code overload a path that cannot be examined gives false instead of throwing.
bool samePlace(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

}  // namespace

// Splits at the first colon. "slow:image" limits the fault to the picture, while "slow" and
// "slow:all" leave the resource unset, which faultFor takes as every resource. An unknown mode or
// target, including the empty one in "slow:", gives nullopt.
std::optional<Fault> parseFault(std::string_view text) {
    Fault fault;
    auto colon = text.find(':');
    // Without a colon the position is npos, and substr then takes the whole text as the mode.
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
    else if (target == "competitions") fault.resource = Resource::Competitions;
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

// An empty result means the folder is neither of the two known ones; load then reports that it has
// no bracket picture.
std::filesystem::path builtBracketFor(const std::filesystem::path& dataDir) {
    if (samePlace(dataDir, sampleDir())) return GOLMUNDO_FEED_SAMPLE_BRACKET;
    if (samePlace(dataDir, edgeDir())) return GOLMUNDO_FEED_EDGE_BRACKET;
    return {};
}

// Owned by Server through impl_. The HTTP handler and the refresher thread hold a plain pointer to
// it, so both must have ended before it is destroyed, which is the order stop keeps.
struct Server::Impl {
    Options options;
    // Swapped whole by a refresh of imported data; a request keeps the copy it started with.
    std::shared_ptr<const Tournament> tournament;
    // Guards the pointer only: the tournament behind it is const and is read without a lock. load
    // writes the pointer unlocked because no other thread uses this object yet.
    mutable std::mutex tournamentMutex;
    BracketSet brackets;
    bool imported = false;
    // Guards the picture map, and stays locked while a picture is drawn.
    mutable std::mutex pictureMutex;
    mutable std::map<std::string, std::string> pictures;  // SVG -> PNG of imported data
    std::thread refresher;
    // Atomic because a read in progress looks at it through the pointer in its ReadLimits, without
    // holding waitMutex.
    std::atomic<bool> cancelled{false};  // ends a refresh's read at stop
    std::optional<Day> today;
    std::optional<Instant> givenNow;
    // Set just before the HTTP server starts; a running clock counts its elapsed time from here.
    std::chrono::system_clock::time_point startedAt;
    HttpServer http;
    int port = 0;
    mutable std::mutex logMutex;
    std::mutex waitMutex;
    std::condition_variable waitChanged;
    // Guarded by waitMutex, and the predicate of each wait on waitChanged.
    bool stopping = false;
    std::atomic<int> answered[kResources] = {};  // by resource, for the once fault
    // The Competitions slot stays unused, since those pictures come from the map below.
    mutable ServedCache cache[kResources];  // by resource
    // The other competitions' pictures by path: as built, one version each.
    std::map<std::string, std::shared_ptr<const Served>> competitionPictures;
    std::optional<StaticFolder> web;

    // Gives the real time, the fixed --now instant, or that instant plus the time since the start.
    // With 18:00:00 given and a running clock, a request 90.7 seconds after the start sees
    // 18:01:30. Whole seconds keep the moment equal for requests within one second, which the
    // cache relies on.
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
        // The number of days the stored calendar moves: with --today 20 June and a current day of
        // 1 July the shift is 11. With only --now it is 0, so the dates stay and just the clock
        // differs.
        int shift = today ? int((dayOf(current) - *today).count()) : 0;
        return Moment{shift, current};
    }

    // The tournament (the sample, a data folder or imported open data), its bracket pictures and the
    // folder of static files, as the options name them.
    StartResult load(const Options& options) {
        std::filesystem::path dataDir = options.dataDir.empty() ? sampleDir() : options.dataDir;
        std::string error;
        if (!options.importSource.empty()) {
            // The first read watches the caller's cancel flag, as stop cannot reach this object
            // before start has finished. Refreshes watch the member flag instead.
            auto data = readOpenData(options.importSource, error, readLimits(options.cancel));
            // An unsuccessful read skips the import, so one test below covers both failures, with
            // the reason in error.
            auto read = data ? importOpenData(std::move(*data), importSettings(), error) : std::nullopt;
            // The third value marks the data as refused, which the failures of a folder or a
            // picture below do not.
            if (!read) return {0, error, true};
            tournament = std::make_shared<const Tournament>(std::move(*read));
            imported = true;
            // What the import held in passing goes back now, before requests take memory of their own.
            malloc_trim(0);
        } else {
            auto loaded = loadTournament(dataDir, error);
            if (!loaded) return {0, error};
            tournament = std::make_shared<const Tournament>(std::move(*loaded));
        }

        std::filesystem::path bracket = options.bracket;
        if (imported) {
            // Drawn from the imported matches at each request.
        } else if (bracket.empty()) {
            // A picture lying in the data folder comes before the built one, and a path given in
            // the options comes before both.
            if (std::filesystem::exists(dataDir / kImageFile))
                bracket = dataDir / kImageFile;
            else
                bracket = builtBracketFor(dataDir);
        }
        if (!imported) {
            if (bracket.empty())
                return {0, "no bracket picture for " + dataDir.string() + ": put " + kImageFile +
                               " there or name one with --bracket"};
            // This local hides the member of the same name, which holds the drawings of imported
            // data and is not touched here.
            auto pictures = loadBrackets(bracket, error);
            if (!pictures) return {0, error};
            brackets = std::move(*pictures);
            serveCompetitionPictures();
        }

        if (!options.webDir.empty()) {
            // Opened during loading, so a bad folder fails the start before a port is bound.
            web = StaticFolder::open(options.webDir, error);
            if (!web) return {0, error};
        }
        return {};
    }

    // Each with the validators of the one version it has and the pictures' freshness.
    void serveCompetitionPictures() {
        // Taken once, so all the pictures carry the same time. It is the real clock, whatever
        // --now says.
        auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        for (const auto& [file, png] : brackets.competitions) {
            auto served = std::make_shared<Served>();
            served->body = std::make_shared<const std::string>(png);
            // A clock of its own for each picture is enough, because these bytes do not change
            // while the server runs.
            served->validators = VersionClock().observe(entityTag(png), now);
            // Keyed by the full request path, which route and served look up unchanged.
            competitionPictures[kPicturesFolder + file] = std::move(served);
        }
    }

    void log(const std::string& line) const {
        // Requests and the refresher log from different threads; the lock keeps their lines whole
        // and lets options.log run for one line at a time.
        std::lock_guard lock(logMutex);
        if (options.log) {
            options.log(line);
        } else {
            std::cout << line << std::endl;
        }
    }

    // Goes through the whole list without stopping, so the last match wins. With "slow" then
    // "drop:image" the picture is dropped and the rest is slow; in the opposite order everything
    // is slow.
    FaultMode faultFor(Resource resource) const {
        FaultMode mode = FaultMode::None;
        for (const auto& fault : options.faults)
            if (!fault.resource || *fault.resource == resource) mode = fault.mode;
        return mode;
    }

    // Copies the pointer under the lock. The caller's copy keeps its tournament alive through a
    // refresh, so a document is made from one consistent state.
    std::shared_ptr<const Tournament> current() const {
        std::lock_guard lock(tournamentMutex);
        return tournament;
    }

    // The SVG text is the key, so different moments that draw the same bracket share one PNG and
    // the converter runs once for them. A failed conversion is logged and not stored in the map.
    std::string importedPicture(const Tournament& t, const std::optional<Moment>& at) const {
        std::string svg = openBracketSvg(knockOutFixtures(t, at), t.competition);
        std::lock_guard lock(pictureMutex);
        if (auto it = pictures.find(svg); it != pictures.end()) return it->second;
        std::string png, error;
        if (!rasteriseSvg(svg, png, error)) {
            log(error);
            return {};
        }
        return pictures.emplace(svg, png).first->second;
    }

    // Kept as compact records, written out when asked for: a big import's JSON tree would take
    // many times its text.
    ImportSettings importSettings() const {
        ImportSettings settings;
        settings.utcOffsetMinutes = options.utcOffsetMinutes;
        settings.compact = true;
        return settings;
    }

    // The deadline is the same for the first read and the refreshes; the flag that can end the
    // read early is the caller's choice.
    ReadLimits readLimits(const std::atomic<bool>* cancel) const {
        ReadLimits limits;
        limits.deadline = options.importDeadline;
        limits.cancel = cancel;
        return limits;
    }

    // Waits before reading, since load has just read the source. A failed refresh leaves the
    // tournament pointer alone and tries again after the next interval.
    void refreshLoop() {
        ImportSettings settings = importSettings();
        while (true) {
            {
                std::unique_lock lock(waitMutex);
                // Both the timer and the way out: it returns false when the interval has passed,
                // and true as soon as stopping is set.
                if (waitChanged.wait_for(lock, options.refresh, [this] { return stopping; })) return;
            }
            std::string error;
            auto data = readOpenData(options.importSource, error, readLimits(&cancelled));
            auto fresh = data ? importOpenData(std::move(*data), settings, error) : std::nullopt;
            // Tested before the result, so a read cut short by stop is not logged as a failed
            // refresh.
            if (cancelled) return;
            if (!fresh) {
                log("refresh failed, still serving the last good copy: " + error);
                continue;
            }
            {
                // The slow read and import are already done, so requests in current() wait only
                // for this step. The new pointer differs from each slot's source, which makes
                // served build new versions.
                std::lock_guard lock(tournamentMutex);
                tournament = std::make_shared<const Tournament>(std::move(*fresh));
            }
            malloc_trim(0);
        }
    }

    // The body of a resource at a moment, and whether a match is being played in it.
    std::string make(Resource resource, const Tournament& tournament, const std::optional<Moment>& at,
                     bool& live) const {
        live = false;
        // Imported data has no picture files loaded, so its bracket is drawn from the matches
        // before the switch is reached.
        if (imported && resource == Resource::Image) return importedPicture(tournament, at);
        switch (resource) {
            case Resource::Fixtures: {
                // The stored text can go out as it is only when no moment applies. Whether a match
                // is live then has to come from the fixtures; writeFixtures reports it along with
                // the text.
                if (!at && !tournament.fixturesText.empty()) {
                    live = anyLive(tournament.fixtures);
                    return tournament.fixturesText;
                }
                FixturesText text = writeFixtures(tournament, at);
                live = text.live;
                return std::move(text.body);
            }
            case Resource::Squads:
                // A moment needs a moved document; otherwise the stored text is used, and the
                // parsed squads are written out only when there is no such text.
                if (at) return dumpDocument(squadsAt(tournament, *at));
                return tournament.squadsText.empty() ? dumpDocument(tournament.squads) : tournament.squadsText;
            case Resource::Image:
                return brackets.at(at ? std::optional(storedInstant(*at)) : std::nullopt);
            case Resource::Competitions:
                break;  // made once at the start (serveCompetitionPictures)
        }
        return {};
    }

    std::shared_ptr<const Served> served(Resource resource) const {
        // The moment and the tournament are fixed once here, then used for the test, the making
        // and the slot's key, so a refresh in between cannot mix two states.
        auto at = moment();
        auto held = current();
        ServedCache& slot = cache[int(resource)];
        // Held while making, so a crowd asking at once costs one making, not one each.
        std::lock_guard lock(slot.mutex);
        // Reuse needs the same tournament copy and the same moment. With a running clock the
        // moment changes each second; without --today and --now it stays absent, and one version
        // lasts until the next refresh.
        if (slot.served && slot.source == held && sameMoment(slot.at, at)) return slot.served;
        // The old version goes before the new one is made (requests still sending it keep theirs):
        // a big document is not held twice.
        slot.served = nullptr;
        auto fresh = std::make_shared<Served>();
        bool live = false;
        fresh->body = std::make_shared<const std::string>(make(resource, *held, at, live));
        // Versions are dated by the real clock, not by the moved one that the document's contents
        // follow.
        auto realNow = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        fresh->validators = slot.versions.observe(entityTag(*fresh->body), realNow);
        // Only the fixtures have a shorter freshness, and it depends on whether a match is live;
        // squads and pictures use the slow one.
        fresh->maxAge = resource != Resource::Fixtures ? kSlowMaxAgeSeconds
                      : live                           ? kLiveMaxAgeSeconds
                                                       : kFixturesMaxAgeSeconds;
        slot.source = held;
        slot.at = at;
        slot.served = fresh;
        return fresh;
    }

    // What a request asks for: a resource, or one of the other competitions' pictures by its path.
    std::shared_ptr<const Served> served(Resource resource, const std::string& path) const {
        if (resource != Resource::Competitions) return served(resource);
        // at() throws for an unknown path, so route checks the map before choosing this resource.
        // The map is filled in load and only read afterwards, hence no lock.
        return competitionPictures.at(path);
    }

    // Returns a copy, which the fault modes can cut or alter without touching the cached version.
    std::string body(Resource resource, const std::string& path) const { return *served(resource, path)->body; }

    // The validators and freshness, and a 304 when the client's copy is still this one.
    void answer(const HttpRequest& request, HttpResponse& response, std::shared_ptr<const std::string> body,
                const Validators& validators, const std::string& cacheControl, const char* type) const {
        // Set before the comparison, so that a 304 carries the same validators and freshness as a
        // full answer.
        response.setHeader("ETag", validators.etag);
        response.setHeader("Last-Modified", httpDate(validators.lastModified));
        response.setHeader("Cache-Control", cacheControl);
        if (notModified(validators, request.header("if-none-match"), request.header("if-modified-since"))) {
            response.status = 304;
            return;
        }
        response.setContent(std::move(body), type);
    }

    void serveFile(const HttpRequest& request, HttpResponse& response) const {
        // Needs web to be set; route checks that before calling.
        StaticReply reply = web->get(request.path);
        switch (reply.outcome) {
            case StaticReply::Outcome::Refused:
                response.status = 403;
                response.setContent("Forbidden", "text/plain");
                return;
            case StaticReply::Outcome::NotFound:
                response.status = 404;
                response.setContent("Not Found", "text/plain");
                return;
            case StaticReply::Outcome::Served:
                // Revalidated on every use, so a new build of the page is seen at once.
                answer(request, response, std::make_shared<const std::string>(std::move(reply.body)),
                       reply.validators, "no-cache", reply.type.c_str());
                return;
        }
    }

    // The real body, one byte every kTrickleMs and then, never ending, spaces; until stop().
    void trickle(Resource resource, const std::string& path, HttpResponse& response) {
        // Body and position live on the heap because the stream function runs after this call has
        // returned. Copies of the function also share one position this way.
        auto full = std::make_shared<std::string>(body(resource, path));
        auto offset = std::make_shared<std::size_t>(0);
        response.setHeader("Content-Type", "application/octet-stream");
        response.stream = [this, full, offset](std::string& piece) {
            std::unique_lock lock(waitMutex);
            // The wait sets the pace and also notices stop: a timeout goes on to the next byte,
            // while stopping ends the stream.
            if (waitChanged.wait_for(lock, std::chrono::milliseconds(kTrickleMs), [this] { return stopping; }))
                return false;
            // A body of "[]" gives "[", then "]", then a space at each further step.
            piece.assign(1, *offset < full->size() ? (*full)[*offset] : ' ');
            ++*offset;
            return true;
        };
    }

    void handle(Resource resource, const HttpRequest& request, HttpResponse& response) {
        // Both kinds of bracket picture are PNG; the other two resources are JSON.
        const bool picture = resource == Resource::Image || resource == Resource::Competitions;
        const char* type = picture ? "image/png" : "application/json; charset=utf-8";
        FaultMode fault = faultFor(resource);
        // Set before the switch, so it is also on answers that break out and go the normal way,
        // such as a slow one after its delay.
        if (fault != FaultMode::None) response.setHeader(kFaultHeader, std::string(faultName(fault)));
        switch (fault) {
            case FaultMode::Http404:
                response.status = 404;
                response.setContent("Not Found", "text/plain");
                return;
            case FaultMode::Http500:
                response.status = 500;
                response.setContent("Internal Server Error", "text/plain");
                return;
            case FaultMode::NullBody:
                response.setContent("null", type);
                return;
            case FaultMode::InvalidJson:
                // An HTML error page with the status left alone, so a client has to notice the
                // problem from the body or its type.
                response.setContent("<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1></body></html>",
                                     "text/html");
                return;
            case FaultMode::Truncated: {
                std::string full = body(resource, request.path);
                // Keeps the first half, rounded down: 101 bytes become 50.
                response.setContent(full.substr(0, full.size() / 2), type);
                return;
            }
            case FaultMode::Slow: {
                // Waits on the condition instead of sleeping, so stop need not sit out the delay.
                // After a full wait the normal answer follows; a stop gives 503.
                std::unique_lock lock(waitMutex);
                if (waitChanged.wait_for(lock, std::chrono::milliseconds(options.slowMs),
                                         [this] { return stopping; })) {
                    response.status = 503;
                    return;
                }
                break;
            }
            case FaultMode::Once:
                // The old count decides: the first request sees 0 and is answered, the second sees
                // 1 and falls through to the drop. The increment is atomic, so of two first
                // requests at once only one gets the 0. All the competition pictures share one
                // count.
                if (answered[int(resource)]++ == 0) break;
                [[fallthrough]];
            case FaultMode::Drop:
                response.drop = true;
                return;
            case FaultMode::Trickle:
                trickle(resource, request.path, response);
                return;
            case FaultMode::HugePicture:
                // Applies to pictures only; JSON resources are answered normally, though still
                // with the fault header.
                if (picture) {
                    response.setContent(hugePicture(), type);
                    return;
                }
                break;
            case FaultMode::LongName:
                if (resource == Resource::Fixtures) {
                    response.setContent(withLongName(body(resource, request.path)), type);
                    return;
                }
                break;
            case FaultMode::None:
                break;
        }
        // Holds the version for the rest of the call, so body, validators and age belong together
        // even if the slot is replaced meanwhile.
        auto version = served(resource, request.path);
        answer(request, response, version->body, version->validators,
               "max-age=" + std::to_string(version->maxAge), type);
    }

    HttpLimits limits() const {
        HttpLimits limits;
        limits.headDeadline = std::chrono::milliseconds(options.headDeadlineMs);
        // A client retries a request whose reused connection closes unanswered, which would
        // hide a dropped answer: with faults, every connection carries one request.
        limits.keepAlive = options.faults.empty();
        return limits;
    }

    // Picks the answer in a fixed order: method, the three feed paths, the competition pictures,
    // the static folder, then 404. It runs for concurrent requests, so shared state is reached
    // through the locks and atomics of the methods it calls.
    void route(const HttpRequest& request, HttpResponse& response) {
        static const std::pair<std::string_view, Resource> routes[] = {
            {kFixturesPath, Resource::Fixtures}, {kSquadsPath, Resource::Squads}, {kImagePath, Resource::Image}};
        if (request.method != "GET" && request.method != "HEAD") {
            response.status = 405;
            response.setHeader("Allow", "GET, HEAD");
            response.setContent("Method Not Allowed", "text/plain");
        } else if (auto it = std::find_if(std::begin(routes), std::end(routes),
                                          [&](const auto& r) { return r.first == request.path; });
                   it != std::end(routes)) {
            handle(it->second, request, response);
        } else if (competitionPictures.contains(request.path)) {
            handle(Resource::Competitions, request, response);
        } else if (web) {
            // After the feed's own paths, so a file of the folder cannot stand in for one of them.
            serveFile(request, response);
        } else {
            response.status = 404;
            response.setContent("Not Found", "text/plain");
        }
        // Logged before the answer goes out, so whoever has the answer also finds its line.
        std::string fault = response.header(kFaultHeader);
        std::string line = request.method + " " + request.target + " -> ";
        if (response.drop) {
            line += "dropped";
        } else {
            line += std::to_string(response.status) + " (" + std::to_string(response.content().size()) + " bytes)";
        }
        if (!fault.empty()) line += " [fault " + fault + "]";
        log(line);
    }
};

Server::Server() = default;

Server::~Server() { stop(); }

// Builds everything in a local Impl and moves it to impl_ at the end, so a start that fails on its
// options, data or port leaves the Server without a half-made state.
StartResult Server::start(const Options& options) {
    if (running()) return {0, "the server is already running"};
    auto impl = std::make_unique<Impl>();
    // Must come before load, whose import settings and read deadline are taken from this copy.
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

    // Loading comes before binding, so no client can connect while the data is still being read or
    // turns out bad.
    if (StartResult failed = impl->load(options); !failed.ok()) return failed;
    if (options.host.empty()) return {0, "--host wants an address"};

    std::string error;
    impl->port = impl->http.bind(options.host, options.port, error);
    if (impl->port <= 0) return {0, error};
    // Must be set before the HTTP server starts, since a request may call now() at once.
    impl->startedAt = std::chrono::system_clock::now();
    // Moving the unique_ptr below does not move the Impl, so this pointer stays valid for the
    // handler and the refresher.
    Impl* self = impl.get();
    impl->http.start([self](const HttpRequest& request, HttpResponse& response) { self->route(request, response); },
                     self->limits());
    // Only an address is read again; an imported file or folder stays as it was at the start.
    if (impl->imported && isAddress(options.importSource))
        impl->refresher = std::thread([self] { self->refreshLoop(); });
    impl_ = std::move(impl);
    return {impl_->port, {}};
}

// The order matters: set the flags, wake the waiters, stop HTTP, join the refresher, and only then
// free the Impl they all use. Freeing it also makes a second call return at once.
void Server::stop() {
    if (!impl_) return;
    {
        // Changed under the waiters' mutex, so a thread that has just found stopping false cannot
        // miss the notification before it sleeps.
        std::lock_guard lock(impl_->waitMutex);
        impl_->stopping = true;
        impl_->cancelled = true;
    }
    impl_->waitChanged.notify_all();
    impl_->http.stop();
    if (impl_->refresher.joinable()) impl_->refresher.join();
    impl_.reset();
}

bool Server::running() const { return impl_ && impl_->http.running(); }

int Server::port() const { return impl_ ? impl_->port : 0; }

}  // namespace feed
