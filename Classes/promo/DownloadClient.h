#pragma once
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <tinyxml2.h>

#include "engine/base/Ref.h"

/// Fetches documents and files over HTTP(S) with libcurl, on the calling thread or on a
/// worker thread of its own. One client serves one job.
///
/// Ownership: the creating operations return an autoreleased client; the caller retains it
/// until it has collected the result (getResultJSON / getResultDownload join the worker) and
/// then releases it. The callback runs on the worker thread and may only record that the
/// job ended (set an atomic flag); its target must outlive the job. Destroying a client
/// whose worker still runs waits for the worker first.
///
/// Every transfer follows only http and https (redirects included), gives up after the
/// connect and total time-outs and stops at a size cap (see Limits).
class DownloadClient : public kv::Ref {
public:
    /// Called once when an asynchronous job ends (see each operation for when).
    using Callback = std::function<void()>;
    /// (url, local file path) pairs of a list download.
    using FileList = std::vector<std::pair<std::string, std::string>>;

    /// Bounds of every transfer. The feed document and banner pictures are small.
    struct Limits {
        long connectTimeoutMs = 10000;   ///< giving up on a host that does not answer
        long totalTimeoutMs = 30000;     ///< the whole transfer, redirects included
        size_t maxDocumentBytes = 256 * 1024;  ///< a fetched document held in memory
        size_t maxFileBytes = 4 * 1024 * 1024; ///< a downloaded file
        long maxRedirects = 5;
    };
    /// Replaces the limits used by transfers that start afterwards (main thread).
    static void setLimits(const Limits& limits);
    static Limits getLimits();

    /// Fetches `url` on a new worker, parses the body as XML, then calls `callback` (also
    /// when the transfer failed: the document then has no root). Null when the worker could
    /// not be started.
    static DownloadClient* loadJSON(const char* url, Callback callback);
    template <class T>
    static DownloadClient* loadJSON(const char* url, T* target, void (T::*callback)()) {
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
    /// Downloads `url` into `path` (created or truncated; on failure it keeps what was
    /// written); true when the answer was 200 or 201.
    static bool downloadFileSynchronous(const char* url, const char* path);

    /// Downloads every pair in order on a new worker, a failure not stopping the rest, then
    /// calls the callback once. Null when the worker could not be started.
    static DownloadClient* downloadFileList(const FileList& list, Callback callback);
    template <class T>
    static DownloadClient* downloadFileList(const FileList& list, T* target, void (T::*callback)()) {
        return downloadFileList(list, [target, callback] { (target->*callback)(); });
    }

    /// Waits for the fetch worker and returns the parsed document (owned by the client);
    /// null when no fetch was started.
    tinyxml2::XMLDocument* getResultJSON();
    /// The document without waiting (for a synchronous fetch, or after getResultJSON()).
    tinyxml2::XMLDocument* getResultJSONSynchronous() const { return m_resultDocument; }
    /// Deletes the result document.
    void freeResultJSON();
    /// Waits for the download worker; true when there was one to wait for.
    bool getResultDownload();
    /// After getResultDownload(): for each downloaded pair in order, whether it succeeded
    /// (one entry for downloadFile, one per pair for downloadFileList).
    const std::vector<bool>& getDownloadResults() const { return m_downloadResults; }

    /// libcurl write callback of fetches: appends size*count bytes to `out` (0 without `out`
    /// or past the document cap, which aborts the transfer).
    static size_t writer(char* data, size_t size, size_t count, std::string* out);
    /// libcurl write callback of downloads: writes to the open FILE* (0 without a file, with
    /// "!!! No stream", or past the file cap).
    static size_t callbackdownload(void* data, size_t size, size_t count, void* file);

    ~DownloadClient() override;

private:
    DownloadClient() = default;

    // Worker bodies.
    void run();
    void download();
    void downloadlist();

    // One fetch into m_resultDocument; false when the transfer failed.
    bool fetch();
    // Common start of the asynchronous forms: the client (autoreleased) or null.
    static DownloadClient* startWorker(DownloadClient* client, std::thread& slot, void (DownloadClient::*body)());
    static void globalInit();
    static void joinIfNeeded(std::thread& t);

    Callback m_callback;
    std::thread m_fetchThread;
    std::thread m_downloadThread;
    bool m_fetchStarted = false;
    bool m_downloadStarted = false;
    std::string m_url;
    std::string m_path;
    FileList m_fileList;
    std::vector<bool> m_downloadResults;
    tinyxml2::XMLDocument* m_resultDocument = nullptr;
};
