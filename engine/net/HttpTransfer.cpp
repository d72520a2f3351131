/*
 * Carries out one blocking GET with libcurl. The two convenience forms wrap a buffer or a file in
 * a sink and call the main get(), which checks the address, sets up an easy handle and lets
 * drive() run it. Meanwhile libcurl hands each piece of the body to writeBody(), which checks the
 * cancel flag and the cap, feeds the sink and reports progress. The Context on get()'s stack links
 * the two: it counts the bytes and records why the callback stopped, and get() turns that and
 * libcurl's code into one Outcome.
 */
#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>
#include <strings.h>

#include <mutex>

namespace kv {
namespace {

// How long a transfer waits on its sockets before it looks at the cancel flag again.
constexpr long kCancelSliceMs = 40;

bool stopRequested(const HttpTransfer::Options& o) { return o.cancel && o.cancel->load(); }

// What the write callback needs, and why it stopped a transfer when it did.
struct Context {
    // These pointers stay valid for the whole transfer: get() keeps the Context on its stack and
    // returns only after drive() has ended.
    const HttpTransfer::Options* options;
    const HttpTransfer::Sink* sink;
    CURL* curl;
    uint64_t received = 0;
    HttpTransfer::Outcome stoppedAs = HttpTransfer::Outcome::Completed;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    Context& c = *static_cast<Context*>(user);
    const size_t n = size * count;
    // Any return other than `n` makes libcurl end the transfer with a write error.
    if (stopRequested(*c.options)) {
        c.stoppedAs = HttpTransfer::Outcome::Cancelled;
        return 0;
    }
    // Checked before the sink runs, so the sink never gets a byte past the cap. With a cap of 100
    // and 90 received, a piece of 10 fits exactly, while a piece of 11 is dropped whole and ends
    // the transfer.
    if (c.received + n > c.options->maxBytes) {
        c.stoppedAs = HttpTransfer::Outcome::TooLarge;
        return 0;
    }
    if (!(*c.sink)(data, n)) {
        c.stoppedAs = HttpTransfer::Outcome::SinkFailed;
        return 0;
    }
    // Counted only once the sink has taken the piece, and before progress runs, so a stop by the
    // progress function still includes it.
    c.received += n;
    if (c.options->progress) {
        // Stays -1 when the server announced no length. With a compressed body the announced
        // length is that of the encoded data while `received` counts decoded bytes, so `received`
        // may pass it.
        curl_off_t expected = -1;
        if (curl_easy_getinfo(c.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected) != CURLE_OK) expected = -1;
        if (!c.options->progress(c.received, static_cast<int64_t>(expected))) {
            c.stoppedAs = HttpTransfer::Outcome::Cancelled;
            return 0;
        }
    }
    return n;
}

// Drives the transfer of `curl` to its end through a multi handle, so that the cancel flag is
// looked at every few tens of milliseconds even while the server sends nothing.
CURLcode drive(CURL* curl, const HttpTransfer::Options& o, bool* cancelled) {
    CURLM* multi = curl_multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return CURLE_FAILED_INIT;
    }
    CURLcode result = CURLE_OK;
    for (;;) {
        // Looked at before any network work, so a flag that is already set ends the transfer
        // before a connection is opened.
        if (stopRequested(o)) {
            *cancelled = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        bool finished = false;
        int queued = 0;
        // The messages belong to the multi handle, so the result is copied out here, before the
        // handle is removed and cleaned up.
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg == CURLMSG_DONE) {
                result = msg->data.result;
                finished = true;
            }
        }
        if (finished || running == 0) break;
        // Returns early when a socket has activity; the slice only bounds the wait on a silent
        // server.
        curl_multi_poll(multi, nullptr, 0, kCancelSliceMs, nullptr);
    }
    // The easy handle must leave the multi handle before either is cleaned up. It still belongs to
    // get(), which reads the status and time from it afterwards.
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}

}  // namespace

// libcurl's process-wide set-up, done once before the first handle and never undone: worker
// threads of any client may still be winding down while the process exits.
void HttpTransfer::prepare() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

bool HttpTransfer::isWebAddress(const std::string& url) {
    return (url.size() > 7 && strncasecmp(url.c_str(), "http://", 7) == 0) ||
           (url.size() > 8 && strncasecmp(url.c_str(), "https://", 8) == 0);
}

HttpTransfer::Result HttpTransfer::get(const std::string& url, const Options& options, const Sink& sink) {
    Result result;
    if (!isWebAddress(url)) {
        result.outcome = Outcome::Refused;
        result.error = "unsupported address (only http and https): " + url;
        return result;
    }
    prepare();
    CURL* curl = curl_easy_init();
    if (!curl) {
        // The outcome is already Failed, the default of Result.
        result.error = "cannot create a transfer";
        return result;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    Context context{&options, &sink, curl};
    struct curl_slist* headers = nullptr;
    for (const std::string& h : options.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    // No signals: transfers run on worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Acts on the announced length and ends in CURLE_FILESIZE_EXCEEDED; the count in writeBody()
    // covers answers that announce none or grow when decoded.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &context);
    if (options.acceptCompressed) curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    bool cancelled = false;
    const CURLcode rc = drive(curl, options, &cancelled);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_getinfo(curl, CURLINFO_TOTAL_TIME, &result.seconds);
    result.bytes = context.received;
    // The callback's own reason comes first: libcurl reports its early return as a plain write
    // error, which would otherwise end up as Failed.
    if (context.stoppedAs != Outcome::Completed)
        result.outcome = context.stoppedAs;
    else if (cancelled)
        result.outcome = Outcome::Cancelled;
    else if (rc == CURLE_FILESIZE_EXCEEDED)
        result.outcome = Outcome::TooLarge;
    else if (rc != CURLE_OK)
        result.outcome = Outcome::Failed;
    else
        result.outcome = Outcome::Completed;
    switch (result.outcome) {
    case Outcome::Completed: break;
    case Outcome::Cancelled: result.error = "transfer cancelled"; break;
    case Outcome::TooLarge: result.error = "response larger than the limit"; break;
    case Outcome::SinkFailed: result.error = "the body could not be stored"; break;
    case Outcome::Refused:
    // libcurl does not fill the buffer for every error, hence the general text as a fallback.
    case Outcome::Failed: result.error = errbuf[0] ? errbuf : curl_easy_strerror(rc); break;
    }
    // libcurl uses the list without copying it, so it can be freed only after the transfer has
    // ended.
    if (headers) curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

// Existing content of `body` is kept, and pieces taken before a failure stay in it. A null `body`
// ends the transfer as SinkFailed at the first piece.
HttpTransfer::Result HttpTransfer::get(const std::string& url, const Options& options, std::vector<char>* body) {
    return get(url, options, [body](const char* data, size_t size) {
        if (!body) return false;
        body->insert(body->end(), data, data + size);
        return true;
    });
}

// A short write or a null `file` counts as a refusal by the sink; what was written before it stays
// in the file.
HttpTransfer::Result HttpTransfer::getToFile(const std::string& url, const Options& options, FILE* file) {
    return get(url, options,
               [file](const char* data, size_t size) { return file && std::fwrite(data, 1, size, file) == size; });
}

}  // namespace kv
