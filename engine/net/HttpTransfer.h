#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace kv {

/// One HTTP GET carried out on the calling thread, from the first byte to the last: the body
/// goes piece by piece to a sink (memory, an open file, or the caller's own function). Every
/// transfer speaks only http and https, also across redirects, gives up after its time-outs,
/// stops at its size cap, and can be stopped from another thread through a flag that it looks
/// at every few tens of milliseconds even while the server is silent. Any thread; transfers
/// on different threads are independent.
class HttpTransfer {
public:
    struct Options {
        std::vector<std::string> headers;  ///< extra header lines ("Name: value")
        long connectTimeoutMs = 10000;     ///< giving up on a host that does not answer
        long totalTimeoutMs = 30000;       ///< the whole transfer, redirects included
        long maxRedirects = 5;
        /// The most body bytes taken: an answer that announces more is refused before its
        /// body comes, one that does not is stopped when it gets there.
        size_t maxBytes = 32u * 1024u * 1024u;
        /// Asks for a compressed body (gzip, deflate ...) and hands it on decoded.
        bool acceptCompressed = false;
        /// Set from any thread to stop the transfer within about 50 ms; not owned.
        const std::atomic<bool>* cancel = nullptr;
        /// Called after each piece of the body with the bytes taken so far and the length the
        /// answer announced (-1 when it announced none); false stops the transfer. Runs on
        /// the transferring thread.
        std::function<bool(uint64_t received, int64_t expected)> progress;
    };

    enum class Outcome {
        Completed,   ///< the answer came whole (whatever its status)
        Refused,     ///< not an http or https address; nothing was sent
        Cancelled,   ///< stopped through the flag or by the progress function
        TooLarge,    ///< the body was longer than the cap
        SinkFailed,  ///< the sink did not take a piece (a full disk, a closed file)
        Failed,      ///< connection, protocol, redirect or time-out failure
    };

    struct Result {
        Outcome outcome = Outcome::Failed;
        /// HTTP status of the last answer (after redirects); 0 when none came.
        long status = 0;
        /// Why the transfer did not complete ("" when it did).
        std::string error;
        uint64_t bytes = 0;  ///< body bytes handed to the sink
        double seconds = 0;  ///< from the start of the transfer to its end
        bool completed() const { return outcome == Outcome::Completed; }
        /// Completed with a status of 200 to 299.
        bool succeeded() const { return completed() && status >= 200 && status <= 299; }
    };

    /// Takes each piece of the body; false stops the transfer (Outcome::SinkFailed).
    using Sink = std::function<bool(const char* data, size_t size)>;

    /// Runs the transfer, the body going to `sink`.
    static Result get(const std::string& url, const Options& options, const Sink& sink);
    /// Runs the transfer, the body appended to `body`.
    static Result get(const std::string& url, const Options& options, std::vector<char>* body);
    /// Runs the transfer, the body written to the open `file` at its position (a failed
    /// write stops the transfer as SinkFailed; the caller flushes and closes the file).
    static Result getToFile(const std::string& url, const Options& options, FILE* file);

    /// Sets up the transfer library for the process (once; later calls return at once). The
    /// first transfer does it too, but clients that start worker threads call it on the main
    /// thread first, so that the library's process-wide state belongs to the main thread.
    static void prepare();

    /// True for an absolute http:// or https:// address (either case).
    static bool isWebAddress(const std::string& url);
};

}  // namespace kv
