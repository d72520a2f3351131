/*
 * Gives client tests a real HTTP peer on the loopback interface. The constructor binds, listens
 * and starts an accept thread, which hands each connection to a thread of its own; that thread
 * reads the request up to the blank line, picks a reply by path, writes it and closes the socket.
 * The counters are atomics, as connection threads update them while a test reads them. The threads
 * run on the object's own members, so the destructor stops and joins them before it returns.
 */
#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for the client tests: one thread per connection,
// fixed routes. Tracks how many requests it serves at once.
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class MiniHttpServer {
public:
    MiniHttpServer() {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        // The port was left 0 in addr, so the kernel picked a free one; it is read back here for
        // url().
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        listen(m_listen, 64);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }
    ~MiniHttpServer() {
        m_stop = true;
        // On Linux this wakes an accept() that is already blocking; it then fails and acceptLoop
        // returns. Without it the join below could wait forever.
        shutdown(m_listen, SHUT_RDWR);
        close(m_listen);
        m_acceptor.join();
        // The acceptor has ended by now, so m_conns can no longer grow while its threads are
        // joined.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& t : m_conns) t.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int peakConcurrent() const { return m_peak.load(); }
    int served() const { return m_served.load(); }

    /// A port on which nobody listens (bound, then closed).
    static int closedPort() {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        close(s);
        return ntohs(addr.sin_port);
    }

private:
    void acceptLoop() {
        while (!m_stop) {
            int c = accept(m_listen, nullptr, nullptr);
            if (c < 0) return;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_conns.emplace_back([this, c] { serve(c); });
        }
    }
    void serve(int c) {
        std::string req;
        char buf[1024];
        while (req.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = read(c, buf, sizeof buf);
            if (n <= 0) break;
            req.append(buf, n);
        }
        std::string path = req.substr(4, req.find(' ', 4) - 4);
        // Raises the peak without a lock: a failed exchange reloads peak, so the loop ends once
        // the stored value is at least now. With now 3 and a stored 1 it writes 3, unless another
        // thread has already stored 3 or more.
        int now = ++m_current;
        int peak = m_peak.load();
        while (now > peak && !m_peak.compare_exchange_weak(peak, now)) {
        }
        std::string resp;
        if (path == "/ok") {
            resp = reply(200, "OK", "hello");
        } else if (path == "/redirect") {
            resp = "HTTP/1.0 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\n\r\n";
        } else if (path == "/redirect-file") {
            resp = "HTTP/1.0 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n";
        } else if (path.rfind("/slow", 0) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            resp = reply(200, "OK", path);
        } else if (path == "/hang") {
            // At most 40 * 50 ms = 2 s, checking m_stop between naps so that the destructor need
            // not wait out the whole time.
            for (int i = 0; i < 40 && !m_stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            resp = reply(200, "OK", "late");
        } else {
            resp = reply(404, "Not Found", "nothing here");
        }
        --m_current;
        // Counted before the reply is written, so a client that has its answer already finds
        // itself in served().
        ++m_served;
        (void)!write(c, resp.data(), resp.size());
        close(c);
    }
    static std::string reply(int code, const char* reason, const std::string& body) {
        return "HTTP/1.0 " + std::to_string(code) + " " + reason + "\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_current{0}, m_peak{0}, m_served{0};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<std::thread> m_conns;
};
