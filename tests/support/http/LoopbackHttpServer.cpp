/*
 * Serves HTTP to tests from a loopback port, with answers that can be delayed, dropped, cut short,
 * sent in pieces or made endless. start() binds the port and launches one accept thread, which
 * gives each connection a thread of its own; that thread reads one request, records it, runs the
 * handler and closes the socket. m_mutex guards the routes, the fallback, the request log and the
 * thread list. Socket waits poll in short slices and timed waits sleep on m_wake, so both notice
 * m_stopping and stop() can join the threads.
 */
#include "tests/support/http/LoopbackHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kv::test {

namespace {

constexpr size_t kMaxHead = 64 * 1024;
constexpr size_t kMaxBody = 1024 * 1024;
// Also bounds m_connections, because finished threads stay in that list until stop() joins them.
constexpr int kMaxConnections = 1000;
constexpr auto kClientSilence = std::chrono::seconds(5);
// The longest a single poll runs before its loop looks at m_stopping or a deadline again.
constexpr int kPollSliceMs = 50;

const char* reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

std::string lower(std::string s) {
    // tolower is undefined for negative values other than EOF, so a char that may be signed goes
    // through unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

sockaddr_in loopbackAddress(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return addr;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    m_fallback = [](const Request&) { return Response(404, "not found"); };
}

// The threads use this object, and destroying a std::thread that is still joinable would terminate
// the program.
LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

void LoopbackHttpServer::route(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[path] = std::move(handler);
}

void LoopbackHttpServer::route(const std::string& path, Response fixed) {
    route(path, [fixed](const Request&) { return fixed; });
}

void LoopbackHttpServer::setFallback(Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fallback = std::move(handler);
}

bool LoopbackHttpServer::start() {
    // An acceptor that ended by itself, past its lifetime or connection limit, is still joinable,
    // so this returns false until stop() has joined it.
    if (m_running.load() || m_acceptor.joinable()) return m_running.load();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        std::perror("[testhttp] socket");
        return false;
    }
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Port 0 lets the kernel choose a free port; getsockname then writes the chosen number back
    // into addr.
    sockaddr_in addr = loopbackAddress(0);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || ::listen(fd, 64) != 0) {
        std::perror("[testhttp] bind/listen");
        ::close(fd);
        return false;
    }
    m_listen = fd;
    m_port = ntohs(addr.sin_port);
    // Both flags are set before the thread exists, since acceptLoop() would leave at once on a
    // stale m_stopping.
    m_stopping = false;
    m_running = true;
    m_acceptor = std::thread([this] { acceptLoop(); });
    return true;
}

void LoopbackHttpServer::stop() {
    {
        // The flag changes under the mutex so that a waiter cannot test it, miss the notification
        // and then sleep for its full time.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_acceptor.joinable()) m_acceptor.join();  // it closes the listening socket itself
    // With the acceptor joined, no thread can be added any more. The list is swapped out because
    // connection threads may need m_mutex to finish, so joining them while holding it could
    // deadlock.
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        connections.swap(m_connections);
    }
    for (std::thread& t : connections) t.join();
}

std::string LoopbackHttpServer::url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port()) + pathAndQuery;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requestsFor(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Request> out;
    for (const Request& r : m_requests)
        if (r.path == path) out.push_back(r);
    return out;
}

size_t LoopbackHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

void LoopbackHttpServer::clearRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

LoopbackHttpServer::Response LoopbackHttpServer::redirect(const std::string& location, int status) {
    Response r;
    r.status = status;
    r.headers["Location"] = location;
    r.body = "moved";
    return r;
}

// Binds a port without listening, notes its number and releases it, so a connection there is
// refused as long as nobody else takes the port. Returns 1 if no port could be obtained.
int LoopbackHttpServer::closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 1;
    sockaddr_in addr = loopbackAddress(0);
    socklen_t len = sizeof addr;
    int port = 1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

void LoopbackHttpServer::acceptLoop() {
    const auto deadline = std::chrono::steady_clock::now() + m_lifetime;
    int served = 0;
    const int listenFd = m_listen.load();
    while (!m_stopping.load() && std::chrono::steady_clock::now() < deadline && served < kMaxConnections) {
        pollfd p{listenFd, POLLIN, 0};
        int ready = ::poll(&p, 1, kPollSliceMs);
        // A timeout or an interrupted poll only leads back to the loop's checks.
        if (ready <= 0 || !(p.revents & POLLIN)) continue;
        int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        ++served;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_connections.emplace_back([this, client] { serve(client); });
    }
    // Past its lifetime (or stopped) the server refuses new connections instead of leaving
    // them hanging in the backlog.
    ::close(m_listen.exchange(-1));
    m_running = false;
}

// Returns true when the whole time has passed and false as soon as stop() is called; the predicate
// absorbs spurious wakeups.
bool LoopbackHttpServer::waitUnlessStopped(std::chrono::milliseconds ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_wake.wait_for(lock, ms, [this] { return m_stopping.load(); });
}

bool LoopbackHttpServer::readRequest(int fd, Request* out) {
    std::string data;
    size_t headEnd = std::string::npos;
    size_t wanted = 0;
    // The limit covers the whole request from this moment; arriving bytes do not extend it.
    const auto giveUp = std::chrono::steady_clock::now() + kClientSilence;
    char buf[4096];
    for (;;) {
        // Complete once the head, its four-byte blank-line ending and the body are there. With the
        // head ending at 35 and Content-Length 5, that takes 35 + 4 + 5 = 44 bytes. The npos test
        // comes first because adding to npos would wrap around.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + wanted) break;
        if (m_stopping.load() || std::chrono::steady_clock::now() > giveUp) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kPollSliceMs) <= 0) continue;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the client closed before the request was complete; such a request is neither
        // recorded nor answered.
        if (n <= 0) return false;
        data.append(buf, static_cast<size_t>(n));
        if (headEnd == std::string::npos) {
            headEnd = data.find("\r\n\r\n");
            if (headEnd == std::string::npos) {
                if (data.size() > kMaxHead) return false;
                continue;
            }
            // Parse the head once it is complete.
            size_t lineEnd = data.find("\r\n");
            std::string requestLine = data.substr(0, lineEnd);
            size_t s1 = requestLine.find(' ');
            size_t s2 = requestLine.find(' ', s1 == std::string::npos ? 0 : s1 + 1);
            if (s1 == std::string::npos || s2 == std::string::npos) return false;
            out->method = requestLine.substr(0, s1);
            std::string target = requestLine.substr(s1 + 1, s2 - s1 - 1);
            // "/a?x=1" gives path "/a" and query "x=1". Without a question mark q is npos and
            // substr takes the whole target.
            size_t q = target.find('?');
            out->path = target.substr(0, q);
            out->query = q == std::string::npos ? "" : target.substr(q + 1);
            size_t pos = lineEnd + 2;
            // The last header's line break is the start of the blank-line ending, so pos then
            // becomes headEnd + 2 and the loop stops. A head without headers starts at that value
            // and skips the loop.
            while (pos < headEnd) {
                size_t e = data.find("\r\n", pos);
                std::string line = data.substr(pos, e - pos);
                size_t colon = line.find(':');
                if (colon != std::string::npos)
                    out->headers[lower(trim(line.substr(0, colon)))] = trim(line.substr(colon + 1));
                pos = e + 2;
            }
            auto cl = out->headers.find("content-length");
            if (cl != out->headers.end()) {
                // Text that is not a number yields 0, meaning no body.
                wanted = static_cast<size_t>(std::strtoull(cl->second.c_str(), nullptr, 10));
                if (wanted > kMaxBody) return false;
            }
        }
    }
    out->body = data.substr(headEnd + 4, wanted);
    return true;
}

LoopbackHttpServer::Response LoopbackHttpServer::answer(const Request& req) {
    // The handler is copied under the lock but run outside it, so it can call requests() without
    // deadlocking and a slow one does not hold up other connections. The request is logged first,
    // so it counts even if the reply is later dropped.
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(req);
        auto it = m_routes.find(req.path);
        handler = it != m_routes.end() ? it->second : m_fallback;
    }
    return handler ? handler(req) : Response(404, "not found");
}

bool LoopbackHttpServer::sendUnlessStopped(int fd, const char* data, size_t size) {
    size_t sent = 0;
    while (sent < size) {
        if (m_stopping.load()) return false;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, kPollSliceMs) <= 0) continue;  // a client that does not read
        // MSG_NOSIGNAL keeps a closed connection from killing the test process with SIGPIPE.
        // MSG_DONTWAIT keeps a full buffer from blocking the thread where it could not see
        // m_stopping.
        ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n <= 0) return false;  // the client went away (timed out, cancelled): nothing to do
        sent += static_cast<size_t>(n);
    }
    return true;
}

void LoopbackHttpServer::sendBody(int fd, const Response& res) {
    const std::string& body = res.body;
    // The head still announces the full body size, so a cut makes the client see a transfer that
    // ends early. An endless response ignores the cut.
    const size_t whole = res.cutAfterBytes >= 0 ? std::min(body.size(), size_t(res.cutAfterBytes)) : body.size();
    if (body.empty()) return;
    const size_t piece = res.pieceBytes > 0 ? res.pieceBytes : 64 * 1024;
    for (size_t sent = 0; res.endless || sent < whole;) {
        // An endless body repeats: 10 bytes in pieces of 4 go out as 4, 4 and 2, then the offset
        // wraps to 0. Only a failed send or stop() ends that loop.
        const size_t offset = res.endless ? sent % body.size() : sent;
        const size_t n = std::min(piece, (res.endless ? body.size() : whole) - offset);
        if (!sendUnlessStopped(fd, body.data() + offset, n)) return;
        sent += n;
        if (res.pieceDelayMs > 0 && !waitUnlessStopped(std::chrono::milliseconds(res.pieceDelayMs))) return;
    }
}

void LoopbackHttpServer::serve(int fd) {
    Request req;
    if (readRequest(fd, &req)) {
        Response res = answer(req);
        // The delay comes before the drop, so a dropped connection can also hang for a while
        // first.
        bool go = res.delayMs <= 0 || waitUnlessStopped(std::chrono::milliseconds(res.delayMs));
        if (go && !res.dropConnection) {
            std::string head = "HTTP/1.1 " + std::to_string(res.status) + " " + reasonPhrase(res.status) + "\r\n";
            for (const auto& h : res.headers) {
                std::string name = lower(h.first);
                // The server writes these two itself, and a route's own copy would duplicate or
                // contradict them.
                if (name == "content-length" || name == "connection") continue;
                head += h.first + ": " + h.second + "\r\n";
            }
            if (res.sendLength && !res.endless) head += "Content-Length: " + std::to_string(res.body.size()) + "\r\n";
            // One request per connection: closing also marks the end of a body sent without a
            // length.
            head += "Connection: close\r\n\r\n";
            if (sendUnlessStopped(fd, head.data(), head.size()) && req.method != "HEAD") sendBody(fd, res);
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace kv::test
