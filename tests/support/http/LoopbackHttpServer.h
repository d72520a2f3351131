#pragma once
// A small HTTP server on the loopback address, for the network tests.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kv::test {

/// A small HTTP/1.1 server for tests, bound to 127.0.0.1 on a port the system picks. Each
/// route answers an exact path (the query is not part of the match) with whatever its
/// handler returns; every request is recorded. One thread accepts, one thread serves each
/// connection; every connection is closed after one answer.
///
/// Bounded on purpose: it listens on loopback only, reads at most 64 KiB of request head
/// and 1 MiB of body, gives up on a silent client after 5 s, serves at most 1000
/// connections and stops by itself after its lifetime (120 s by default). stop() (also run
/// by the destructor) interrupts stalled, slow and endless answers at once and joins every
/// thread. A response can misbehave on purpose: stall, trickle, never end, or stop short.
///
///     kv::test::LoopbackHttpServer server;
///     server.route("/feed", [](const auto&) { return LoopbackHttpServer::Response{200, "<a/>"}; });
///     ASSERT_TRUE(server.start());
///     fetch(server.url("/feed?x=1"));
///     EXPECT_EQ(server.requestsFor("/feed").at(0).query, "x=1");
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;                          ///< "GET", "HEAD", "POST" ...
        std::string path;                            ///< "/a/b", without the query
        std::string query;                           ///< after the '?', "" when absent
        std::map<std::string, std::string> headers;  ///< names in lower case
        std::string body;
        /// Path and query as sent ("/a?b=1").
        std::string target() const { return query.empty() ? path : path + "?" + query; }
    };

    struct Response {
        Response() = default;
        Response(int status_, std::string body_ = {}, int delayMs_ = 0)
            : status(status_), body(std::move(body_)), delayMs(delayMs_) {}

        int status = 200;
        std::string body;
        /// Extra headers; Content-Length and Connection are written by the server.
        std::map<std::string, std::string> headers;
        /// Milliseconds to wait before answering (a stalled server); cut short by stop().
        int delayMs = 0;
        /// Close the connection without answering at all.
        bool dropConnection = false;
        /// false: no Content-Length, the body ends when the connection closes.
        bool sendLength = true;
        /// A slow server: the body goes out in pieces of this many bytes (0: all at once)...
        size_t pieceBytes = 0;
        /// ... with this many milliseconds between them (cut short by stop()).
        int pieceDelayMs = 0;
        /// A never-ending answer: the body is sent again and again, without Content-Length,
        /// until the client goes away or the server stops.
        bool endless = false;
        /// A truncated transfer: the connection closes after this many body bytes although
        /// Content-Length announced the whole body (-1: the whole body is sent).
        long cutAfterBytes = -1;
    };

    using Handler = std::function<Response(const Request&)>;

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    /// Answers `path` (exact, starting with '/') with `handler`; replaces an earlier route.
    /// Safe before or after start(). Handlers run on connection threads.
    void route(const std::string& path, Handler handler);
    /// Answers `path` with a fixed response.
    void route(const std::string& path, Response fixed);
    /// Answer for paths without a route (404 "not found" by default).
    void setFallback(Handler handler);
    /// How long the server runs before it stops by itself (120 s by default); set before start().
    void setLifetime(std::chrono::milliseconds lifetime) { m_lifetime = lifetime; }

    /// Binds 127.0.0.1 on an ephemeral port and starts serving; false when that fails.
    bool start();
    /// Stops accepting, interrupts stalled answers and joins every thread. Idempotent.
    void stop();
    bool isRunning() const { return m_running.load(); }

    /// The bound port (0 before start()).
    int port() const { return m_port.load(); }
    /// "http://127.0.0.1:PORT" + pathAndQuery.
    std::string url(const std::string& pathAndQuery) const;

    /// Every request received so far, in arrival order.
    std::vector<Request> requests() const;
    /// The requests whose path is `path`.
    std::vector<Request> requestsFor(const std::string& path) const;
    size_t requestCount() const;
    void clearRequests();

    /// A redirect answer (302 by default) to `location`.
    static Response redirect(const std::string& location, int status = 302);

    /// A port on 127.0.0.1 on which nobody listens (bound, then closed), for refused connections.
    static int closedPort();

private:
    void acceptLoop();
    void serve(int fd);
    bool readRequest(int fd, Request* out);
    bool waitUnlessStopped(std::chrono::milliseconds ms);
    bool sendUnlessStopped(int fd, const char* data, size_t size);
    void sendBody(int fd, const Response& res);
    Response answer(const Request& req);

    std::atomic<int> m_listen{-1};
    std::atomic<int> m_port{0};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopping{false};
    std::chrono::milliseconds m_lifetime{120000};
    std::thread m_acceptor;

    mutable std::mutex m_mutex;  // guards everything below
    std::condition_variable m_wake;
    std::map<std::string, Handler> m_routes;
    Handler m_fallback;
    std::vector<Request> m_requests;
    std::vector<std::thread> m_connections;
};

}  // namespace kv::test
