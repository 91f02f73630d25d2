#pragma once
// HTTP client over libcurl's multi interface; completions arrive on the event thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine::http {

struct Response {
    bool isError = false;             // network failure, timeout, status >= 400, body too large
    long status = 0;                  // HTTP status when one arrived
    std::string errorMessage;         // for the log
    std::optional<std::string> body;  // absent on errors and when the server sent nothing
};

using RequestId = std::uint64_t;

RequestId get(const std::string& url, std::function<void(const Response&)> completion);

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
