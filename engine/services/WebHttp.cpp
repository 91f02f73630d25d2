// HTTP in a page: the browser's fetch, with the desktop client's rules (deadline, stall and
// connect timeouts, body limit, downloads kept whole or not at all) and its events, which arrive
// on the event thread through the same queue (HttpRequests). The browser follows redirects and does
// TLS; the page is served from the feed's own origin, so no cross-origin rules apply.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/services/Http.h"
#include "engine/services/HttpRequests.h"

namespace engine::http::detail {
namespace {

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

bool fetchable(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (scheme == "http" || scheme == "https") && url.find_first_of(" \t\r\n") == std::string::npos;
}

int clampMs(long ms) { return static_cast<int>(std::clamp<long>(ms, 0, 1L << 30)); }

class PageTransport : public Transport {
  public:
    // The page keeps the transfer; this side needs nothing beyond the shared request.
    std::unique_ptr<Request> create() override { return std::make_unique<Request>(); }
    std::string send(Request& r) override {
        if (!fetchable(r.url)) return "only http and https addresses are fetched";
        std::string lines;  // "Name: value" lines for the page
        for (const Header& h : r.requestHeaders) lines += h.name + ": " + h.value + "\n";
        const Settings& settings = requests().settings();
        pageFetch(static_cast<unsigned>(r.id), r.url.c_str(), lines.c_str(),
                  clampMs(settings.connectTimeoutMs), clampMs(settings.stallTimeoutMs),
                  clampMs(settings.deadlineMs));
        return {};
    }
    void stop(Request& r) override { pageCancel(static_cast<unsigned>(r.id)); }
};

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

// A script step gives the browser its turn while requests are out, so their answers come in.
const bool eventWaiterSet = [] {
    setEventWaiter([](Millis maxRealMs) {
        if (!requests().onTheWire() || !pageCanSleep()) return false;
        emscripten_sleep(static_cast<unsigned>(std::clamp<Millis>(maxRealMs, 1, 17)));
        return requests().onTheWire();
    });
    return true;
}();

}  // namespace

Transport& transport() {
    static PageTransport t;
    return t;
}

}  // namespace engine::http::detail

// The page's fetch reports here, between frames, on the one thread there is.
extern "C" {

EMSCRIPTEN_KEEPALIVE void golmundo_fetch_head(unsigned id, int status, double length, const char* headerLines) {
    namespace detail = engine::http::detail;
    if (detail::Request* r = detail::requests().find(id)) {
        r->status = status;
        r->length = static_cast<std::int64_t>(length);
        r->headers = detail::parseHeaderLines(headerLines ? headerLines : "");
        detail::requests().reportProgress(*r);
    }
}

// False stops the transfer: too large, or the file cannot take it.
EMSCRIPTEN_KEEPALIVE int golmundo_fetch_chunk(unsigned id, const char* data, int size) {
    namespace detail = engine::http::detail;
    detail::Request* r = detail::requests().find(id);
    if (!r || size < 0 || !detail::take(*r, data, static_cast<std::size_t>(size))) return 0;
    detail::requests().reportProgress(*r);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void golmundo_fetch_end(unsigned id, int status, const char* message) {
    namespace detail = engine::http::detail;
    detail::Request* r = detail::requests().find(id);
    if (!r) return;
    if (status > 0) r->status = status;
    detail::requests().finish(id, message ? message : "");
    // Completions wait for the loop, as on the desktop, but without the pump period's delay.
    engine::post([] { engine::http::pump(); });
}

}  // extern "C"
