#pragma once
// The request bookkeeping both HTTP backends share: ids, limits, the download's temporary file and
// its rename, progress, cancelling, and the queue that hands every completion to the event thread.
// A backend brings only the wire (its Transport) and reports bytes and endings back here.
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Time.h"
#include "engine/services/Http.h"

namespace engine::http::detail {

enum class Kind { get, download };

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// One request; a backend derives from it to keep its transfer's own state.
struct Request {
    virtual ~Request() = default;

    RequestId id = 0;
    Kind kind = Kind::get;
    std::string url;
    Headers requestHeaders;  // the caller's, already checked
    // The answer, as the backend learns it.
    long status = 0;
    std::int64_t length = -1;  // the body's announced length, when known
    Headers headers;           // of the final response
    // What arrived (see take).
    std::int64_t maxBytes = 0;
    std::int64_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    std::string body;
    // Downloads.
    std::string fileName, finalPath, tempPath;
    std::unique_ptr<std::FILE, FileCloser> file;
    bool beganSent = false;
    std::int64_t reported = -1;

    std::function<void(const Response&)> completion;
    std::function<void(const DownloadEvent&)> listener;
};

// Body bytes as they come, into the body or the download's file; false refuses them and the
// backend stops the transfer (over the limit, or the file cannot take them).
bool take(Request& r, const char* data, std::size_t size);

// The wire, as one backend drives it.
class Transport {
  public:
    virtual ~Transport() = default;
    // An empty request of the backend's own kind.
    virtual std::unique_ptr<Request> create() = 0;
    // Puts the request on the wire, reporting nothing back before it returns; a non-empty text
    // says why it cannot go (it then fails later, like every request).
    virtual std::string send(Request& r) = 0;
    // The transfer stops and reports nothing more (a cancel, or everything going away).
    virtual void stop(Request& r) = 0;
    // Moves the transfers on, before the queue is handed over.
    virtual void step() {}
    // Drops what the backend keeps between requests (cached connections).
    virtual void reset() {}
};

class Requests {
  public:
    explicit Requests(Transport& transport) : transport_(transport) {}
    ~Requests();
    Requests(const Requests&) = delete;
    Requests& operator=(const Requests&) = delete;

    // The public calls of Http.h.
    RequestId get(const std::string& url, const RequestOptions& options,
                  std::function<void(const Response&)> completion);
    RequestId download(const std::string& url, const std::string& fileName,
                       std::function<void(const DownloadEvent&)> listener);
    void cancel(RequestId id);
    std::size_t pendingCount() const { return busy_.size(); }
    void pump();
    void reset();
    Settings& settings() { return settings_; }

    // For the backend. A request on the wire, or null once it has finished or was cancelled.
    Request* find(RequestId id);
    void forEachActive(const std::function<void(Request&)>& f);
    bool onTheWire() const { return !active_.empty(); }
    bool hasDeliveries() const { return !deliveries_.empty(); }
    // Queues a download's began and progress events when there is something new to tell.
    void reportProgress(Request& r);
    // The transfer is over: failure says why it failed, empty when it did not (a status of 400 or
    // more fails too). The request's completion or last event is queued and the request is gone.
    void finish(RequestId id, std::string failure);

  private:
    struct Delivery {
        RequestId id = 0;
        bool last = false;  // the request's final event: it stops counting as busy
        std::function<void()> call;
    };

    std::unique_ptr<Request> create(Kind kind, const std::string& url);
    RequestId start(std::unique_ptr<Request> r);
    RequestId failEarly(std::unique_ptr<Request> r, const std::string& message);
    void complete(Request& r, std::string failure);
    void completeDownload(Request& r, std::string failure);
    void queueDownloadEvent(const Request& r, DownloadEvent e);
    void enqueue(RequestId id, bool last, std::function<void()> call);
    void deliverAll();
    void finishBusy(RequestId id);
    void armPump();
    void stopPumpIfIdle();

    Transport& transport_;
    std::map<RequestId, std::unique_ptr<Request>> active_;
    std::deque<Delivery> deliveries_;
    std::set<RequestId> busy_;  // started and not yet finally delivered or cancelled
    RequestId nextId_ = 1;
    TimerId pumpTimer_ = 0;
    Settings settings_;
};

// The build's one backend, defined by it.
Transport& transport();
// The requests of Http.h's calls, over that backend.
Requests& requests();

}  // namespace engine::http::detail
