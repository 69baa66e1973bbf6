// The SDK core's transfers beside their baselines: a 10 MB synchronous
// download over loopback against a plain libcurl transfer, and unpacking a
// 500-file level-data bundle against a bare minizip loop.
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Sdk/ZoltkitCore/Testing/ZipWriter.h"
#include "Sdk/ZoltkitCore/ZOLTHttpConnector.h"
#include "Sdk/ZoltkitCore/ZoltUnzip.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <minizip/unzip.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr size_t kDownloadBytes = 10 * 1024 * 1024;
constexpr int kBundleFiles = 500;

LoopbackHTTPServer& DownloadServer()
{
    static LoopbackHTTPServer* server = [] {
        auto* made = new LoopbackHTTPServer();
        LoopbackHTTPServer::Response response;
        response.body.assign(kDownloadBytes, 'z');
        made->Respond(response);
        return made;
    }();
    return *server;
}

void BM_ZoltSyncDownload10MB(benchmark::State& state)
{
    const std::string url = DownloadServer().URL("/bundle.zip");
    ZOLTHttpConnector connector;
    for (auto _ : state)
    {
        std::optional<std::string> body = connector.startSyncDownload(url);
        if (!body || body->size() != kDownloadBytes)
            state.SkipWithError("download failed");
        benchmark::DoNotOptimize(body);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDownloadBytes));
}
BENCHMARK(BM_ZoltSyncDownload10MB)->Unit(benchmark::kMillisecond);

size_t AppendToString(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BM_PlainCurlDownload10MB(benchmark::State& state)
{
    const std::string url = DownloadServer().URL("/bundle.zip");
    curl_global_init(CURL_GLOBAL_DEFAULT);
    for (auto _ : state)
    {
        std::string body;
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendToString);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        if (curl_easy_perform(easy) != CURLE_OK || body.size() != kDownloadBytes)
            state.SkipWithError("download failed");
        curl_easy_cleanup(easy);
        benchmark::DoNotOptimize(body);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDownloadBytes));
}
BENCHMARK(BM_PlainCurlDownload10MB)->Unit(benchmark::kMillisecond);

// A bundle of 500 property lists in 10 language folders.
const std::string& BundleArchive()
{
    static TempFolder* folder = new TempFolder();
    static const std::string path = [] {
        std::vector<TestZipEntry> entries;
        for (int i = 0; i < kBundleFiles; ++i)
            entries.push_back({"lang" + std::to_string(i % 10) + "/level" + std::to_string(i) + ".plist",
                               std::string(512 + i, char('a' + i % 26))});
        const std::string zip = folder->Path() + "/bundle.zip";
        WriteTestZip(zip, entries);
        return zip;
    }();
    return path;
}

void BM_ZoltUnzipBundle500(benchmark::State& state)
{
    TempFolder out;
    for (auto _ : state)
    {
        if (ZoltUnzipArchive(BundleArchive(), out.Path() + "/staging") != ZoltUnzipResult::kDone)
            state.SkipWithError("unzip failed");
    }
}
BENCHMARK(BM_ZoltUnzipBundle500)->Unit(benchmark::kMillisecond);

// The baseline: every entry read and written with no checks of its name.
void BM_BareMinizipLoop500(benchmark::State& state)
{
    TempFolder out;
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state)
    {
        unzFile archive = unzOpen64(BundleArchive().c_str());
        for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive))
        {
            char name[512];
            unz_file_info64 info{};
            unzGetCurrentFileInfo64(archive, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
            const std::filesystem::path target = std::filesystem::path(out.Path()) / "staging" / name;
            std::filesystem::create_directories(target.parent_path());
            unzOpenCurrentFile(archive);
            FILE* file = std::fopen(target.c_str(), "wb");
            for (int read; (read = unzReadCurrentFile(archive, buffer.data(), unsigned(buffer.size()))) > 0;)
                std::fwrite(buffer.data(), 1, size_t(read), file);
            std::fclose(file);
            unzCloseCurrentFile(archive);
        }
        unzClose(archive);
    }
}
BENCHMARK(BM_BareMinizipLoop500)->Unit(benchmark::kMillisecond);
} // namespace
