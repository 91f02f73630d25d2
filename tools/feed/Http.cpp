/*
 * Serves HTTP/1.x with one epoll thread and a pool of blocking workers. The event thread owns a
 * connection while its request head arrives; a complete head moves it through queue to a worker,
 * which parses it, calls the handler and sends the answer, and a connection worth keeping goes
 * back through returned. The mutex guards both lists and the set of descriptors being answered,
 * and an eventfd wakes the event thread. bind has to succeed before start, and stop joins the
 * threads before it closes the descriptors they share.
 */
#include "tools/feed/Http.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace feed {
namespace {

using Clock = std::chrono::steady_clock;

std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        case 505: return "HTTP Version Not Supported";
        default: return "Status";
    }
}

// Where the head ends (after its blank line), or npos. A bare LF is taken as a line end too.
std::size_t headEnd(const std::string& buffer) {
    auto crlf = buffer.find("\r\n\r\n");
    auto lf = buffer.find("\n\n");
    if (crlf == std::string::npos && lf == std::string::npos) return std::string::npos;
    // The test compares the two possible ends, so the blank line that finishes first wins: a CRLF
    // one at 10 and an LF one at 20 give 14.
    if (lf == std::string::npos || (crlf != std::string::npos && crlf + 2 < lf)) return crlf + 4;
    return lf + 2;
}

bool isToken(std::string_view text) {
    // An empty text is no token, so parseHead refuses a header line that begins with its colon.
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
    });
}

struct Parsed {
    HttpRequest request;
    bool http11 = false;
    bool hasBody = false;
};

// The head's request line and fields; false for anything that is not a plain request.
bool parseHead(std::string_view head, Parsed& out) {
    // These are views into the caller's buffer, so what outlives the call is copied into strings
    // below.
    std::vector<std::string_view> lines;
    while (!head.empty()) {
        auto at = head.find('\n');
        auto line = head.substr(0, at);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (at == std::string_view::npos) break;
        head.remove_prefix(at + 1);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.empty()) return false;
    std::string_view first = lines[0];
    // The first and last space cut the line: in "GET /a HTTP/1.1" they are at 3 and 6, leaving the
    // 2 characters "/a" between. One space alone makes both positions equal and is refused, and a
    // further space ends up inside the target, where the next check finds it.
    auto a = first.find(' '), b = first.rfind(' ');
    if (a == std::string_view::npos || a == b) return false;
    std::string_view method = first.substr(0, a), target = first.substr(a + 1, b - a - 1),
                     version = first.substr(b + 1);
    if (!isToken(method) || target.empty() || target.front() != '/' || target.find(' ') != std::string_view::npos)
        return false;
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return false;
    out.http11 = version == "HTTP/1.1";
    out.request.method = std::string(method);
    out.request.target = std::string(target);
    // Only the part before the question mark is decoded; target keeps the query as it was sent.
    if (!percentDecode(target.substr(0, target.find('?')), out.request.path)) return false;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        auto colon = line.find(':');
        // A folded line (starting with a blank) is refused, as HTTP/1.1 says a server may.
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) return false;
        std::string name = lower(std::string(line.substr(0, colon)));
        std::string value(trim(line.substr(colon + 1)));
        // Names are lower-cased first, so "a: 1" and "A: 2" meet under one key and become "1, 2".
        auto [it, fresh] = out.request.headers.emplace(name, value);
        if (!fresh) it->second += ", " + value;
    }
    auto length = out.request.headers.find("content-length");
    // The body itself is not read here. The flag makes serve close the connection after the
    // answer, since the body's bytes would otherwise be taken for the next request's head.
    out.hasBody = out.request.headers.count("transfer-encoding") > 0 ||
                  (length != out.request.headers.end() && length->second != "0");
    return true;
}

// An explicit close wins. Without one, HTTP/1.1 stays open by default and HTTP/1.0 has to ask for
// it.
bool wantsKeepAlive(const Parsed& parsed) {
    std::string connection = lower(parsed.request.header("connection"));
    if (connection.find("close") != std::string::npos) return false;
    return parsed.http11 || connection.find("keep-alive") != std::string::npos;
}

// Both parts in one call where they fit, so a small answer leaves as one segment.
bool sendAll(int fd, std::string_view first, std::string_view second = {}) {
    while (!first.empty() || !second.empty()) {
        iovec parts[2] = {{const_cast<char*>(first.data()), first.size()},
                          {const_cast<char*>(second.data()), second.size()}};
        msghdr message{};
        // Once the first part is gone, only the second is offered.
        message.msg_iov = first.empty() ? parts + 1 : parts;
        message.msg_iovlen = first.empty() ? 1 : 2;
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // could end the process.
        ssize_t sent = ::sendmsg(fd, &message, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        size_t n = size_t(sent);
        // A short write is taken off the first part before the second: with 100 and 50 bytes
        // waiting and 120 sent, 30 of the second remain. A send timeout counts as failure and ends
        // the call.
        size_t fromFirst = std::min(n, first.size());
        first.remove_prefix(fromFirst);
        second.remove_prefix(n - fromFirst);
    }
    return true;
}

void setBlocking(int fd, bool blocking) {
    int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

// A client's socket with the bytes received but not yet used, which may already hold part of the
// next request. By the deadline the head must be complete.
struct Connection {
    int fd = -1;
    std::string buffer;
    Clock::time_point deadline;
};

}  // namespace

std::string HttpRequest::header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

void HttpResponse::setHeader(const std::string& name, const std::string& value) {
    // The first name that matches in any letter case gets the new value and keeps its own spelling
    // and place.
    for (auto& [n, v] : headers)
        if (lower(n) == lower(name)) {
            v = value;
            return;
        }
    headers.emplace_back(name, value);
}

std::string HttpResponse::header(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (lower(n) == lower(name)) return v;
    return {};
}

bool HttpResponse::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return lower(h.first) == lower(name); });
}

void HttpResponse::setContent(std::string content, const std::string& type) {
    body = std::move(content);
    // Body and shared are alternatives, so setting one clears the other and no earlier content is
    // left behind.
    shared.reset();
    setHeader("Content-Type", type);
}

void HttpResponse::setContent(std::shared_ptr<const std::string> content, const std::string& type) {
    shared = std::move(content);
    body.clear();
    setHeader("Content-Type", type);
}

// Turns each %XX into its byte, so %2F gives 2 * 16 + 15 = 47, a slash; a plus sign stays a plus.
// After a false return, out holds only what was decoded before the bad escape.
bool percentDecode(std::string_view text, std::string& out) {
    out.clear();
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits have to exist: in "a%2" the sign is at 1 and 1 + 2 reaches the size of 3, so
        // it fails.
        if (i + 2 >= text.size()) return false;
        int high = hex(text[i + 1]), low = hex(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out += char(high * 16 + low);
        i += 2;
    }
    return true;
}

// State shared by the event thread and the workers. A connection has one owner at a time, being in
// reading, in queue, with a worker or in returned, and whoever holds it at its end closes the
// descriptor.
struct HttpServer::Impl {
    int listener = -1;
    int epoll = -1;
    int wake = -1;
    HttpHandler handler;
    HttpLimits limits;
    std::thread reactor;
    std::vector<std::thread> workers;
    std::atomic<bool> stopping{false};
    std::atomic<bool> serving{false};
    std::atomic<std::size_t> open{0};

    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::unique_ptr<Connection>> queue;     // complete heads for the workers
    std::deque<std::unique_ptr<Connection>> returned;  // kept alive, back to the event thread
    std::set<int> answering;                           // shut at stop so no send blocks it

    // Only the event thread touches these.
    std::map<int, std::unique_ptr<Connection>> reading;
    bool listenerPaused = false;
    Clock::time_point resumeListener;

    // Pairs with the increment in accepting; closing a client's descriptor any other way would
    // leave open too high and use up the connection limit.
    void closeConnection(int fd) {
        ::close(fd);
        open--;
    }

    // The eventfd adds up its writes, so several notices before the next read cause one wake,
    // which takes the entire returned list.
    void notifyEventThread() {
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(wake, &one, sizeof one);
    }

    void watch(std::unique_ptr<Connection> c) {
        // Epoll is level-triggered here, so bytes that came in while a worker had the connection
        // are reported at once.
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = c->fd;
        if (epoll_ctl(epoll, EPOLL_CTL_ADD, c->fd, &event) != 0) {
            closeConnection(c->fd);
            return;
        }
        reading[c->fd] = std::move(c);
    }

    // Hands a connection with a complete head to one worker. It must be out of epoll by now, or
    // the event thread would read from the same socket.
    void dispatch(std::unique_ptr<Connection> c) {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(c));
        }
        ready.notify_one();
    }

    // A head that took too long or grew too big gets a short answer, sent only if it fits now.
    void refuse(int fd, int status) {
        std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) +
                             "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
        [[maybe_unused]] auto sent = ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        closeConnection(fd);
    }

    void accepting() {
        // Takes all waiting clients until accept4 reports that none is left, which needs the
        // listener to be non-blocking.
        while (true) {
            int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    // Out of descriptors: leave the rest in the backlog a moment rather than spin.
                    epoll_ctl(epoll, EPOLL_CTL_DEL, listener, nullptr);
                    listenerPaused = true;
                    // The loop's sweep in expire puts the listener back after this time.
                    resumeListener = Clock::now() + std::chrono::milliseconds(100);
                }
                return;
            }
            // Counted before the test and uncounted by closeConnection: with a limit of 100, the
            // 101st client is accepted and closed without an answer.
            if (++open > limits.connections) {
                closeConnection(fd);
                continue;
            }
            auto c = std::make_unique<Connection>();
            c->fd = fd;
            c->deadline = Clock::now() + limits.headDeadline;
            watch(std::move(c));
        }
    }

    void readable(int fd) {
        auto it = reading.find(fd);
        if (it == reading.end()) return;
        Connection& c = *it->second;
        char chunk[4096];
        bool closed = false;
        while (true) {
            ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got > 0) {
                c.buffer.append(chunk, size_t(got));
                // Leaving the loop above the limit keeps a client that sends without pause from
                // holding the event thread.
                if (c.buffer.size() > limits.headBytes) break;
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            closed = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
        bool complete = headEnd(c.buffer) != std::string::npos;
        // Keep waiting only while the head is unfinished, the peer is still sending and the limit
        // is not passed.
        if (!complete && !closed && c.buffer.size() <= limits.headBytes) return;
        epoll_ctl(epoll, EPOLL_CTL_DEL, fd, nullptr);
        // Ownership leaves the map before the erase, which would otherwise free the connection.
        auto connection = std::move(it->second);
        reading.erase(it);
        // Only the head counts against the limit: with 8192 allowed, a head ending at 300 passes
        // even if 9000 bytes are buffered. A complete head is also served when the peer has
        // finished sending, since it may still be reading.
        if (complete && headEnd(connection->buffer) <= limits.headBytes) dispatch(std::move(connection));
        else if (closed) closeConnection(fd);
        else refuse(fd, 431);
    }

    // Ends connections whose head is overdue, including kept ones that sent no further request,
    // and resumes a paused listener.
    void expire() {
        auto now = Clock::now();
        for (auto it = reading.begin(); it != reading.end();) {
            if (it->second->deadline > now) {
                ++it;
                continue;
            }
            epoll_ctl(epoll, EPOLL_CTL_DEL, it->first, nullptr);
            refuse(it->first, 408);
            // erase returns the next position; going on from the erased one would be undefined.
            it = reading.erase(it);
        }
        if (listenerPaused && now >= resumeListener) {
            epoll_event event{};
            event.events = EPOLLIN;
            event.data.fd = listener;
            epoll_ctl(epoll, EPOLL_CTL_ADD, listener, &event);
            listenerPaused = false;
        }
    }

    void takeReturned() {
        std::uint64_t count = 0;
        // The counter is reset before the list is taken. In the other order, a connection returned
        // between the two steps would lose its wake and sit in the list until another notice came.
        [[maybe_unused]] auto got = ::read(wake, &count, sizeof count);
        std::deque<std::unique_ptr<Connection>> back;
        {
            std::lock_guard lock(mutex);
            back.swap(returned);
        }
        for (auto& c : back) {
            // The next request may already be whole in the buffer. No socket event would announce
            // it, so it goes straight to a worker.
            if (headEnd(c->buffer) != std::string::npos) dispatch(std::move(c));
            else watch(std::move(c));
        }
    }

    void eventLoop() {
        epoll_event events[256];
        auto lastSweep = Clock::now();
        while (!stopping) {
            // Deadlines are kept to a tenth of a second; the sweep costs one look per connection.
            int n = epoll_wait(epoll, events, 256, 100);
            // A failed or interrupted wait gives -1 and skips this loop.
            for (int i = 0; i < n && !stopping; ++i) {
                int fd = events[i].data.fd;
                if (fd == wake) takeReturned();
                else if (fd == listener) accepting();
                else readable(fd);
            }
            // Timed by the clock and not by an idle wait, so deadlines are also kept while events
            // arrive without a break.
            if (Clock::now() - lastSweep >= std::chrono::milliseconds(100)) {
                expire();
                lastSweep = Clock::now();
            }
        }
        // Closes what the event thread still holds; stop does the same for queue and returned.
        for (auto& [fd, c] : reading) closeConnection(fd);
        reading.clear();
    }

    void answer(Connection& c, const Parsed& parsed, HttpResponse& response, bool& keepAlive) {
        bool head = parsed.request.method == "HEAD";
        bool streamed = bool(response.stream);
        // A streamed body has no length header, so closing the connection is what marks its end.
        keepAlive = keepAlive && !streamed && !stopping;
        std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) + "\r\n";
        for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
        bool bodiless = response.status == 304 || response.status == 204;
        const std::string& body = response.content();
        // HEAD still announces the length of the body it leaves out, while 304 and 204 carry
        // neither.
        if (!streamed && !bodiless) out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
        // From here the worker may block in a send, with the timeout below bounding each wait.
        setBlocking(c.fd, true);
        timeval timeout{};
        // The milliseconds are split in two: 1500 becomes 1 second and 500000 microseconds.
        timeout.tv_sec = long(limits.sendTimeout.count() / 1000);
        timeout.tv_usec = long(limits.sendTimeout.count() % 1000) * 1000;
        setsockopt(c.fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        bool ok = sendAll(c.fd, out, !head && !bodiless && !streamed ? std::string_view(body) : std::string_view());
        if (ok && streamed && !head) {
            std::string piece;
            // A false return ends the body, and anything that call put into piece is not sent.
            while (!stopping && response.stream(piece)) {
                if (!sendAll(c.fd, piece)) break;
                piece.clear();
            }
        }
        keepAlive = keepAlive && ok;
        // The event thread reads until the socket would block, so the connection has to go back
        // non-blocking.
        if (keepAlive) setBlocking(c.fd, false);
    }

    // One request of a connection; true when the connection stays open for the next one.
    bool serve(Connection& c) {
        std::size_t end = headEnd(c.buffer);
        Parsed parsed;
        bool valid = parseHead(std::string_view(c.buffer).substr(0, end), parsed);
        // Only the head is removed; bytes behind it may begin the next request and stay for
        // takeReturned to look at.
        c.buffer.erase(0, end);
        HttpResponse response;
        bool keepAlive = limits.keepAlive && valid && wantsKeepAlive(parsed) && !parsed.hasBody;
        if (!valid) {
            response.status = 400;
            response.setContent("Bad Request", "text/plain");
        } else {
            try {
                handler(parsed.request, response);
            } catch (const std::exception&) {
                // Starting from a fresh response discards headers or content the handler had set
                // before it threw.
                response = HttpResponse{};
                response.status = 500;
                response.setContent("Internal Server Error", "text/plain");
            }
        }
        // A drop sends no bytes at all: the socket is shut here and work closes it after the false
        // return.
        if (response.drop) {
            ::shutdown(c.fd, SHUT_RDWR);
            return false;
        }
        answer(c, parsed, response, keepAlive);
        return keepAlive;
    }

    void work() {
        while (true) {
            std::unique_ptr<Connection> c;
            {
                std::unique_lock lock(mutex);
                ready.wait(lock, [this] { return stopping || !queue.empty(); });
                // Stopping is looked at before the queue, so waiting connections are left for stop
                // to close.
                if (stopping) return;
                c = std::move(queue.front());
                queue.pop_front();
                // Entered under the same lock as the pop, so stop either finds this descriptor in
                // the set or sets stopping before a worker takes the connection.
                answering.insert(c->fd);
            }
            bool keep = serve(*c);
            std::lock_guard lock(mutex);
            // Removed before the descriptor is closed: its number can be reused at once, and stop
            // would then shut down the wrong socket.
            answering.erase(c->fd);
            if (keep && !stopping) {
                // The next head gets the full time again, which also limits how long a kept
                // connection may sit idle.
                c->deadline = Clock::now() + limits.headDeadline;
                returned.push_back(std::move(c));
                notifyEventThread();
            } else {
                closeConnection(c->fd);
            }
        }
    }
};

HttpServer::HttpServer() : impl_(std::make_unique<Impl>()) {}

HttpServer::~HttpServer() { stop(); }

// Returns the port actually bound, or 0 with the reason in error. Port 0 asks the system to choose
// one, so the caller has to use the returned number.
int HttpServer::bind(const std::string& host, int port, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (int code = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); code != 0) {
        error = "cannot listen on " + host + ": " + gai_strerror(code);
        return 0;
    }
    int fd = -1;
    // Tries each address the host resolves to until one both binds and listens; a socket that
    // fails is closed before the next try.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int yes = 1;
        // Not SO_REUSEPORT: a second server on a port in use has to fail, not share it.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) {
        error = port == 0 ? "cannot bind an ephemeral port on " + host
                          : "cannot bind " + host + ":" + std::to_string(port);
        return 0;
    }
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size);
    impl_->listener = fd;
    if (bound.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6&>(bound).sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in&>(bound).sin_port);
}

void HttpServer::start(HttpHandler handler, HttpLimits limits) {
    Impl& s = *impl_;
    s.handler = std::move(handler);
    s.limits = limits;
    s.epoll = epoll_create1(EPOLL_CLOEXEC);
    s.wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // The listener and the wake descriptor are registered before any thread runs, so the event
    // loop finds both from its first wait.
    for (int fd : {s.listener, s.wake}) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        epoll_ctl(s.epoll, EPOLL_CTL_ADD, fd, &event);
    }
    s.serving = true;
    s.reactor = std::thread([&s] { s.eventLoop(); });
    // At least one worker is started even for a limit of 0 or less, or complete heads would never
    // be answered.
    for (int i = 0; i < std::max(1, limits.workers); ++i) s.workers.emplace_back([&s] { s.work(); });
}

void HttpServer::stop() {
    Impl& s = *impl_;
    // When nothing is serving, only the listener can be open, as after bind without start; this is
    // also the path the destructor takes after an earlier stop.
    if (!s.serving.exchange(false)) {
        if (s.listener >= 0) ::close(s.listener);
        s.listener = -1;
        return;
    }
    {
        std::lock_guard lock(s.mutex);
        // Set under the mutex, so a worker cannot miss it between testing its condition and going
        // to sleep. Shutting the sockets being answered releases workers blocked in a send.
        s.stopping = true;
        for (int fd : s.answering) ::shutdown(fd, SHUT_RDWR);
    }
    s.ready.notify_all();
    s.notifyEventThread();
    if (s.reactor.joinable()) s.reactor.join();
    for (auto& w : s.workers)
        if (w.joinable()) w.join();
    s.workers.clear();
    // The threads have ended, so the lists can be walked without the lock, and the shared
    // descriptors can be closed after them.
    for (auto* list : {&s.queue, &s.returned})
        for (auto& c : *list) s.closeConnection(c->fd);
    s.queue.clear();
    s.returned.clear();
    ::close(s.listener);
    ::close(s.epoll);
    ::close(s.wake);
    s.listener = s.epoll = s.wake = -1;
}

bool HttpServer::running() const { return impl_->serving; }

}  // namespace feed
