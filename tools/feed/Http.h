#pragma once
// The feed's HTTP/1.1 connections: request heads are read by one event thread with a deadline
// for the whole head, so clients that send slowly (or never finish) hold only a descriptor and
// never a worker; complete requests go to a pool of workers that answer them.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace feed {

struct HttpRequest {
    std::string method;
    std::string target;  // as sent: path and query
    std::string path;    // decoded, without the query
    std::map<std::string, std::string> headers;  // names in lower case
    std::string header(const std::string& lowerName) const;
};

struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // A body shared with whoever made it (a big document is sent without a copy); wins over `body`.
    std::shared_ptr<const std::string> shared;
    // A body made as it goes, for as long as it returns true (one piece a call); sent without
    // a length and ended by closing the connection.
    std::function<bool(std::string& piece)> stream;
    bool drop = false;  // close the connection without any answer

    void setHeader(const std::string& name, const std::string& value);
    std::string header(const std::string& name) const;  // empty when absent
    bool hasHeader(const std::string& name) const;
    void setContent(std::string content, const std::string& type);
    void setContent(std::shared_ptr<const std::string> content, const std::string& type);
    const std::string& content() const { return shared ? *shared : body; }
};

struct HttpLimits {
    // From a connection's start (or the end of its last answer) to the end of the next head.
    std::chrono::milliseconds headDeadline{5000};
    std::size_t headBytes = 16 * 1024;
    int workers = 32;
    std::size_t connections = 4096;  // open at once; more are closed at once
    std::chrono::milliseconds sendTimeout{10000};  // one send to a client that does not read
    bool keepAlive = true;  // false: every answer closes its connection
};

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;

class HttpServer {
public:
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds host:port (port 0: a free one); the bound port, or 0 with the reason in `error`.
    int bind(const std::string& host, int port, std::string& error);
    // Serves on the event thread and the workers until stop().
    void start(HttpHandler handler, HttpLimits limits = {});
    // Closes the port and every connection, and waits for the threads; safe to call twice.
    void stop();
    bool running() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// "%41%2e" -> "A."; false for a broken escape.
bool percentDecode(std::string_view text, std::string& out);

}  // namespace feed
