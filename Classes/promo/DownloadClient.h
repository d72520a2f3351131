#pragma once
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <tinyxml2.h>

#include "engine/base/Ref.h"

/// Fetches documents and files over HTTP(S) through the engine's transfers (kv::HttpTransfer),
/// on the calling thread or on a worker thread of its own. One client serves one job.
///
/// Ownership: the creating operations return an autoreleased client; the caller retains it
/// until it has collected the result (getResultJSON / getResultDownload wait for the job)
/// and then releases it. The callback runs on the worker thread and may only record that the
/// job ended (set an atomic flag).
///
/// The main thread never waits for the network: the worker owns the job's state, so
/// cancel() (also run when the last reference goes) returns at once, stops the transfer
/// within 100 ms and guarantees that the callback does not run afterwards; the target may
/// go as soon as cancel() has returned. A cancelled download leaves no file behind.
///
/// Every transfer follows only http and https (redirects included), gives up after the
/// connect and total time-outs and stops at a size cap (see Limits). A downloaded file is
/// written under a private temporary name and renamed over its path only when the answer
/// was 200 or 201, the transfer was whole and the optional check accepted it; on any failure
/// the temporary file is deleted and the path is left as it was.
class DownloadClient : public kv::Ref {
public:
    /// Called once when an asynchronous job ends (see each operation for when).
    using Callback = std::function<void()>;
    /// (url, local file path) pairs of a list download.
    using FileList = std::vector<std::pair<std::string, std::string>>;
    /// Judges a finished download before it is installed; gets the temporary file's path and
    /// runs on the worker. False refuses the file (it is deleted).
    using Check = std::function<bool(const std::string& file)>;

    /// Bounds of every transfer. The feed document and banner pictures are small.
    struct Limits {
        long connectTimeoutMs = 10000;           ///< giving up on a host that does not answer
        long totalTimeoutMs = 30000;             ///< the whole transfer, redirects included
        size_t maxDocumentBytes = 256 * 1024;    ///< a fetched document held in memory
        size_t maxFileBytes = 32 * 1024 * 1024;  ///< a downloaded file (a banner picture of 16 Mpx)
        long maxRedirects = 5;
    };
    /// Replaces the limits used by transfers that start afterwards (main thread).
    static void setLimits(const Limits& limits);
    static Limits getLimits();

    /// Fetches `url` on a new worker, parses the body as XML, then calls `callback` (also
    /// when the transfer failed: the document then has no root). Null when the worker could
    /// not be started.
    static DownloadClient* loadJSON(const char* url, Callback callback);
    template <class T> static DownloadClient* loadJSON(const char* url, T* target, void (T::*callback)()) {
        return loadJSON(url, [target, callback] { (target->*callback)(); });
    }
    /// Fetches and parses on the calling thread; null when the transfer failed (the body
    /// need not parse).
    static DownloadClient* loadJSONSynchronous(const char* url);

    /// Downloads `url` into the file `path` on a new worker; the callback runs only when the
    /// answer was 200 or 201. Null when the worker could not be started.
    static DownloadClient* downloadFile(const char* url, const char* path, Callback callback);
    template <class T>
    static DownloadClient* downloadFile(const char* url, const char* path, T* target, void (T::*callback)()) {
        return downloadFile(url, path, [target, callback] { (target->*callback)(); });
    }
    /// Downloads `url` into `path` on the calling thread; true when the answer was 200 or 201
    /// and `check` (when given) accepted the file.
    static bool downloadFileSynchronous(const char* url, const char* path, const Check& check = {});

    /// Downloads every pair in order on a new worker, a failure not stopping the rest, each
    /// file judged by `check` when given, then calls the callback once. Null when the worker
    /// could not be started.
    static DownloadClient* downloadFileList(const FileList& list, Callback callback);
    static DownloadClient* downloadFileList(const FileList& list, Check check, Callback callback);
    template <class T> static DownloadClient* downloadFileList(const FileList& list, T* target, void (T::*callback)()) {
        return downloadFileList(list, [target, callback] { (target->*callback)(); });
    }

    /// Waits for the fetch to end and returns the parsed document (owned by the client);
    /// null when no fetch was started or the job was cancelled.
    tinyxml2::XMLDocument* getResultJSON();
    /// The document without waiting (for a synchronous fetch, or after getResultJSON()).
    tinyxml2::XMLDocument* getResultJSONSynchronous() const { return m_resultDocument; }
    /// HTTP status of the fetch once collected (0 when the transfer failed).
    long getResultStatus() const { return m_resultStatus; }
    /// Deletes the result document.
    void freeResultJSON();
    /// Waits for the download to end; true when there was one to wait for and it was not
    /// cancelled.
    bool getResultDownload();
    /// After getResultDownload(): for each downloaded pair in order, whether it succeeded
    /// (one entry for downloadFile, one per pair for downloadFileList).
    const std::vector<bool>& getDownloadResults() const { return m_downloadResults; }
    /// The address of a fetch or single download.
    const std::string& getRequestURL() const;
    /// True once the job has ended (never waits).
    bool isFinished() const;

    /// Stops the job: the transfer ends within 100 ms, a partial file is deleted and the
    /// callback will not run once this has returned. Never waits for the network.
    void cancel();
    /// Cancels every job of the process (at exit).
    static void cancelAll();
    /// Waits until every worker has ended, at most `limit`; true when none is left.
    static bool waitForWorkers(std::chrono::milliseconds limit);
    /// Number of workers still running.
    static size_t runningWorkers();

    /// Takes a piece of a fetched body: appends size*count bytes to `out` and returns how many
    /// it took (0 without `out` or past the document cap, which stops the transfer).
    static size_t writer(const char* data, size_t size, size_t count, std::string* out);
    /// Takes a piece of a downloaded body: writes it to the open FILE* and returns the number
    /// of items written (0 without a file, with "!!! No stream", or past the file cap).
    static size_t callbackdownload(const void* data, size_t size, size_t count, void* file);

    ~DownloadClient() override;

    struct Job;  // the state a worker shares with its client

private:
    DownloadClient();
    // Common start of the asynchronous forms: the client (autoreleased) or null.
    static DownloadClient* startWorker(DownloadClient* client, void (*body)(Job&));
    void collect();

    std::shared_ptr<Job> m_job;
    bool m_collected = false;
    long m_resultStatus = 0;
    std::vector<bool> m_downloadResults;
    tinyxml2::XMLDocument* m_resultDocument = nullptr;
};
