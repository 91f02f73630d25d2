#pragma once
// HTTP client: libcurl on the desktop, the browser's fetch in a page; completions arrive on the event thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::http {

struct Header {
    std::string name;  // as the server or the caller wrote it
    std::string value;
};
using Headers = std::vector<Header>;

// The value of the first header of that name, whatever its case (names are ASCII). Inline, so
// that every backend of this interface shares it.
inline std::optional<std::string> findHeader(const Headers& headers, std::string_view name) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const Header& h : headers) {
        if (h.name.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; same && i < name.size(); ++i) same = lower(h.name[i]) == lower(name[i]);
        if (same) return h.value;
    }
    return std::nullopt;
}

struct Response {
    bool isError = false;             // network failure, timeout, status >= 400, body too large
    long status = 0;                  // HTTP status when one arrived
    std::string errorMessage;         // for the log
    std::optional<std::string> body;  // absent on errors and when the server sent nothing
    Headers headers;                  // of the final response (after redirects); empty on errors

    // 304: what the caller holds is still current; there is no body.
    bool notModified() const { return !isError && status == 304; }
    std::optional<std::string> header(std::string_view name) const { return findHeader(headers, name); }
};

struct RequestOptions {
    // Sent with the request, after the platform's own (a conditional request: If-None-Match,
    // If-Modified-Since). Names and values must not hold line breaks; such a header is dropped.
    Headers headers;
};

using RequestId = std::uint64_t;

RequestId get(const std::string& url, std::function<void(const Response&)> completion);
RequestId get(const std::string& url, const RequestOptions& options,
              std::function<void(const Response&)> completion);

enum class DownloadPhase { began, progress, ended };
struct DownloadEvent {
    DownloadPhase phase = DownloadPhase::began;
    bool isError = false;
    long status = 0;
    std::string errorMessage;
    std::int64_t bytesTransferred = 0, bytesEstimated = -1;
    std::string fileName;  // in the documents directory
};
// Writes the body to a temporary file and renames it to fileName (in the documents directory) once
// complete, so a failed download keeps the previous file. Events: began, progress (bytes so far),
// then one ended, with isError set on failure. fileName is a plain name, no folders.
RequestId download(const std::string& url, const std::string& fileName,
                   std::function<void(const DownloadEvent&)> listener);

// After cancel the completion never runs.
void cancel(RequestId id);
// Requests whose final completion has not run yet.
std::size_t pendingCount();

// Moves the transfers on and hands finished ones to their completions. A repeating engine timer
// calls it while requests are pending; calling it more often (once per frame) is harmless.
void pump();
// Cancels everything and restores the default settings (tests; before loop::reset).
void reset();

// Read when a request starts. TLS certificates are always verified; only http and https are
// fetched, and an https request never follows a redirect to http.
struct Settings {
    long connectTimeoutMs = 10000;
    long stallTimeoutMs = 30000;  // no byte for this long fails the transfer
    long deadlineMs = 60000;      // the whole request, however steadily the bytes come
    std::int64_t maxBodyBytes = 16 * 1024 * 1024;
    std::string caFile;  // certificates to trust instead of the system's (tests); empty: the system's
};
Settings& settings();

// Appends a query key to an address, percent-encoding the value.
std::string withQuery(const std::string& url, const std::string& key, const std::string& value);

}  // namespace engine::http
