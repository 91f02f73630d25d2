// HTTP in a page: the browser's fetch, with the desktop client's rules (deadline, stall and
// connect timeouts, body limit, downloads kept whole or not at all) and its events, which arrive
// on the event thread through the same queue. The browser follows redirects and does TLS; the
// page is served from the feed's own origin, so no cross-origin rules apply.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Commands.h"
#include "engine/services/Http.h"
#include "engine/services/HttpChecks.h"

namespace engine::http {
namespace {

using detail::plainFileName;
using detail::plainHeaderText;

constexpr Millis pumpPeriodMs = 10;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

enum class Kind { get, download };

struct Request {
    RequestId id = 0;
    Kind kind = Kind::get;
    std::string url;
    std::int64_t maxBytes = 0;
    std::int64_t received = 0;
    std::int64_t length = -1;  // Content-Length, when the answer gave one
    long status = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    std::string body;
    Headers headers;  // of the answer
    std::string requestHeaders;  // "Name: value" lines for the page
    std::string fileName, finalPath, tempPath;
    std::unique_ptr<std::FILE, FileCloser> file;
    bool beganSent = false;
    std::int64_t reported = -1;
    std::function<void(const Response&)> completion;
    std::function<void(const DownloadEvent&)> listener;
};

struct Delivery {
    RequestId id = 0;
    bool last = false;
    std::function<void()> call;
};

struct State {
    std::map<RequestId, std::unique_ptr<Request>> active;
    std::deque<Delivery> deliveries;
    std::set<RequestId> busy;
    RequestId nextId = 1;
    TimerId pumpTimer = 0;
    Settings settings;
};

State& state() {
    static State s;
    return s;
}

// The page's half: one fetch per request, its bytes handed over as they come (golmundo_fetch_*
// below). The first timer is the connect timeout until the answer's head arrives, then the stall
// timeout between chunks; the deadline covers the whole request.
EM_JS(void, pageFetch,
      (unsigned id, const char* address, const char* headerLines, int connectMs, int stallMs, int deadlineMs), {
    const all = Module.golmundoFetches || (Module.golmundoFetches = {});
    const url = UTF8ToString(address);
    const headers = new Headers();
    for (const line of UTF8ToString(headerLines).split("\n")) {
        const colon = line.indexOf(":");
        if (colon <= 0) continue;
        try {
            headers.append(line.slice(0, colon), line.slice(colon + 1).trim());
        } catch (e) {
            // A value the browser refuses (bytes beyond Latin-1 in a server's validator): dropped,
            // as the desktop drops a header it cannot send.
            console.log("HTTP header dropped: " + line.slice(0, colon));
        }
    }
    const control = new AbortController();
    const r = {control : control, done : false, idle : 0, deadline : 0};
    all[id] = r;
    const finish = (status, message) => {
        if (r.done) return;
        r.done = true;
        clearTimeout(r.idle);
        clearTimeout(r.deadline);
        delete all[id];
        control.abort();
        const size = lengthBytesUTF8(message) + 1;
        const p = _malloc(size);
        stringToUTF8(message, p, size);
        Module._golmundo_fetch_end(id, status, p);
        _free(p);
    };
    const quietFor = (ms, what) => {
        clearTimeout(r.idle);
        if (ms > 0) r.idle = setTimeout(() => finish(0, what), ms);
    };
    quietFor(connectMs, "no answer in " + connectMs + " ms");
    if (deadlineMs > 0) r.deadline = setTimeout(() => finish(0, "not complete after " + deadlineMs + " ms"), deadlineMs);
    // Nothing from the browser's cache: the answers are the server's, conditional ones included.
    fetch(url, {signal : control.signal, headers : headers, cache : "no-store", redirect : "follow",
                credentials : "same-origin"})
        .then(async answer => {
            if (r.done) return;
            quietFor(stallMs, "no data for " + stallMs + " ms");
            const length = Number(answer.headers.get("content-length") || -1);
            let lines = "";
            answer.headers.forEach((value, name) => { lines += name + ": " + value + "\n"; });
            const size = lengthBytesUTF8(lines) + 1;
            const p = _malloc(size);
            stringToUTF8(lines, p, size);
            Module._golmundo_fetch_head(id, answer.status, isFinite(length) ? length : -1, p);
            _free(p);
            if (answer.status >= 400) return finish(answer.status, "HTTP status " + answer.status);
            if (answer.body) {
                const reader = answer.body.getReader();
                for (;;) {
                    const part = await reader.read();
                    if (r.done) return;
                    if (part.done) break;
                    quietFor(stallMs, "no data for " + stallMs + " ms");
                    const bytes = part.value;
                    const p = _malloc(bytes.length);
                    HEAPU8.set(bytes, p);
                    const kept = Module._golmundo_fetch_chunk(id, p, bytes.length);
                    _free(p);
                    if (!kept) return finish(answer.status, "");
                }
            }
            finish(answer.status, "");
        })
        .catch(e => finish(0, "network failure: " + ((e && e.message) || e)));
});

EM_JS(void, pageCancel, (unsigned id), {
    const r = Module.golmundoFetches && Module.golmundoFetches[id];
    if (!r) return;
    r.done = true;
    clearTimeout(r.idle);
    clearTimeout(r.deadline);
    delete Module.golmundoFetches[id];
    r.control.abort();
});

// Only a build made to run scripts (with Asyncify) can give the browser a turn inside a step.
EM_JS(int, pageCanSleep, (), { return typeof Asyncify === "object" ? 1 : 0; });

void finishBusy(RequestId id) {
    if (state().busy.erase(id)) addBusy(-1);
}

void stopPumpIfIdle() {
    State& s = state();
    if (s.busy.empty() && s.pumpTimer) {
        cancelTimer(s.pumpTimer);
        s.pumpTimer = 0;
    }
}

void armPump() {
    State& s = state();
    if (s.pumpTimer) cancelTimer(s.pumpTimer);
    s.pumpTimer = timerAfter(
        pumpPeriodMs, [](int) { pump(); }, 0);
}

void enqueue(RequestId id, bool last, std::function<void()> call) {
    state().deliveries.push_back({id, last, std::move(call)});
}

void queueDownloadEvent(const Request& r, DownloadEvent e) {
    e.fileName = r.fileName;
    const bool last = e.phase == DownloadPhase::ended;
    auto listener = r.listener;
    enqueue(r.id, last, [listener, e] {
        if (listener) listener(e);
    });
}

void reportProgress(Request& r) {
    if (r.kind != Kind::download) return;
    if (!r.beganSent) {
        r.beganSent = true;
        DownloadEvent e;
        e.phase = DownloadPhase::began;
        queueDownloadEvent(r, e);
    }
    if (r.received != r.reported && r.received > 0) {
        r.reported = r.received;
        DownloadEvent e;
        e.phase = DownloadPhase::progress;
        e.bytesTransferred = r.received;
        e.bytesEstimated = r.length;
        queueDownloadEvent(r, e);
    }
}

void logFailure(const Request& r, const std::string& message) { log("HTTP failed: " + r.url + ": " + message); }

void removeTemp(Request& r) {
    r.file.reset();
    std::error_code ec;
    if (!r.tempPath.empty()) std::filesystem::remove(r.tempPath, ec);
}

void finish(std::unique_ptr<Request> r, std::string message) {
    if (r->tooLarge) message = "body larger than " + std::to_string(r->maxBytes) + " bytes";
    if (r->writeFailed) message = "cannot write " + r->fileName;
    bool failed = !message.empty() || r->status >= 400;
    if (r->kind == Kind::get) {
        auto resp = std::make_shared<Response>();
        resp->status = r->status;
        resp->isError = failed;
        resp->errorMessage = message;
        if (!failed && !r->body.empty()) resp->body = std::move(r->body);
        if (!failed) resp->headers = std::move(r->headers);
        if (failed) logFailure(*r, message);
        auto completion = r->completion;
        enqueue(r->id, true, [completion, resp] {
            if (completion) completion(*resp);
        });
        return;
    }
    reportProgress(*r);
    if (!failed) {
        const bool closed = std::fclose(r->file.release()) == 0;
        std::error_code ec;
        if (closed) std::filesystem::rename(r->tempPath, r->finalPath, ec);
        if (!closed || ec) {
            failed = true;
            message = "cannot write " + r->fileName;
        }
    }
    if (failed) {
        removeTemp(*r);
        logFailure(*r, message);
    }
    DownloadEvent e;
    e.phase = DownloadPhase::ended;
    e.isError = failed;
    e.status = r->status;
    e.errorMessage = message;
    e.bytesTransferred = r->received;
    e.bytesEstimated = r->length;
    queueDownloadEvent(*r, e);
}

// Completions wait for the loop, as on the desktop, but without the pump period's delay.
void deliverSoon() {
    post([] { pump(); });
}

void deliverAll() {
    State& s = state();
    while (!s.deliveries.empty()) {
        Delivery d = std::move(s.deliveries.front());
        s.deliveries.pop_front();
        if (d.last) finishBusy(d.id);
        if (d.call) d.call();
    }
}

std::unique_ptr<Request> makeRequest(Kind kind, const std::string& url) {
    State& s = state();
    auto r = std::make_unique<Request>();
    r->id = s.nextId++;
    r->kind = kind;
    r->url = url;
    r->maxBytes = s.settings.maxBodyBytes;
    return r;
}

RequestId failEarly(std::unique_ptr<Request> r, const std::string& message) {
    State& s = state();
    const RequestId id = r->id;
    s.busy.insert(id);
    addBusy(1);
    removeTemp(*r);
    logFailure(*r, message);
    if (r->kind == Kind::get) {
        Response resp;
        resp.isError = true;
        resp.errorMessage = message;
        auto completion = r->completion;
        enqueue(id, true, [completion, resp] {
            if (completion) completion(resp);
        });
    } else {
        DownloadEvent e;
        e.phase = DownloadPhase::ended;
        e.isError = true;
        e.errorMessage = message;
        queueDownloadEvent(*r, e);
    }
    armPump();
    return id;
}

bool fetchable(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (scheme == "http" || scheme == "https") && url.find_first_of(" \t\r\n") == std::string::npos;
}

int clampMs(long ms) { return static_cast<int>(std::clamp<long>(ms, 0, 1L << 30)); }

RequestId start(std::unique_ptr<Request> r) {
    State& s = state();
    if (!fetchable(r->url)) return failEarly(std::move(r), "only http and https addresses are fetched");
    const RequestId id = r->id;
    s.busy.insert(id);
    addBusy(1);
    const std::string url = r->url;
    const std::string requestHeaders = r->requestHeaders;
    s.active.emplace(id, std::move(r));
    armPump();
    pageFetch(static_cast<unsigned>(id), url.c_str(), requestHeaders.c_str(), clampMs(s.settings.connectTimeoutMs),
              clampMs(s.settings.stallTimeoutMs), clampMs(s.settings.deadlineMs));
    return id;
}

Request* activeRequest(unsigned id) {
    auto& active = state().active;
    auto it = active.find(id);
    return it == active.end() ? nullptr : it->second.get();
}

// "name: value" lines, as the page writes them.
Headers parseHeaderLines(std::string_view lines) {
    Headers out;
    while (!lines.empty()) {
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        const std::string_view line = lines.substr(0, end);
        lines.remove_prefix(std::min(end + 1, lines.size()));
        const std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos || colon == 0) continue;
        out.push_back({std::string(line.substr(0, colon)), std::string(line.substr(colon + 2))});
    }
    return out;
}

const bool networkProbeSet = [] {
    harness::setNetworkProbe([] { return !state().active.empty(); });
    return true;
}();

// A script step gives the browser its turn while requests are out, so their answers come in.
const bool eventWaiterSet = [] {
    setEventWaiter([](Millis maxRealMs) {
        if (state().active.empty() || !pageCanSleep()) return false;
        emscripten_sleep(static_cast<unsigned>(std::clamp<Millis>(maxRealMs, 1, 17)));
        return !state().active.empty();
    });
    return true;
}();

}  // namespace

RequestId get(const std::string& url, std::function<void(const Response&)> completion) {
    return get(url, RequestOptions{}, std::move(completion));
}

RequestId get(const std::string& url, const RequestOptions& options,
              std::function<void(const Response&)> completion) {
    auto r = makeRequest(Kind::get, url);
    r->completion = std::move(completion);
    for (const Header& h : options.headers) {
        if (h.name.empty() || !plainHeaderText(h.name) || !plainHeaderText(h.value) ||
            h.name.find(':') != std::string::npos) {
            log("HTTP header dropped: " + h.name);
            continue;
        }
        r->requestHeaders += h.name + ": " + h.value + "\n";
    }
    return start(std::move(r));
}

RequestId download(const std::string& url, const std::string& fileName,
                   std::function<void(const DownloadEvent&)> listener) {
    auto r = makeRequest(Kind::download, url);
    r->listener = std::move(listener);
    r->fileName = fileName;
    r->finalPath = plainFileName(fileName) ? resolveImagePath(fileName, Source::documents) : std::string();
    if (r->finalPath.empty()) return failEarly(std::move(r), "not a file name of the documents directory");
    r->tempPath = r->finalPath + "." + std::to_string(r->id) + ".part";
    r->file.reset(std::fopen(r->tempPath.c_str(), "wb"));
    if (!r->file) return failEarly(std::move(r), "cannot write " + fileName);
    return start(std::move(r));
}

void cancel(RequestId id) {
    State& s = state();
    if (auto it = s.active.find(id); it != s.active.end()) {
        pageCancel(static_cast<unsigned>(id));
        removeTemp(*it->second);
        s.active.erase(it);
    }
    for (auto it = s.deliveries.begin(); it != s.deliveries.end();)
        it = it->id == id ? s.deliveries.erase(it) : std::next(it);
    finishBusy(id);
    stopPumpIfIdle();
}

std::size_t pendingCount() { return state().busy.size(); }

Settings& settings() { return state().settings; }

void pump() {
    deliverAll();
    stopPumpIfIdle();
}

void reset() {
    State& s = state();
    std::vector<RequestId> ids(s.busy.begin(), s.busy.end());
    for (RequestId id : ids) cancel(id);
    s.deliveries.clear();
    if (s.pumpTimer) cancelTimer(s.pumpTimer);
    s.pumpTimer = 0;
    s.settings = Settings{};
}

}  // namespace engine::http

// The page's fetch reports here, between frames, on the one thread there is.
extern "C" {

EMSCRIPTEN_KEEPALIVE void golmundo_fetch_head(unsigned id, int status, double length, const char* headerLines) {
    if (auto* r = engine::http::activeRequest(id)) {
        r->status = status;
        r->length = static_cast<std::int64_t>(length);
        r->headers = engine::http::parseHeaderLines(headerLines ? headerLines : "");
        engine::http::reportProgress(*r);
    }
}

// False stops the transfer: too large, or the file cannot take it.
EMSCRIPTEN_KEEPALIVE int golmundo_fetch_chunk(unsigned id, const char* data, int size) {
    auto* r = engine::http::activeRequest(id);
    if (!r || size < 0) return 0;
    if (r->received + size > r->maxBytes) {
        r->tooLarge = true;
        return 0;
    }
    if (r->kind == engine::http::Kind::get) {
        r->body.append(data, static_cast<std::size_t>(size));
    } else if (std::fwrite(data, 1, static_cast<std::size_t>(size), r->file.get()) != static_cast<std::size_t>(size)) {
        r->writeFailed = true;
        return 0;
    }
    r->received += size;
    engine::http::reportProgress(*r);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void golmundo_fetch_end(unsigned id, int status, const char* message) {
    auto& active = engine::http::state().active;
    auto it = active.find(id);
    if (it == active.end()) return;
    std::unique_ptr<engine::http::Request> r = std::move(it->second);
    active.erase(it);
    if (status > 0) r->status = status;
    engine::http::finish(std::move(r), message ? message : "");
    engine::http::deliverSoon();
}

}  // extern "C"
