#include "Classes/promo/DownloadClient.h"

#include <curl/curl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include <mutex>
#include <new>
#include <system_error>

namespace {

// The limits live in atomics: the main thread may change them while a worker reads them.
std::atomic<long> g_connectTimeoutMs{DownloadClient::Limits{}.connectTimeoutMs};
std::atomic<long> g_totalTimeoutMs{DownloadClient::Limits{}.totalTimeoutMs};
std::atomic<size_t> g_maxDocumentBytes{DownloadClient::Limits{}.maxDocumentBytes};
std::atomic<size_t> g_maxFileBytes{DownloadClient::Limits{}.maxFileBytes};
std::atomic<long> g_maxRedirects{DownloadClient::Limits{}.maxRedirects};

// A fresh easy handle with the options every transfer shares: the address, redirects
// followed but only to http/https, time-outs, and no signals (we run on worker threads).
CURL* newHandle(const std::string& url, size_t maxBytes) {
    CURL* curl = curl_easy_init();
    if (!curl) return nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, g_maxRedirects.load());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, g_connectTimeoutMs.load());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, g_totalTimeoutMs.load());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Refuses at once an answer that announces more than the cap; the write callbacks stop
    // one that does not announce its length.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    return curl;
}

} // namespace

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

void DownloadClient::globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

void DownloadClient::joinIfNeeded(std::thread& t) {
    if (!t.joinable()) return;
    if (t.get_id() == std::this_thread::get_id())
        t.detach();  // the last reference was dropped by the job's own callback
    else
        t.join();
}

DownloadClient::~DownloadClient() {
    // A running worker still uses this object: wait for it rather than pull it away.
    joinIfNeeded(m_fetchThread);
    joinIfNeeded(m_downloadThread);
    freeResultJSON();
    m_fileList.clear();
}

DownloadClient* DownloadClient::startWorker(DownloadClient* client, std::thread& slot,
                                            void (DownloadClient::*body)()) {
    globalInit();
    try {
        slot = std::thread(body, client);
    } catch (const std::system_error& e) {
        std::printf("[promo] could not start a download worker: %s\n", e.what());
        client->release();
        return nullptr;
    }
    client->autorelease();
    return client;
}

// Fetch ------------------------------------------------------------------------------------

size_t DownloadClient::writer(char* data, size_t size, size_t count, std::string* out) {
    if (!out) return 0;
    const size_t n = size * count;
    if (out->size() + n > g_maxDocumentBytes.load()) {
        std::printf("[promo] document larger than %zu bytes, transfer stopped\n", g_maxDocumentBytes.load());
        return 0;
    }
    out->append(data, n);
    return n;
}

bool DownloadClient::fetch() {
    std::string response;
    freeResultJSON();
    m_resultDocument = new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE);
    CURL* curl = newHandle(m_url, g_maxDocumentBytes.load());
    if (!curl) {
        std::printf("[promo] no transfer handle for %s\n", m_url.c_str());
        return false;
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DownloadClient::writer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response);
    CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        std::printf("[promo] fetch failed (%s): %s\n", curl_easy_strerror(rc), m_url.c_str());
        return false;
    }
    // Any status counts: the caller judges the document. A body that is not XML leaves the
    // document without a root element.
    m_resultDocument->Parse(response.data(), response.size());
    return true;
}

void DownloadClient::run() {
    fetch();
    if (m_callback) m_callback();
}

DownloadClient* DownloadClient::loadJSON(const char* url, Callback callback) {
    DownloadClient* client = new (std::nothrow) DownloadClient();
    if (!client) return nullptr;
    client->m_url = url ? url : "";
    client->m_callback = std::move(callback);
    client->m_fetchStarted = true;
    return startWorker(client, client->m_fetchThread, &DownloadClient::run);
}

DownloadClient* DownloadClient::loadJSONSynchronous(const char* url) {
    globalInit();
    DownloadClient* client = new (std::nothrow) DownloadClient();
    if (!client) return nullptr;
    client->m_url = url ? url : "";
    if (!client->fetch()) {
        client->release();
        return nullptr;
    }
    client->autorelease();
    return client;
}

tinyxml2::XMLDocument* DownloadClient::getResultJSON() {
    if (!m_fetchStarted) return nullptr;
    joinIfNeeded(m_fetchThread);
    return m_resultDocument;
}

void DownloadClient::freeResultJSON() {
    delete m_resultDocument;
    m_resultDocument = nullptr;
}

// Downloads --------------------------------------------------------------------------------

size_t DownloadClient::callbackdownload(void* data, size_t size, size_t count, void* file) {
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

bool DownloadClient::downloadFileSynchronous(const char* url, const char* path) {
    globalInit();
    const std::string address = url ? url : "";
    // The transfer goes to a private temporary name and is renamed over `path` when it ends, so
    // a reader (another banner loading the same picture) never sees a half-written file.
    static std::atomic<unsigned> s_partCounter{0};
    const std::string part = path ? std::string(path) + ".part-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(s_partCounter.fetch_add(1))
                                  : std::string();
    FILE* file = path ? std::fopen(part.c_str(), "wb") : nullptr;
    if (!file) {
        std::printf("!!! Failed to create file on the disk\n");
        return false;
    }
    CURL* curl = newHandle(address, g_maxFileBytes.load());
    if (!curl) {
        std::fclose(file);
        std::remove(part.c_str());
        std::printf("!!! Failed to download: %s\n", address.c_str());
        return false;
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DownloadClient::callbackdownload);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    if (rc == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    std::fclose(file);
    if (std::rename(part.c_str(), path) != 0) {
        std::remove(part.c_str());
        std::printf("!!! Failed to create file on the disk\n");
        return false;
    }
    if (rc != CURLE_OK) {
        std::printf("!!! Failed to download: %s\n", address.c_str());
        return false;
    }
    if (status == 200 || status == 201) return true;
    std::printf("!!! Response code: %ld\n", status);
    return false;
}

void DownloadClient::download() {
    const bool ok = downloadFileSynchronous(m_url.c_str(), m_path.c_str());
    m_downloadResults.assign(1, ok);
    if (ok && m_callback) m_callback();
}

void DownloadClient::downloadlist() {
    m_downloadResults.clear();
    for (const auto& pair : m_fileList)
        m_downloadResults.push_back(downloadFileSynchronous(pair.first.c_str(), pair.second.c_str()));
    if (m_callback) m_callback();
}

DownloadClient* DownloadClient::downloadFile(const char* url, const char* path, Callback callback) {
    DownloadClient* client = new (std::nothrow) DownloadClient();
    if (!client) return nullptr;
    client->m_url = url ? url : "";
    client->m_path = path ? path : "";
    client->m_callback = std::move(callback);
    client->m_downloadStarted = true;
    return startWorker(client, client->m_downloadThread, &DownloadClient::download);
}

DownloadClient* DownloadClient::downloadFileList(const FileList& list, Callback callback) {
    DownloadClient* client = new (std::nothrow) DownloadClient();
    if (!client) return nullptr;
    client->m_fileList = list;
    client->m_callback = std::move(callback);
    client->m_downloadStarted = true;
    return startWorker(client, client->m_downloadThread, &DownloadClient::downloadlist);
}

bool DownloadClient::getResultDownload() {
    if (!m_downloadStarted) return false;
    joinIfNeeded(m_downloadThread);
    return true;
}
