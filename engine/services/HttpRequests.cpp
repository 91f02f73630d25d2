/*
 * Keeps the books for HTTP requests while a separate transport moves the bytes. get and download
 * check their input and pass a Request to the transport; once accepted, it sits in active_ and
 * busy_. take stores received bytes, and finish removes the request from active_ and queues its
 * last delivery. The pump timer steps the transport first and then runs the queue, so callers'
 * functions run from deliverAll. The free functions at the end forward to one shared Requests
 * object.
 */
#include "engine/services/HttpRequests.h"

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ResourceBackend.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Commands.h"
#include "engine/services/HttpChecks.h"

namespace engine::http::detail {
namespace {

// Often enough that a completion waits at most about one frame.
constexpr Millis pumpPeriodMs = 10;

void logFailure(const Request& r, const std::string& message) {
    log("HTTP failed: " + r.url + ": " + message);
}

// Closes the file before deleting it, as some systems refuse to delete an open one. An empty
// tempPath means there is no file to delete.
void discardTemp(Request& r) {
    r.file.reset();
    std::error_code ec;
    if (!r.tempPath.empty()) std::filesystem::remove(r.tempPath, ec);
}

// While transfers are on the wire the harness lets each virtual frame last a real one.
const bool networkProbeSet = [] {
    harness::setNetworkProbe([] { return requests().onTheWire(); });
    return true;
}();

}  // namespace

// Stores one received chunk, or returns false after setting the flag from which finish words the
// reason. A chunk over the limit is refused whole: with maxBytes 1000 and 900 received, 100 more
// bytes fit and 101 do not.
bool take(Request& r, const char* data, std::size_t size) {
    if (r.received + static_cast<std::int64_t>(size) > r.maxBytes) {
        r.tooLarge = true;
        return false;
    }
    if (r.kind == Kind::get) {
        r.body.append(data, size);
    } else if (std::fwrite(data, 1, size, r.file.get()) != size) {
        r.writeFailed = true;
        return false;
    }
    r.received += static_cast<std::int64_t>(size);
    return true;
}

// Each transfer is stopped before its file is closed, since take writes to that file. No
// completion runs from here.
Requests::~Requests() {
    for (auto& [id, r] : active_) {
        transport_.stop(*r);
        discardTemp(*r);
    }
}

// The size limit is copied from the settings now, so a later change affects new requests only.
std::unique_ptr<Request> Requests::create(Kind kind, const std::string& url) {
    std::unique_ptr<Request> r = transport_.create();
    r->id = nextId_++;
    r->kind = kind;
    r->url = url;
    r->maxBytes = settings_.maxBodyBytes;
    return r;
}

RequestId Requests::get(const std::string& url, const RequestOptions& options,
                        std::function<void(const Response&)> completion) {
    auto r = create(Kind::get, url);
    r->completion = std::move(completion);
    for (const Header& h : options.headers) {
        // A colon inside a name would move the split between name and value, so such a header is
        // left out; the request itself still goes.
        if (h.name.empty() || !plainHeaderText(h.name) || !plainHeaderText(h.value) ||
            h.name.find(':') != std::string::npos) {
            log("HTTP header dropped: " + h.name);
            continue;
        }
        r->requestHeaders.push_back(h);
    }
    return start(std::move(r));
}

RequestId Requests::download(const std::string& url, const std::string& fileName,
                             std::function<void(const DownloadEvent&)> listener) {
    auto r = create(Kind::download, url);
    r->listener = std::move(listener);
    r->fileName = fileName;
    r->finalPath = plainFileName(fileName) ? resolveImagePath(fileName, Source::documents) : std::string();
    if (r->finalPath.empty()) return failEarly(std::move(r), "not a file name of the documents directory");
    // With id 7, "map.png" becomes "map.png.7.part", so two downloads of one name write to
    // separate files until the rename.
    r->tempPath = r->finalPath + "." + std::to_string(r->id) + ".part";
    r->file.reset(std::fopen(r->tempPath.c_str(), "wb"));
    if (!r->file) {
        r->tempPath.clear();  // nothing of ours there to remove
        return failEarly(std::move(r), "cannot write " + fileName);
    }
    return start(std::move(r));
}

RequestId Requests::start(std::unique_ptr<Request> r) {
    // send returns the reason for a refusal, or an empty string once the transfer is accepted.
    // finish can find the request only after the emplace below.
    if (std::string why = transport_.send(*r); !why.empty()) return failEarly(std::move(r), why);
    const RequestId id = r->id;
    busy_.insert(id);
    addBusy(1);
    active_.emplace(id, std::move(r));
    armPump();
    return id;
}

// Failures found before any transfer still arrive later, on the event thread, like every other.
RequestId Requests::failEarly(std::unique_ptr<Request> r, const std::string& message) {
    const RequestId id = r->id;
    busy_.insert(id);
    addBusy(1);
    discardTemp(*r);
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

// Covers a transfer still running as well as one that has ended and waits in the queue; after the
// last delivery there is nothing left to remove.
void Requests::cancel(RequestId id) {
    if (auto it = active_.find(id); it != active_.end()) {
        transport_.stop(*it->second);
        discardTemp(*it->second);
        active_.erase(it);
    }
    for (auto it = deliveries_.begin(); it != deliveries_.end();)
        it = it->id == id ? deliveries_.erase(it) : std::next(it);
    finishBusy(id);
    stopPumpIfIdle();
}

// Null once the request has finished or been cancelled; the pointer is good until then.
Request* Requests::find(RequestId id) {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : it->second.get();
}

// f must not finish or cancel a request: that erases from the map being walked.
void Requests::forEachActive(const std::function<void(Request&)>& f) {
    for (auto& [id, r] : active_) f(*r);
}

// Bytes that arrived since the last call become one progress event, and a call with no new bytes
// queues none.
void Requests::reportProgress(Request& r) {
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

// An empty failure means the transfer itself went well; a status of 404 still makes the request
// fail, while 304 passes. A second call for the same id finds nothing and returns, so one final
// event is queued.
void Requests::finish(RequestId id, std::string failure) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    std::unique_ptr<Request> r = std::move(it->second);
    active_.erase(it);
    // What this side refused tells more than the transfer's own error.
    if (r->tooLarge) failure = "body larger than " + std::to_string(r->maxBytes) + " bytes";
    if (r->writeFailed) failure = "cannot write " + r->fileName;
    if (failure.empty() && r->status >= 400) failure = "HTTP status " + std::to_string(r->status);
    if (r->kind == Kind::get)
        complete(*r, std::move(failure));
    else
        completeDownload(*r, std::move(failure));
}

void Requests::complete(Request& r, std::string failure) {
    auto resp = std::make_shared<Response>();
    resp->status = r.status;
    resp->isError = !failure.empty();
    if (resp->isError) {
        logFailure(r, failure);
        resp->errorMessage = std::move(failure);
    } else {
        if (!r.body.empty()) resp->body = std::move(r.body);
        resp->headers = std::move(r.headers);
    }
    auto completion = r.completion;
    enqueue(r.id, true, [completion, resp] {
        if (completion) completion(*resp);
    });
}

void Requests::completeDownload(Request& r, std::string failure) {
    // Puts began and the final byte count in the queue ahead of ended, even when the whole
    // transfer fitted in one step.
    reportProgress(r);
    // fclose can report a write error that was still hidden in the buffer, so a good transfer may
    // fail here and take the clean-up below.
    if (failure.empty()) {
        // Close before renaming so every byte is on disk under the final name.
        const bool closed = std::fclose(r.file.release()) == 0;
        std::error_code ec;
        if (closed) std::filesystem::rename(r.tempPath, r.finalPath, ec);
        if (!closed || ec) failure = "cannot write " + r.fileName;
    }
    if (!failure.empty()) {
        discardTemp(r);
        logFailure(r, failure);
    }
    DownloadEvent e;
    e.phase = DownloadPhase::ended;
    e.isError = !failure.empty();
    e.status = r.status;
    e.errorMessage = std::move(failure);
    e.bytesTransferred = r.received;
    e.bytesEstimated = r.length;
    queueDownloadEvent(r, e);
}

void Requests::queueDownloadEvent(const Request& r, DownloadEvent e) {
    e.fileName = r.fileName;
    const bool last = e.phase == DownloadPhase::ended;
    auto listener = r.listener;
    enqueue(r.id, last, [listener, e] {
        if (listener) listener(e);
    });
}

void Requests::enqueue(RequestId id, bool last, std::function<void()> call) {
    deliveries_.push_back({id, last, std::move(call)});
}

// Entries added by a completion are delivered in the same loop. Taking the entry off first keeps
// the queue consistent when the completion calls cancel.
void Requests::deliverAll() {
    while (!deliveries_.empty()) {
        Delivery d = std::move(deliveries_.front());
        deliveries_.pop_front();
        if (d.last) finishBusy(d.id);
        if (d.call) d.call();  // may start or cancel requests
    }
}

void Requests::finishBusy(RequestId id) {
    if (busy_.erase(id)) addBusy(-1);
}

// Re-armed at every new request: a loop reset drops timers without telling us.
void Requests::armPump() {
    if (pumpTimer_) cancelTimer(pumpTimer_);
    pumpTimer_ = timerAfter(
        pumpPeriodMs, [this](int) { pump(); }, 0);
}

// Queued final deliveries keep their ids in busy_, so the timer stays until they are handed out.
void Requests::stopPumpIfIdle() {
    if (busy_.empty() && pumpTimer_) {
        cancelTimer(pumpTimer_);
        pumpTimer_ = 0;
    }
}

void Requests::pump() {
    transport_.step();
    deliverAll();
    stopPumpIfIdle();
}

// The ids are copied because cancel erases from busy_. nextId_ keeps counting, so ids are not
// reused after a reset.
void Requests::reset() {
    std::vector<RequestId> ids(busy_.begin(), busy_.end());
    for (RequestId id : ids) cancel(id);
    deliveries_.clear();
    if (pumpTimer_) cancelTimer(pumpTimer_);
    pumpTimer_ = 0;
    transport_.reset();
    settings_ = Settings{};
}

// Built after its backend, so it goes first at exit and stops what is still on the wire.
Requests& requests() {
    static Requests r(transport());
    return r;
}

}  // namespace engine::http::detail

namespace engine::http {

RequestId get(const std::string& url, std::function<void(const Response&)> completion) {
    return get(url, RequestOptions{}, std::move(completion));
}

RequestId get(const std::string& url, const RequestOptions& options,
              std::function<void(const Response&)> completion) {
    return detail::requests().get(url, options, std::move(completion));
}

RequestId download(const std::string& url, const std::string& fileName,
                   std::function<void(const DownloadEvent&)> listener) {
    return detail::requests().download(url, fileName, std::move(listener));
}

void cancel(RequestId id) { detail::requests().cancel(id); }
std::size_t pendingCount() { return detail::requests().pendingCount(); }
Settings& settings() { return detail::requests().settings(); }
void pump() { detail::requests().pump(); }
void reset() { detail::requests().reset(); }

}  // namespace engine::http
