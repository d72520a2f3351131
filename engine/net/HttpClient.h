#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv {

class HttpRequest;

/// The engine's asynchronous HTTP client. send() returns at once; the transfer runs on one of
/// at most four worker threads (each an HttpTransfer), further requests wait in order, and the request's
/// callback runs on the main thread through MainThreadQueue with status, body and error
/// text. Only http and https are spoken, also across redirects (at most 5 are followed).
/// Process-wide; send() and the settings are for the main thread.
class HttpClient {
public:
    static constexpr int kMaxTransfers = 4;

    static HttpClient* getInstance();

    /// Queues the request (retained until its callback has run).
    void send(HttpRequest* request);
    /// Seconds allowed to connect (10 by default); applies to requests sent afterwards.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    /// Seconds allowed for the whole transfer (30 by default).
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    /// Same in milliseconds, for tests that need short limits.
    void setTimeoutsMs(long connectMs, long totalMs);

    /// Gives the requests queued or running up to `limit` to finish their transfers (callbacks
    /// are not run); returns how many had not, which are then stopped: running transfers abort
    /// and queued ones never start; their callbacks never run. Main thread, at quit.
    int finishTransfers(std::chrono::milliseconds limit);

    /// Requests sent whose callback has not run yet.
    int pendingCount() const;
    /// Transfers running on workers right now.
    int activeCount() const;
    /// The most transfers that ran at once so far.
    int peakActiveCount() const;

    ~HttpClient();

private:
    HttpClient();
    struct Job;
    void workerLoop();
    void perform(Job& job);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    std::deque<std::unique_ptr<Job>> m_queue;
    std::vector<std::unique_ptr<Job>> m_dropped;
    std::vector<std::thread> m_workers;
    int m_idleWorkers = 0;
    int m_active = 0;
    int m_peak = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_pending{0};
    long m_connectMs = 10000;
    long m_totalMs = 30000;
};

}  // namespace kv
