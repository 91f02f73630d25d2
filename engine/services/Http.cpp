/*
 * Runs HTTP gets and file downloads on one libcurl multi handle, with no thread of its own. get
 * and download build a Request, and start puts it in the shared State's active map and busy set.
 * The pump timer, or the wait at the end of a frame, then moves the bytes and turns finished
 * transfers into queued deliveries, which deliverAll hands to the callers. An id leaves active
 * when its transfer ends, but stays in busy until its last delivery is taken or it is cancelled.
 * State has no lock, so these functions belong on one thread.
 */
#include "engine/services/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Commands.h"
#include "engine/services/HttpChecks.h"

namespace engine::http {
namespace {

using detail::plainFileName;
using detail::plainHeaderText;

// Often enough that a completion waits at most about one frame.
constexpr Millis pumpPeriodMs = 10;

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;
};

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

enum class Kind { get, download };

// Network timeouts run on real time, whatever the engine clock does.
using Clock = std::chrono::steady_clock;

// One transfer with all that its callbacks touch. libcurl holds raw pointers to this object and to
// errorBuffer, so it must stay at one heap address while its unique_ptr moves from makeRequest to
// active to finish.
struct Request {
    RequestId id = 0;
    Kind kind = Kind::get;
    std::string url;
    std::unique_ptr<CURL, EasyDeleter> easy;
    bool inMulti = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::int64_t maxBytes = 0;
    std::int64_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    bool stalled = false;
    bool secure = false;  // an https address: redirects stay on https
    // Starts at creation, so time spent connecting counts towards the stall timeout until the
    // first header or body byte arrives.
    Clock::time_point lastActivity = Clock::now();
    long stallTimeoutMs = 0;
    std::string body;
    Headers headers;  // of the response being received
    // libcurl does not copy this list, so the request owns it until the transfer is over.
    std::unique_ptr<curl_slist, SlistDeleter> requestHeaders;
    // Downloads.
    std::string fileName, finalPath, tempPath;
    // Open only while tempPath is incomplete: detach takes an open file to mean that a partial one
    // must be deleted.
    std::unique_ptr<std::FILE, FileCloser> file;
    bool beganSent = false;
    std::int64_t reported = -1;
    std::function<void(const Response&)> completion;
    std::function<void(const DownloadEvent&)> listener;
};

// A completion or download event waiting to be handed to its caller.
struct Delivery {
    RequestId id = 0;
    bool last = false;  // the request's final event: it stops counting as busy
    std::function<void()> call;
};

// Members are destroyed from the bottom up, so the requests' easy handles go before multi, and
// multi goes before libcurl's global cleanup.
struct State {
    CurlGlobal global;  // first in, last out
    std::unique_ptr<CURLM, MultiDeleter> multi;
    std::map<RequestId, std::unique_ptr<Request>> active;
    std::deque<Delivery> deliveries;
    std::set<RequestId> busy;  // started and not yet finally delivered or cancelled
    // Ids only grow, and reset leaves this counter alone, so an old id kept by a caller cannot hit
    // a newer request.
    RequestId nextId = 1;
    TimerId pumpTimer = 0;
    Settings settings;

    ~State() {
        for (auto& [id, r] : active) detach(*r);
        active.clear();
    }
    // Takes the request off the wire and deletes its partial file; the caller still erases it from
    // active. The error_code form of remove reports a failed deletion without throwing, as the
    // destructor comes through here too.
    void detach(Request& r) {
        if (r.inMulti && multi) curl_multi_remove_handle(multi.get(), r.easy.get());
        r.inMulti = false;
        if (r.file) {
            r.file.reset();
            std::error_code ec;
            std::filesystem::remove(r.tempPath, ec);
        }
    }
};

State& state() {
    static State s;
    return s;
}

// erase returns 0 for an id already gone, so a cancel after the final delivery does not lower the
// busy count twice.
void finishBusy(RequestId id) {
    if (state().busy.erase(id)) addBusy(-1);
}

// Tests busy rather than active, because queued deliveries need the pump even when nothing is on
// the wire.
void stopPumpIfIdle() {
    State& s = state();
    if (s.busy.empty() && s.pumpTimer) {
        cancelTimer(s.pumpTimer);
        s.pumpTimer = 0;
    }
}

// Re-armed at every new request: a loop reset drops timers without telling us.
void armPump() {
    State& s = state();
    if (s.pumpTimer) cancelTimer(s.pumpTimer);
    s.pumpTimer = timerAfter(
        pumpPeriodMs, [](int) { pump(); }, 0);
}

// libcurl's body callback. The limit is checked before a chunk is stored: with maxBytes 1000 and
// 900 received, a chunk of 100 is taken and one of 101 aborts the transfer. The flags keep the
// reason for describe, since libcurl itself sees only a failed write.
std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* user) {
    auto* r = static_cast<Request*>(user);
    std::size_t len = size * count;
    r->lastActivity = Clock::now();
    if (r->received + static_cast<std::int64_t>(len) > r->maxBytes) {
        r->tooLarge = true;
        return 0;  // anything short of len aborts the transfer
    }
    if (r->kind == Kind::get) {
        r->body.append(data, len);
    } else if (std::fwrite(data, 1, len, r->file.get()) != len) {
        r->writeFailed = true;
        return 0;
    }
    r->received += static_cast<std::int64_t>(len);
    return len;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// One header line at a time; a status line starts a new response (a redirect, a 100 Continue),
// so only the last response's headers are kept.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* r = static_cast<Request*>(user);
    r->lastActivity = Clock::now();
    const std::size_t len = size * count;
    const std::string_view line(data, len);
    if (line.substr(0, 5) == "HTTP/") {
        r->headers.clear();
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        // The split is at the first colon, so "X-Time: 10:30\r\n" gives the name "X-Time" and the
        // value "10:30". The blank line that ends the headers has no colon and is skipped.
        r->headers.push_back({std::string(trimmed(line.substr(0, colon))), std::string(trimmed(line.substr(colon + 1)))});
    }
    return len;
}

// Picks the most telling reason, so the order matters. An oversized body also yields libcurl's
// write error, and a 404 yields an error code through FAILONERROR, so our flags and the status
// come before libcurl's text. A failed connection has status 0 and falls through to the error
// buffer.
std::string describe(const Request& r, CURLcode code, long status) {
    if (r.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return "body larger than " + std::to_string(r.maxBytes) + " bytes";
    if (r.writeFailed) return "cannot write " + r.fileName;
    if (r.stalled) return "no data for " + std::to_string(r.stallTimeoutMs) + " ms";
    if (r.secure && code == CURLE_UNSUPPORTED_PROTOCOL) return "redirect from https to another protocol refused";
    if (status >= 400) return "HTTP status " + std::to_string(status);
    if (r.errorBuffer[0]) return r.errorBuffer;
    return curl_easy_strerror(code);
}

void enqueue(RequestId id, bool last, std::function<void()> call) {
    state().deliveries.push_back({id, last, std::move(call)});
}

// The listener and the event are copied into the closure because the Request may be destroyed
// before the delivery runs. Only an ended event is marked last, so began and progress leave the id
// busy.
void queueDownloadEvent(const Request& r, DownloadEvent e) {
    e.fileName = r.fileName;
    bool last = e.phase == DownloadPhase::ended;
    auto listener = r.listener;
    enqueue(r.id, last, [listener, e] {
        if (listener) listener(e);
    });
}

std::int64_t estimatedLength(const Request& r) {
    curl_off_t length = -1;
    if (curl_easy_getinfo(r.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) return -1;
    return length;
}

// Called in each transfer step and again from finish. Chunks that came in between merge into one
// event: two of 4096 bytes give a single progress of 8192. An empty body gives began and ended
// with no progress.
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
        e.bytesEstimated = estimatedLength(r);
        queueDownloadEvent(r, e);
    }
}

void logFailure(const Request& r, const std::string& message) {
    log("HTTP failed: " + r.url + ": " + message);
}

// Turns an ended transfer into its final delivery. The caller has already taken the request out of
// active, and it is destroyed on return, so whatever the delivery needs is moved or copied out.
void finish(std::unique_ptr<Request> r, CURLcode code) {
    State& s = state();
    long status = 0;
    curl_easy_getinfo(r->easy.get(), CURLINFO_RESPONSE_CODE, &status);
    if (r->inMulti) curl_multi_remove_handle(s.multi.get(), r->easy.get());
    r->inMulti = false;
    bool failed = code != CURLE_OK || status >= 400 || r->tooLarge || r->writeFailed || r->stalled;
    std::string message = failed ? describe(*r, code, status) : std::string();

    if (r->kind == Kind::get) {
        auto resp = std::make_shared<Response>();
        resp->status = status;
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
    // A success can still become a failure here: fclose writes out buffered bytes, and a full disk
    // may show only then. release keeps the deleter from closing the file a second time.
    if (!failed) {
        // Close before renaming so every byte is on disk under the final name.
        bool closed = std::fclose(r->file.release()) == 0;
        std::error_code ec;
        if (closed) std::filesystem::rename(r->tempPath, r->finalPath, ec);
        if (!closed || ec) {
            failed = true;
            message = "cannot write " + r->fileName;
        }
    }
    if (failed) {
        r->file.reset();
        std::error_code ec;
        std::filesystem::remove(r->tempPath, ec);
        logFailure(*r, message);
    }
    DownloadEvent e;
    e.phase = DownloadPhase::ended;
    e.isError = failed;
    e.status = status;
    e.errorMessage = message;
    e.bytesTransferred = r->received;
    e.bytesEstimated = estimatedLength(*r);
    queueDownloadEvent(*r, e);
}

// Each delivery leaves the queue before it runs, so its function may change the queue. The id
// stops being busy first, so pendingCount no longer counts a request inside its own completion.
void deliverAll() {
    State& s = state();
    while (!s.deliveries.empty()) {
        Delivery d = std::move(s.deliveries.front());
        s.deliveries.pop_front();
        if (d.last) finishBusy(d.id);
        if (d.call) d.call();  // may start or cancel requests
    }
}

// Makes a request with its options set but not yet started. When curl_easy_init fails, easy stays
// null and start reports the failure.
std::unique_ptr<Request> makeRequest(Kind kind, const std::string& url) {
    State& s = state();
    if (!s.multi) s.multi.reset(curl_multi_init());
    auto r = std::make_unique<Request>();
    r->id = s.nextId++;
    r->kind = kind;
    r->url = url;
    r->maxBytes = s.settings.maxBodyBytes;
    r->easy.reset(curl_easy_init());
    CURL* e = r->easy.get();
    if (!e) return r;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(r->id)));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, r.get());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    r->secure = curl_strnequal(url.c_str(), "https://", 8) != 0;
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, r->secure ? "https" : "http,https");
    if (!s.settings.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, s.settings.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, s.settings.connectTimeoutMs);
    // Zero or less leaves the request without an overall deadline.
    if (s.settings.deadlineMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, s.settings.deadlineMs);
    // Stalls are timed here rather than with libcurl's low-speed check, which averages over
    // several seconds and so fails up to five seconds late.
    r->stallTimeoutMs = s.settings.stallTimeoutMs;
    // Lets libcurl refuse a body by its announced length; onWrite catches those that announce
    // none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.settings.maxBodyBytes));
    return r;
}

// Failures found before any transfer still arrive later, on the event thread, like every other.
RequestId failEarly(std::unique_ptr<Request> r, const std::string& message) {
    State& s = state();
    RequestId id = r->id;
    s.busy.insert(id);
    addBusy(1);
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
        // No began event comes before this one, so a listener must accept ended as its first
        // event.
        DownloadEvent e;
        e.phase = DownloadPhase::ended;
        e.isError = true;
        e.errorMessage = message;
        queueDownloadEvent(*r, e);
    }
    armPump();
    return id;
}

// On refusal the partial file is deleted here, because the request never reaches active, where
// cancel would find it.
RequestId start(std::unique_ptr<Request> r) {
    State& s = state();
    if (!r->easy || !s.multi || curl_multi_add_handle(s.multi.get(), r->easy.get()) != CURLM_OK) {
        r->file.reset();
        std::error_code ec;
        if (!r->tempPath.empty()) std::filesystem::remove(r->tempPath, ec);
        return failEarly(std::move(r), "cannot start the request");
    }
    r->inMulti = true;
    RequestId id = r->id;
    s.busy.insert(id);
    addBusy(1);
    s.active.emplace(id, std::move(r));
    armPump();
    return id;
}

// While transfers are on the wire the harness lets each virtual frame last a real one.
const bool networkProbeSet = [] {
    harness::setNetworkProbe([] { return !state().active.empty(); });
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
        // A colon in the name would shift where the server splits name from value. A refused
        // header is dropped and the request goes on without it.
        if (h.name.empty() || !plainHeaderText(h.name) || !plainHeaderText(h.value) ||
            h.name.find(':') != std::string::npos) {
            log("HTTP header dropped: " + h.name);
            continue;
        }
        // Returns the list's head, or null with the old list intact. From the second header on,
        // that head is the pointer already owned, so it is released first; a plain reset would
        // free the list just extended.
        curl_slist* more = curl_slist_append(r->requestHeaders.get(), (h.name + ": " + h.value).c_str());
        if (!more) continue;
        r->requestHeaders.release();
        r->requestHeaders.reset(more);
    }
    if (r->easy && r->requestHeaders) curl_easy_setopt(r->easy.get(), CURLOPT_HTTPHEADER, r->requestHeaders.get());
    return start(std::move(r));
}

RequestId download(const std::string& url, const std::string& fileName,
                   std::function<void(const DownloadEvent&)> listener) {
    auto r = makeRequest(Kind::download, url);
    r->listener = std::move(listener);
    r->fileName = fileName;
    r->finalPath = plainFileName(fileName) ? resolveImagePath(fileName, Source::documents) : std::string();
    if (r->finalPath.empty()) return failEarly(std::move(r), "not a file name of the documents directory");
    // With id 7, "map.png" is written as "map.png.7.part" in the same directory: two downloads of
    // one name do not share a file, and the rename stays within one directory.
    r->tempPath = r->finalPath + "." + std::to_string(r->id) + ".part";
    r->file.reset(std::fopen(r->tempPath.c_str(), "wb"));
    if (!r->file) return failEarly(std::move(r), "cannot write " + fileName);
    return start(std::move(r));
}

// Works at each stage: on the wire, finished but still queued, or failed early. An unknown or
// completed id has nothing to remove.
void cancel(RequestId id) {
    State& s = state();
    if (auto it = s.active.find(id); it != s.active.end()) {
        s.detach(*it->second);
        s.active.erase(it);
    }
    for (auto it = s.deliveries.begin(); it != s.deliveries.end();)
        it = it->id == id ? s.deliveries.erase(it) : std::next(it);
    finishBusy(id);
    stopPumpIfIdle();
}

std::size_t pendingCount() { return state().busy.size(); }

Settings& settings() { return state().settings; }

namespace {

// Moves the transfers on and queues what finished; the completions run later, from the loop.
void transfer() {
    State& s = state();
    if (!s.multi || s.active.empty()) return;
    int running = 0;
    curl_multi_perform(s.multi.get(), &running);
    auto now = Clock::now();
    // Only noted in this loop: erasing from active here would break the iteration, and a transfer
    // that completed in this very step should count as finished, not stalled.
    std::vector<RequestId> stalled;
    for (auto& [id, r] : s.active) {
        reportProgress(*r);
        if (r->stallTimeoutMs > 0 && now - r->lastActivity > std::chrono::milliseconds(r->stallTimeoutMs))
            stalled.push_back(id);
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi.get(), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto id = static_cast<RequestId>(reinterpret_cast<std::uintptr_t>(priv));
        // Copied now because msg is no longer valid once finish removes the handle.
        CURLcode code = msg->data.result;
        auto it = s.active.find(id);
        if (it == s.active.end()) continue;
        std::unique_ptr<Request> r = std::move(it->second);
        s.active.erase(it);
        finish(std::move(r), code);
    }
    for (RequestId id : stalled) {
        auto it = s.active.find(id);
        if (it == s.active.end()) continue;  // finished in this very step
        std::unique_ptr<Request> r = std::move(it->second);
        s.active.erase(it);
        r->stalled = true;
        finish(std::move(r), CURLE_OPERATION_TIMEDOUT);
    }
}

// The rest of a frame is spent in the sockets' poll, so bytes are read as they arrive and a
// finished transfer is handed over at the start of the next frame, not a pump period later.
bool waitForTransfers(Millis maxRealMs) {
    State& s = state();
    if (!s.multi || s.active.empty()) return false;
    int running = 0;
    curl_multi_perform(s.multi.get(), &running);  // sends what a new request has to send
    long curlTimeout = -1;
    curl_multi_timeout(s.multi.get(), &curlTimeout);
    // The wait is the shorter of the frame's rest and libcurl's own next timeout: 16 and 5 give 5
    // ms. A timeout of -1 means libcurl has none, and the full 16 are used.
    long wait = static_cast<long>(maxRealMs);
    if (curlTimeout >= 0) wait = std::min(wait, curlTimeout);
    int ready = 0;
    curl_multi_poll(s.multi.get(), nullptr, 0, static_cast<int>(wait), &ready);
    // One pump empties the whole queue, so it is posted only when this call put the first delivery
    // there.
    const bool hadDeliveries = !s.deliveries.empty();
    transfer();
    if (!hadDeliveries && !s.deliveries.empty()) post([] { pump(); });
    return !s.active.empty();
}

const bool eventWaiterSet = [] {
    setEventWaiter(waitForTransfers);
    return true;
}();

}  // namespace

void pump() {
    transfer();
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
    // Comes after the cancels, which need the multi handle to detach their requests; makeRequest
    // creates a new one on demand.
    s.multi.reset();  // closes cached connections too
    s.settings = Settings{};
}

}  // namespace engine::http
