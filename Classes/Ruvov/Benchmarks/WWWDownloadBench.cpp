// A 10 MB loopback GET through the engine's WWW (transfer thread, reports
// pumped on this thread), against the same GET with plain libcurl into a
// vector, with the same receive buffer size.
#include "Classes/Ruvov/Testing/InstallWWWConnection.h"
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Classes/Ruvov/Testing/PumpUntil.h"
#include "Classes/Ruvov/WWWConnection.h"
#include "Runtime/WWW/WWW.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <vector>

namespace
{
constexpr size_t kBodySize = 10u << 20;

LoopbackHTTPServer& Server()
{
    static LoopbackHTTPServer server;
    static bool configured = [] {
        LoopbackHTTPServer::Response response;
        response.body = std::string(kBodySize, 'b');
        server.Respond(response);
        return true;
    }();
    (void)configured;
    return server;
}

size_t Append(char* data, size_t size, size_t count, void* user)
{
    auto& body = *static_cast<std::vector<uint8_t>*>(user);
    body.insert(body.end(), data, data + size * count);
    return size * count;
}

void BM_PlainCurlGet(benchmark::State& state)
{
    const std::string url = Server().URL("/ten");
    for (auto _ : state)
    {
        std::vector<uint8_t> body;
        body.reserve(kBodySize); // as the delegate reserves the announced length
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024L); // as the transfer thread asks
        curl_easy_perform(easy);
        curl_easy_cleanup(easy);
        if (body.size() != kBodySize)
            state.SkipWithError("short body");
    }
    state.SetBytesProcessed(state.iterations() * kBodySize);
}

void BM_WWWGet(benchmark::State& state)
{
    InstallWWWConnection();
    const std::string url = Server().URL("/ten");
    for (auto _ : state)
    {
        WWW* www = WWW::Create(url.c_str(), nullptr, 0, {}, false, false, 0, 0);
        PumpUntil([&] { return www->IsDone(); }, 30.0);
        if (www->GetDataSize() != static_cast<int>(kBodySize))
            state.SkipWithError("short body");
        www->Release();
    }
    state.SetBytesProcessed(state.iterations() * kBodySize);
}
} // namespace

BENCHMARK(BM_PlainCurlGet)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WWWGet)->UseRealTime()->Unit(benchmark::kMillisecond);
