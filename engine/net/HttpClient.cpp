/*
 * Runs HTTP GET requests on a small pool of threads and delivers the results on the main thread.
 * send() copies what a transfer needs into a Job and queues it; a worker takes the job, performs
 * it without the lock and posts a closure that builds the response, runs the callback and releases
 * the request. A Job has one owner at a time: the queue, a worker, the posted closure or the
 * dropped list. m_mutex guards the queue, the dropped list and the worker counts, while m_stopping
 * and m_pending are atomic because they are also read without it.
 */
#include "engine/net/HttpClient.h"

#include <chrono>
#include <cstdio>

#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransfer.h"

namespace kv {
namespace {

// Bodies larger than this are cut off with an error rather than filling memory.
constexpr size_t kMaxBody = 32u * 1024u * 1024u;

}  // namespace

// Everything a worker needs, copied from the request on the main thread, plus the result.
struct HttpClient::Job {
    HttpRequest* request = nullptr;  // touched on the main thread only
    std::string url;
    std::vector<std::string> headers;
    long connectMs = 0, totalMs = 0;
    std::string refusal;  // set when the request is refused before any transfer
    // result
    bool succeed = false;
    long code = 0;
    std::vector<char> data;
    std::string error;
    double totalTime = 0;
};

HttpClient* HttpClient::getInstance() {
    static HttpClient client;
    return &client;
}

HttpClient::HttpClient() { HttpTransfer::prepare(); }

HttpClient::~HttpClient() {
    {
        // Set under the lock so that a worker between testing its wait condition and falling
        // asleep cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers) t.join();
    // Requests still queued are dropped with the process; their callbacks never run.
}

int HttpClient::finishTransfers(std::chrono::milliseconds limit) {
    std::vector<std::thread> workers;
    int left = 0;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Waiting frees the mutex, so workers can go on. A job moves from the queue to m_active
        // under one lock and is therefore always seen in one of the two.
        m_finished.wait_for(lock, limit, [this] { return m_queue.empty() && m_active == 0; });
        // With six requests sent and none finished at the limit, four running and two queued give
        // 6.
        left = static_cast<int>(m_queue.size()) + m_active;
        if (left == 0) return 0;
        // Running transfers abort at their next progress call; queued ones never start.
        m_stopping = true;
        for (std::unique_ptr<Job>& job : m_queue) m_dropped.push_back(std::move(job));
        m_queue.clear();
        // Taken out so the joins below run without the mutex, which the workers need in order to
        // exit. The emptied m_workers also lets a later send() start new threads.
        workers.swap(m_workers);
    }
    m_wake.notify_all();
    for (std::thread& t : workers) t.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (std::unique_ptr<Job>& job : m_dropped) {
        // Gives back the reference taken in send(), as the callback that would have done so will
        // not run.
        job->request->release();
        --m_pending;
    }
    m_dropped.clear();
    m_idleWorkers = 0;
    m_stopping = false;  // usable again (tests send more after a quit)
    return left;
}

void HttpClient::setTimeoutForConnect(int seconds) { m_connectMs = seconds * 1000L; }
int HttpClient::getTimeoutForConnect() const { return static_cast<int>(m_connectMs / 1000); }
void HttpClient::setTimeoutForRead(int seconds) { m_totalMs = seconds * 1000L; }
int HttpClient::getTimeoutForRead() const { return static_cast<int>(m_totalMs / 1000); }
// The getters return whole seconds, so 1500 ms set here reads back as 1.
void HttpClient::setTimeoutsMs(long connectMs, long totalMs) {
    m_connectMs = connectMs;
    m_totalMs = totalMs;
}

int HttpClient::pendingCount() const { return m_pending.load(); }

int HttpClient::activeCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_active;
}

int HttpClient::peakActiveCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_peak;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    ++m_pending;
    auto job = std::make_unique<Job>();
    // The worker uses the copies below and leaves the request itself alone; later changes to the
    // timeouts do not reach this job.
    job->request = request;
    job->url = request->getUrl();
    job->headers = request->getHeaders();
    job->connectMs = m_connectMs;
    job->totalMs = m_totalMs;
    // A refused request is queued too, so its callback comes later on the main thread, like that
    // of a failed transfer.
    if (request->getRequestType() != HttpRequest::Type::GET)
        job->refusal = "unsupported request type (only GET)";
    else if (!HttpTransfer::isWebAddress(job->url))
        job->refusal = "unsupported address (only http and https): " + job->url;

    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(std::move(job));
    // A thread is added only when none is counted idle and fewer than four exist; otherwise the
    // job waits its turn in the queue.
    if (m_idleWorkers == 0 && static_cast<int>(m_workers.size()) < kMaxTransfers)
        m_workers.emplace_back(&HttpClient::workerLoop, this);
    m_wake.notify_one();
}

void HttpClient::workerLoop() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_idleWorkers;
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            --m_idleWorkers;
            // Tested before the queue, so a stop never starts another job.
            if (m_stopping) return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            ++m_active;
            if (m_active > m_peak) m_peak = m_active;
        }
        // Runs unlocked, otherwise transfers could not overlap and send() would block behind them.
        perform(*job);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_active;
        }
        if (m_stopping) {
            // Dropped at quit: the main thread lets go of the request once the workers are gone.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_dropped.push_back(std::move(job));
            m_finished.notify_all();
            return;
        }
        m_finished.notify_all();
        // Travels as a raw pointer, which keeps the lambda copyable; owned takes it back when the
        // lambda runs and deletes it at the end.
        Job* done = job.release();
        MainThreadQueue::shared().post([this, done]() {
            std::unique_ptr<Job> owned(done);
            HttpResponse* response = new HttpResponse(done->request);
            response->setSucceed(done->succeed);
            response->setResponseCode(done->code);
            response->setResponseData(std::move(done->data));
            response->setErrorBuffer(done->error);
            response->setTotalTime(done->totalTime);
            // The response and request are released only afterwards, so both stay valid during the
            // callback; pendingCount() still includes this request then.
            if (done->request->getCallback()) done->request->getCallback()(this, response);
            response->release();
            done->request->release();
            --m_pending;
        });
    }
}

void HttpClient::perform(Job& job) {
    if (!job.refusal.empty()) {
        job.error = job.refusal;
        std::fprintf(stderr, "[net] %s\n", job.refusal.c_str());
        // Leaves succeed false and code 0, with the refusal as the error text.
        return;
    }
    HttpTransfer::Options options;
    options.headers = job.headers;
    options.connectTimeoutMs = job.connectMs;
    options.totalTimeoutMs = job.totalMs;
    options.maxBytes = kMaxBody;
    options.acceptCompressed = true;
    // A running transfer stops when the client shuts down.
    options.cancel = &m_stopping;
    const HttpTransfer::Result result = HttpTransfer::get(job.url, options, &job.data);
    job.code = result.status;
    job.totalTime = result.seconds;
    // A completed transfer can still fail by its status: if 404 does not count as success, the
    // error reads "HTTP status 404", and the code and any received body still reach the callback.
    if (!result.completed())
        job.error = result.error;
    else if (!result.succeeded())
        job.error = "HTTP status " + std::to_string(job.code);
    else
        job.succeed = true;
}

}  // namespace kv
