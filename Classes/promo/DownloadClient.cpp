#include "Classes/promo/DownloadClient.h"

#include "engine/base/SafeFile.h"
#include "engine/net/HttpTransfer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <system_error>
#include <thread>

namespace {

// The limits live in atomics: the main thread may change them while a worker reads them.
std::atomic<long> g_connectTimeoutMs{DownloadClient::Limits{}.connectTimeoutMs};
std::atomic<long> g_totalTimeoutMs{DownloadClient::Limits{}.totalTimeoutMs};
std::atomic<size_t> g_maxDocumentBytes{DownloadClient::Limits{}.maxDocumentBytes};
std::atomic<size_t> g_maxFileBytes{DownloadClient::Limits{}.maxFileBytes};
std::atomic<long> g_maxRedirects{DownloadClient::Limits{}.maxRedirects};

const char* const kPartTag = ".part-";

}  // namespace

/// What a worker and its client share. The worker keeps it alive for as long as it runs, so
/// a client (and whoever waits on it) can go at any time.
struct DownloadClient::Job {
    enum class Kind { Fetch, File, List };
    Kind kind = Kind::Fetch;
    std::string url;
    std::string path;
    FileList list;
    Check check;
    std::atomic<bool> cancelled{false};
    std::thread::id worker;  // set before the worker starts

    std::mutex mutex;  // guards everything below
    std::condition_variable ended;
    bool done = false;
    Callback callback;  // cleared by cancel(); run under the mutex
    std::unique_ptr<tinyxml2::XMLDocument> document;
    long status = 0;
    std::vector<bool> results;
};

namespace {

using Job = DownloadClient::Job;

// Every job whose worker still runs, for cancelling and waiting at exit. Never destroyed:
// workers may still leave it while the process winds down.
struct Registry {
    std::mutex mutex;
    std::condition_variable changed;
    std::set<std::shared_ptr<Job>> running;
};
Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}

// The bounds of one transfer as they stand now, with the body capped at `maxBytes`; the
// transfer stops soon after `cancelled` is set.
kv::HttpTransfer::Options transferOptions(size_t maxBytes, const std::atomic<bool>* cancelled) {
    kv::HttpTransfer::Options o;
    o.connectTimeoutMs = g_connectTimeoutMs.load();
    o.totalTimeoutMs = g_totalTimeoutMs.load();
    o.maxRedirects = g_maxRedirects.load();
    o.maxBytes = maxBytes;
    o.cancel = cancelled;
    return o;
}

// One fetch into job.document / job.status; false when the transfer failed.
bool fetch(Job& job) {
    std::string response;
    job.document.reset(new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE));
    job.status = 0;
    const size_t cap = g_maxDocumentBytes.load();
    const kv::HttpTransfer::Result result =
        kv::HttpTransfer::get(job.url, transferOptions(cap, &job.cancelled), [&response](const char* data, size_t n) {
            return DownloadClient::writer(data, 1, n, &response) == n;
        });
    if (!result.completed()) {
        if (job.cancelled.load()) return false;
        if (result.outcome == kv::HttpTransfer::Outcome::TooLarge)
            std::printf("[promo] document larger than %zu bytes, transfer stopped\n", cap);
        std::printf("[promo] fetch failed (%s): %s\n", result.error.c_str(), job.url.c_str());
        return false;
    }
    job.status = result.status;
    // Any status counts: the caller judges the answer. A body that is not XML leaves the
    // document without a root element.
    job.document->Parse(response.data(), response.size());
    return true;
}

bool isDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Deletes temporary files of earlier downloads of `path` that a process which no longer
// runs left behind (killed in the middle of a transfer).
void removeStaleParts(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string head = path.substr(slash == std::string::npos ? 0 : slash + 1) + kPartTag;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.compare(0, head.size(), head) != 0) continue;
        const std::string rest = name.substr(head.size());  // "<pid>-<n>"
        const size_t dash = rest.find('-');
        if (dash == std::string::npos || !isDigits(rest.substr(0, dash)) || !isDigits(rest.substr(dash + 1))) continue;
        const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        if (pid == ::getpid()) continue;
        if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;  // still running
        std::remove((dir + name).c_str());
    }
    ::closedir(d);
}

// A new private file for the transfer beside `path`, refused when anything is there already
// (O_EXCL) or the name is a link; null when it cannot be made.
FILE* createPart(const std::string& path, std::string& part) {
    static std::atomic<unsigned> s_counter{0};
    part = path + kPartTag + std::to_string(::getpid()) + "-" + std::to_string(s_counter.fetch_add(1));
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        std::remove(part.c_str());
    }
    return file;
}

// Downloads `url` into `path` (see the class note); true when installed.
bool transferToFile(const std::string& url, const std::string& path, const DownloadClient::Check& check,
                    const std::atomic<bool>* cancelled) {
    std::string part;
    FILE* file = nullptr;
    if (!path.empty()) {
        removeStaleParts(path);
        file = createPart(path, part);
    }
    if (!file) {
        std::printf("!!! Failed to create file on the disk\n");
        return false;
    }
    // Every failure deletes the temporary file and leaves `path` as it was.
    auto fail = [&](const std::string& message) {
        std::remove(part.c_str());
        if (!message.empty() && !(cancelled && cancelled->load())) std::printf("%s\n", message.c_str());
        return false;
    };
    const size_t cap = g_maxFileBytes.load();
    const kv::HttpTransfer::Result result =
        kv::HttpTransfer::get(url, transferOptions(cap, cancelled), [file](const char* data, size_t n) {
            return DownloadClient::callbackdownload(data, 1, n, file) == n;
        });
    const bool written = std::fflush(file) == 0 && !std::ferror(file);
    std::fclose(file);
    if (result.outcome == kv::HttpTransfer::Outcome::TooLarge)
        std::printf("[promo] file larger than %zu bytes, transfer stopped\n", cap);
    if (!result.completed()) return fail("!!! Failed to download: " + url);
    const long status = result.status;
    if (status != 200 && status != 201) return fail("!!! Response code: " + std::to_string(status));
    if (!written) return fail("!!! Failed to create file on the disk");
    if (check && !check(part)) return fail("[promo] file refused (not a usable picture): " + url);
    if (cancelled && cancelled->load()) return fail("");
    // Flushed to the device and renamed over `path`, unless a link, FIFO or directory holds it.
    if (kv::SafeFile::commitTemporary(part, path) != kv::SafeFile::Status::Ok)
        return fail("!!! Failed to create file on the disk");
    return true;
}

void runFetch(Job& job) { fetch(job); }

void runFile(Job& job) {
    const bool ok = transferToFile(job.url, job.path, job.check, &job.cancelled);
    std::lock_guard<std::mutex> lock(job.mutex);
    job.results.assign(1, ok);
}

void runList(Job& job) {
    std::vector<bool> results;
    for (const auto& pair : job.list) {
        if (job.cancelled.load()) break;
        results.push_back(transferToFile(pair.first, pair.second, job.check, &job.cancelled));
    }
    std::lock_guard<std::mutex> lock(job.mutex);
    job.results = std::move(results);
}

// A worker's whole life: the job, the end mark, the callback (unless cancelled), and leaving
// the registry.
void workerMain(std::shared_ptr<Job> job, void (*body)(Job&)) {
    { std::lock_guard<std::mutex> lock(job->mutex); }  // the starter has recorded our id
    body(*job);
    {
        std::lock_guard<std::mutex> lock(job->mutex);
        job->done = true;
        const bool succeeded = job->kind != Job::Kind::File || (!job->results.empty() && job->results[0]);
        if (!job->cancelled.load() && job->callback && succeeded) job->callback();
        job->callback = nullptr;
        job->check = nullptr;
    }
    job->ended.notify_all();
    Registry& r = registry();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        r.running.erase(job);
    }
    r.changed.notify_all();
}

void cancelJob(Job& job) {
    job.cancelled = true;
    // From inside the job's own callback the mutex is held already and the callback is
    // running: the flag is enough there.
    if (std::this_thread::get_id() == job.worker) return;
    std::lock_guard<std::mutex> lock(job.mutex);  // waits for a callback in progress
    job.callback = nullptr;
}

}  // namespace

void DownloadClient::setLimits(const Limits& limits) {
    g_connectTimeoutMs = limits.connectTimeoutMs;
    g_totalTimeoutMs = limits.totalTimeoutMs;
    g_maxDocumentBytes = limits.maxDocumentBytes;
    g_maxFileBytes = limits.maxFileBytes;
    g_maxRedirects = limits.maxRedirects;
}

DownloadClient::Limits DownloadClient::getLimits() {
    Limits l;
    l.connectTimeoutMs = g_connectTimeoutMs;
    l.totalTimeoutMs = g_totalTimeoutMs;
    l.maxDocumentBytes = g_maxDocumentBytes;
    l.maxFileBytes = g_maxFileBytes;
    l.maxRedirects = g_maxRedirects;
    return l;
}

DownloadClient::DownloadClient() : m_job(std::make_shared<Job>()) {}

DownloadClient::~DownloadClient() {
    // A worker still running owns its job; it is told to stop and not to call back.
    cancel();
    freeResultJSON();
}

void DownloadClient::cancel() {
    if (m_job) cancelJob(*m_job);
}

void DownloadClient::cancelAll() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const std::shared_ptr<Job>& job : r.running) cancelJob(*job);
}

bool DownloadClient::waitForWorkers(std::chrono::milliseconds limit) {
    Registry& r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    return r.changed.wait_for(lock, limit, [&r] { return r.running.empty(); });
}

size_t DownloadClient::runningWorkers() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.running.size();
}

DownloadClient* DownloadClient::startWorker(DownloadClient* client, void (*body)(Job&)) {
    kv::HttpTransfer::prepare();  // on the starting thread, not on the worker
    Registry& r = registry();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        r.running.insert(client->m_job);
    }
    try {
        std::lock_guard<std::mutex> lock(client->m_job->mutex);  // the worker waits for its id
        std::thread worker(workerMain, client->m_job, body);
        client->m_job->worker = worker.get_id();
        worker.detach();
    } catch (const std::system_error& e) {
        std::printf("[promo] could not start a download worker: %s\n", e.what());
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            r.running.erase(client->m_job);
        }
        client->release();
        return nullptr;
    }
    client->autorelease();
    return client;
}

const std::string& DownloadClient::getRequestURL() const { return m_job->url; }

bool DownloadClient::isFinished() const {
    std::lock_guard<std::mutex> lock(m_job->mutex);
    return m_job->done;
}

void DownloadClient::collect() {
    if (m_collected) return;
    std::unique_lock<std::mutex> lock(m_job->mutex);
    m_job->ended.wait(lock, [this] { return m_job->done; });
    m_collected = true;
    m_resultStatus = m_job->status;
    m_downloadResults = m_job->results;
    if (m_job->cancelled.load()) return;
    freeResultJSON();
    m_resultDocument = m_job->document.release();
}

// Fetch ------------------------------------------------------------------------------------

size_t DownloadClient::writer(const char* data, size_t size, size_t count, std::string* out) {
    if (!out) return 0;
    const size_t n = size * count;
    if (out->size() + n > g_maxDocumentBytes.load()) {
        std::printf("[promo] document larger than %zu bytes, transfer stopped\n", g_maxDocumentBytes.load());
        return 0;
    }
    out->append(data, n);
    return n;
}

DownloadClient* DownloadClient::loadJSON(const char* url, Callback callback) {
    DownloadClient* client = new (std::nothrow) DownloadClient();
    if (!client) return nullptr;
    client->m_job->kind = Job::Kind::Fetch;
    client->m_job->url = url ? url : "";
    client->m_job->callback = std::move(callback);
    return startWorker(client, &runFetch);
}

DownloadClient* DownloadClient::loadJSONSynchronous(const char* url) {
    DownloadClient* client = new (std::nothrow) DownloadClient();
    if (!client) return nullptr;
    Job& job = *client->m_job;
    job.url = url ? url : "";
    const bool ok = fetch(job);
    job.done = true;
    if (!ok) {
        client->release();
        return nullptr;
    }
    client->collect();
    client->autorelease();
    return client;
}

tinyxml2::XMLDocument* DownloadClient::getResultJSON() {
    if (m_job->kind != Job::Kind::Fetch) return nullptr;
    collect();
    return m_resultDocument;
}

void DownloadClient::freeResultJSON() {
    delete m_resultDocument;
    m_resultDocument = nullptr;
}

// Downloads --------------------------------------------------------------------------------

size_t DownloadClient::callbackdownload(const void* data, size_t size, size_t count, void* file) {
    FILE* stream = static_cast<FILE*>(file);
    if (!stream) {
        std::printf("!!! No stream\n");
        return 0;
    }
    long written = std::ftell(stream);
    if (written >= 0 && static_cast<size_t>(written) + size * count > g_maxFileBytes.load()) {
        std::printf("[promo] file larger than %zu bytes, transfer stopped\n", g_maxFileBytes.load());
        return 0;
    }
    return std::fwrite(data, size, count, stream);
}

bool DownloadClient::downloadFileSynchronous(const char* url, const char* path, const Check& check) {
    return transferToFile(url ? url : "", path ? path : "", check, nullptr);
}

DownloadClient* DownloadClient::downloadFile(const char* url, const char* path, Callback callback) {
    DownloadClient* client = new (std::nothrow) DownloadClient();
    if (!client) return nullptr;
    client->m_job->kind = Job::Kind::File;
    client->m_job->url = url ? url : "";
    client->m_job->path = path ? path : "";
    client->m_job->callback = std::move(callback);
    return startWorker(client, &runFile);
}

DownloadClient* DownloadClient::downloadFileList(const FileList& list, Callback callback) {
    return downloadFileList(list, Check(), std::move(callback));
}

DownloadClient* DownloadClient::downloadFileList(const FileList& list, Check check, Callback callback) {
    DownloadClient* client = new (std::nothrow) DownloadClient();
    if (!client) return nullptr;
    client->m_job->kind = Job::Kind::List;
    client->m_job->list = list;
    client->m_job->check = std::move(check);
    client->m_job->callback = std::move(callback);
    return startWorker(client, &runList);
}

bool DownloadClient::getResultDownload() {
    if (m_job->kind == Job::Kind::Fetch) return false;
    collect();
    return !m_job->cancelled.load();
}
