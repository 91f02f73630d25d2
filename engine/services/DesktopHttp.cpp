// HTTP on the desktop: libcurl's multi interface moves the transfers on between frames and in the
// frame's idle wait; the bookkeeping around them is HttpRequests'.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/Http.h"
#include "engine/services/HttpRequests.h"

namespace engine::http::detail {
namespace {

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
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Network timeouts run on real time, whatever the engine clock does.
using Clock = std::chrono::steady_clock;

struct CurlRequest : Request {
    std::unique_ptr<CURL, EasyDeleter> easy;
    bool inMulti = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool stalled = false;
    bool secure = false;  // an https address: redirects stay on https
    Clock::time_point lastActivity = Clock::now();
    long stallTimeoutMs = 0;
    std::unique_ptr<curl_slist, SlistDeleter> sentHeaders;
};

CurlRequest& curlOf(Request& r) { return static_cast<CurlRequest&>(r); }

std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* user) {
    auto* r = static_cast<CurlRequest*>(user);
    const std::size_t len = size * count;
    r->lastActivity = Clock::now();
    return take(*r, data, len) ? len : 0;  // anything short of len aborts the transfer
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
    auto* r = static_cast<CurlRequest*>(user);
    r->lastActivity = Clock::now();
    const std::size_t len = size * count;
    const std::string_view line(data, len);
    if (line.substr(0, 5) == "HTTP/") {
        r->headers.clear();
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        r->headers.push_back(
            {std::string(trimmed(line.substr(0, colon))), std::string(trimmed(line.substr(colon + 1)))});
    }
    return len;
}

// Why the transfer failed; the body's own refusals are worded by HttpRequests.
std::string describe(const CurlRequest& r, CURLcode code) {
    if (r.stalled) return "no data for " + std::to_string(r.stallTimeoutMs) + " ms";
    if (r.secure && code == CURLE_UNSUPPORTED_PROTOCOL)
        return "redirect from https to another protocol refused";
    if (r.status >= 400) return "HTTP status " + std::to_string(r.status);
    if (r.errorBuffer[0]) return r.errorBuffer;
    return curl_easy_strerror(code);
}

std::int64_t estimatedLength(const CurlRequest& r) {
    curl_off_t length = -1;
    if (curl_easy_getinfo(r.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) return -1;
    return length;
}

class CurlTransport : public Transport {
  public:
    std::unique_ptr<Request> create() override { return std::make_unique<CurlRequest>(); }
    std::string send(Request& request) override;
    void stop(Request& request) override { detach(curlOf(request)); }
    void step() override;
    void reset() override { multi_.reset(); }  // closes cached connections too

    bool waitForTransfers(Millis maxRealMs);

  private:
    void configure(CurlRequest& r);
    void detach(CurlRequest& r) {
        if (r.inMulti && multi_) curl_multi_remove_handle(multi_.get(), r.easy.get());
        r.inMulti = false;
    }
    void end(CurlRequest& r, CURLcode code);

    CurlGlobal global_;  // first in, last out
    std::unique_ptr<CURLM, MultiDeleter> multi_;
};

void CurlTransport::configure(CurlRequest& r) {
    const Settings& settings = requests().settings();
    CURL* e = r.easy.get();
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(r.id)));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    r.secure = curl_strnequal(r.url.c_str(), "https://", 8) != 0;
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, r.secure ? "https" : "http,https");
    if (!settings.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    if (settings.deadlineMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, settings.deadlineMs);
    // Stalls are timed here rather than with libcurl's low-speed check, which averages over
    // several seconds and so fails up to five seconds late.
    r.stallTimeoutMs = settings.stallTimeoutMs;
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
    for (const Header& h : r.requestHeaders) {
        curl_slist* more = curl_slist_append(r.sentHeaders.get(), (h.name + ": " + h.value).c_str());
        if (!more) continue;
        r.sentHeaders.release();
        r.sentHeaders.reset(more);
    }
    if (r.sentHeaders) curl_easy_setopt(e, CURLOPT_HTTPHEADER, r.sentHeaders.get());
}

std::string CurlTransport::send(Request& request) {
    CurlRequest& r = curlOf(request);
    if (!multi_) multi_.reset(curl_multi_init());
    r.easy.reset(curl_easy_init());
    if (r.easy) configure(r);
    if (!r.easy || !multi_ || curl_multi_add_handle(multi_.get(), r.easy.get()) != CURLM_OK)
        return "cannot start the request";
    r.inMulti = true;
    return {};
}

void CurlTransport::end(CurlRequest& r, CURLcode code) {
    curl_easy_getinfo(r.easy.get(), CURLINFO_RESPONSE_CODE, &r.status);
    detach(r);
    if (code == CURLE_FILESIZE_EXCEEDED) r.tooLarge = true;
    r.length = estimatedLength(r);
    const bool failed = code != CURLE_OK || r.status >= 400 || r.tooLarge || r.writeFailed || r.stalled;
    requests().finish(r.id, failed ? describe(r, code) : std::string());
}

// Moves the transfers on and queues what finished; the completions run later, from the loop.
void CurlTransport::step() {
    Requests& all = requests();
    if (!multi_ || !all.onTheWire()) return;
    int running = 0;
    curl_multi_perform(multi_.get(), &running);
    const auto now = Clock::now();
    std::vector<RequestId> stalled;
    all.forEachActive([&](Request& request) {
        CurlRequest& r = curlOf(request);
        r.length = estimatedLength(r);
        all.reportProgress(r);
        if (r.stallTimeoutMs > 0 && now - r.lastActivity > std::chrono::milliseconds(r.stallTimeoutMs))
            stalled.push_back(r.id);
    });
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_.get(), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        const auto id = static_cast<RequestId>(reinterpret_cast<std::uintptr_t>(priv));
        if (Request* r = all.find(id)) end(curlOf(*r), msg->data.result);
    }
    for (RequestId id : stalled) {
        Request* r = all.find(id);
        if (!r) continue;  // finished in this very step
        curlOf(*r).stalled = true;
        end(curlOf(*r), CURLE_OPERATION_TIMEDOUT);
    }
}

// The rest of a frame is spent in the sockets' poll, so bytes are read as they arrive and a
// finished transfer is handed over at the start of the next frame, not a pump period later.
bool CurlTransport::waitForTransfers(Millis maxRealMs) {
    Requests& all = requests();
    if (!multi_ || !all.onTheWire()) return false;
    int running = 0;
    curl_multi_perform(multi_.get(), &running);  // sends what a new request has to send
    long curlTimeout = -1;
    curl_multi_timeout(multi_.get(), &curlTimeout);
    long wait = static_cast<long>(maxRealMs);
    if (curlTimeout >= 0) wait = std::min(wait, curlTimeout);
    int ready = 0;
    curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(wait), &ready);
    const bool hadDeliveries = all.hasDeliveries();
    step();
    if (!hadDeliveries && all.hasDeliveries()) post([] { pump(); });
    return all.onTheWire();
}

CurlTransport& curlTransport() {
    static CurlTransport t;
    return t;
}

const bool eventWaiterSet = [] {
    setEventWaiter([](Millis maxRealMs) { return curlTransport().waitForTransfers(maxRealMs); });
    return true;
}();

}  // namespace

Transport& transport() { return curlTransport(); }

}  // namespace engine::http::detail
