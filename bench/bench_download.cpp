// Throughput of the download client against a server on this machine: a banner-sized picture
// and a picture near the size cap streamed into a file, and a feed document held in memory.
// "bytes_per_second" is the body rate; the loopback server keeps the network out of the figure,
// so what is measured is the client's own cost (transfer loop, writes, the rename at the end).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/promo/DownloadClient.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace {

using kv::test::LoopbackHttpServer;

// A server with a body of every size the benchmarks ask for. It serves a bounded number of
// connections, so each benchmark starts its own and runs a fixed number of iterations.
class Server {
public:
    Server() {
        m_http.route("/picture-256k", LoopbackHttpServer::Response(200, std::string(256 * 1024, 'p')));
        m_http.route("/picture-16m", LoopbackHttpServer::Response(200, std::string(16 * 1024 * 1024, 'q')));
        m_http.route("/feed", LoopbackHttpServer::Response(200, "<ad><clickurl>http://example.com/</clickurl>" +
                                                                    std::string(8000, ' ') + "</ad>"));
        m_started = m_http.start();
    }
    bool started() const { return m_started; }
    std::string url(const std::string& path) const { return m_http.url(path); }

private:
    LoopbackHttpServer m_http;
    bool m_started = false;
};

std::string scratchFile() {
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/kv-bench-download-" + std::to_string(::getpid()) + ".bin";
}

void BM_DownloadToFile(benchmark::State& state, const char* path, size_t bytes) {
    Server server;
    if (!server.started()) state.SkipWithError("the loopback server did not start");
    const std::string url = server.url(path);
    const std::string file = scratchFile();
    for (auto _ : state) {
        if (!DownloadClient::downloadFileSynchronous(url.c_str(), file.c_str())) {
            state.SkipWithError("download failed");
            break;
        }
    }
    std::remove(file.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK_CAPTURE(BM_DownloadToFile, picture_256k, "/picture-256k", 256 * 1024)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DownloadToFile, picture_16m, "/picture-16m", 16 * 1024 * 1024)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void BM_FetchDocument(benchmark::State& state) {
    Server server;
    if (!server.started()) state.SkipWithError("the loopback server did not start");
    const std::string url = server.url("/feed");
    for (auto _ : state) {
        DownloadClient* client = DownloadClient::loadJSONSynchronous(url.c_str());
        if (!client) {
            state.SkipWithError("fetch failed");
            break;
        }
        kv::AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_FetchDocument)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
