// A 1 MB loopback GET through the script class WWW, bytes read out into a
// script array, against the same GET with plain libcurl into a vector.
#include "Classes/Ruvov/Testing/InstallWWWConnection.h"
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Classes/Ruvov/URLConnection.h"
#include "Classes/Ruvov/WWWConnection.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/WWW.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <thread>
#include <vector>

namespace
{
constexpr size_t kScriptBodySize = 1u << 20;

LoopbackHTTPServer& ScriptServer()
{
    static LoopbackHTTPServer server;
    static bool configured = [] {
        LoopbackHTTPServer::Response response;
        response.body = std::string(kScriptBodySize, 's');
        server.Respond(response);
        return true;
    }();
    (void)configured;
    return server;
}

size_t ScriptBenchAppend(char* data, size_t size, size_t count, void* user)
{
    auto& body = *static_cast<std::vector<uint8_t>*>(user);
    body.insert(body.end(), data, data + size * count);
    return size * count;
}

void BM_PlainCurlGet1MB(benchmark::State& state)
{
    const std::string url = ScriptServer().URL("/one");
    for (auto _ : state)
    {
        std::vector<uint8_t> body;
        body.reserve(kScriptBodySize);
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &ScriptBenchAppend);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024L);
        curl_easy_perform(easy);
        curl_easy_cleanup(easy);
        if (body.size() != kScriptBodySize)
            state.SkipWithError("short body");
    }
    state.SetBytesProcessed(state.iterations() * kScriptBodySize);
}

void BM_ScriptWWWGet1MB(benchmark::State& state)
{
    // Each step is done once per runtime: a runtime made anew gets them again.
    SetInternalCallRegistration(&RegisterAllInternalCalls);
    InitializeScriptingRuntime();
    DivivUvozev::RegisterEngineImage();
    InstallWWWConnection();
    const Ref<System::String> url = System::String::New(ScriptServer().URL("/one"));
    for (auto _ : state)
    {
        Ref<DivivUvozev::WWW> www = DivivUvozev::WWW::New(url.Get());
        // Yields when idle instead of the test helper's 1 ms sleep, which
        // would dominate a 1 MB transfer.
        while (!www->isDone())
            if (PumpURLConnections() == 0)
                std::this_thread::yield();
        if (www->bytes().Length() != kScriptBodySize)
            state.SkipWithError("short body");
        www->Dispose();
    }
    state.SetBytesProcessed(state.iterations() * kScriptBodySize);
}
} // namespace

BENCHMARK(BM_PlainCurlGet1MB)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptWWWGet1MB)->UseRealTime()->Unit(benchmark::kMillisecond);
