// A full shelf refresh of 3 locations with 20 thumbnails each from a
// loopback shelf server (queries, content descriptions, skins, thumbnails,
// then unpacking and writing), against the same downloads made one after
// another with plain libcurl.
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/UserDefaults.h"
#include "Sdk/AppShelf/Testing/ShelfTestServer.h"
#include "Sdk/AppShelf/ZOLTAppShelfServiceImpl.h"
#include "Sdk/LocationsManager/ZOLTLocationsMgrImpl.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTHttpConnector.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
// Used both as the number of thumbnails published per shelf and as the count of thumbnail URLs, so
// the compared downloads stay equal.
constexpr int kThumbnails = 20;
const char* const kIdentifiers[] = {"one", "two", "three"};

// A delegate that ignores all its callbacks, so that no game code adds to the measured time.
struct IgnoredGame : ZOLTLocationsMgrDelegate
{
    void onLocationLoaded(const std::optional<std::string>&) override {}
    void onLocationFailed(const std::optional<std::string>&, const std::optional<ZoltkitError>&) override {}
    void onShown(const std::optional<std::string>&) override {}
    void onClosed(const std::optional<std::string>&) override {}
    void onConfigurationLoaded() override {}
};

// The home, the bundle's identifier and the published shelf, once.
ShelfTestServer& Shelf()
{
    static TempFolder home;
    // Built on the first call and kept for the whole run, as the library may call a benchmark
    // function several times. The server is not deleted, so it stays up for all the benchmarks.
    static ShelfTestServer* server = [] {
        SetApplicationHomePath(home.Path());
        SetApplicationBundlePath(home.Path());
        // Written before the server is made, with the same identifier that the server is given,
        // "com.bench.game".
        std::ofstream(home.Path() + "/Info.plist")
            << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
               R"(<key>CFBundleIdentifier</key><string>com.bench.game</string></dict></plist>)";
        auto* made = new ShelfTestServer("com.bench.game", "landscape");
        for (const char* identifier : kIdentifiers)
            made->Publish(std::string(identifier), made->MakeContent(identifier, kThumbnails, kThumbnails));
        return made;
    }();
    return *server;
}

// Every URL the refresh fetches, in its order.
std::vector<std::string> RefreshURLs()
{
    // Three requests and 20 thumbnails per shelf make 23 URLs, 69 for the three shelves.
    ShelfTestServer& shelf = Shelf();
    std::vector<std::string> urls;
    for (const char* identifier : kIdentifiers)
    {
        const std::string name = identifier;
        // The language matches the "en" in the configuration of BM_AppShelfRefresh.
        urls.push_back(shelf.URL(shelf.ShelfQuery(name) + "language=en"));
        urls.push_back(shelf.URL("/content/" + name + "/1/content.json"));
        urls.push_back(shelf.URL("/skins/" + name + ".zip"));
        // Thumbnail names count from 1, so the loop runs from 1 to 20 inclusive.
        for (int i = 1; i <= kThumbnails; ++i)
            urls.push_back(shelf.URL("/thumbs/" + name + "/" + std::to_string(i) + ".png"));
    }
    return urls;
}

// Counts the body and drops it. libcurl takes a return value other than the number of bytes it
// offered as a write error and ends the transfer.
size_t CountBytes(char*, size_t size, size_t count, void* user)
{
    *static_cast<size_t*>(user) += size * count;
    return size * count;
}

// The baseline: each URL gets a fresh easy handle, so no connection is carried over from one
// download to the next.
void BM_PlainCurlShelfDownloads(benchmark::State& state)
{
    const std::vector<std::string> urls = RefreshURLs();
    for (auto _ : state)
        for (const std::string& url : urls)
        {
            size_t bytes = 0;
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CountBytes);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bytes);
            // Stays 0 when no response arrives, so a failed connection is caught by the same test
            // as a wrong status.
            long status = 0;
            curl_easy_perform(easy);
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            curl_easy_cleanup(easy);
            if (status != 200)
                state.SkipWithError("a download failed");
        }
}

// The same downloads through the SDK's connector, to tell transfer cost from the refresh's own.
void BM_ConnectorShelfDownloads(benchmark::State& state)
{
    const std::vector<std::string> urls = RefreshURLs();
    for (auto _ : state)
        for (const std::string& url : urls)
        {
            // Made anew for each URL, in step with the fresh curl handle of the baseline.
            ZOLTHttpConnector connector;
            if (!connector.startSyncDownload(url))
                state.SkipWithError("a download failed");
        }
}

// Times a refresh by the real service, started as on an application restart. Setup and teardown
// stand outside the timed loop, and the function can run more than once per process, so it creates
// the core globals at the start and destroys them at the end.
void BM_AppShelfRefresh(benchmark::State& state)
{
    // Comes first because it sets the home and bundle paths before the core globals and services
    // are created.
    ShelfTestServer& shelf = Shelf();
    CreateZoltkitCoreGlobals();
    RegisterLocationsManagerServiceClasses();
    RegisterAppShelfServiceClasses();
    ZOLTServiceManager::setLocationMgrDelegate(std::make_shared<IgnoredGame>());
    ZoltJson locations = ZoltJson::object();
    const char* names[] = {"moreApps", "preLevel", "postLevel"};
    // Pairs by index: "moreApps" shows shelf "one", "preLevel" shelf "two" and "postLevel" shelf
    // "three".
    for (int i = 0; i < 3; ++i)
        locations[names[i]] = kIdentifiers[i];
    const ZoltJson configuration = {
        {"global", {{"language", "en"}, {"orientation", "landscape"}, {"appId", "bench"}}},
        {"configurationFetcher", {{"enabled", "yes"}}},
        {"locationMgr",
         {{"enabled", "yes"},
          {"appShelf", {{"enabled", "yes"}, {"serverDomain", shelf.Host()}, {"fallbackDomain", shelf.Host()},
                        {"locations", locations}}}}}};
    ZOLTServiceManager* manager = ZOLTServiceManager::setup(&configuration, nullptr, std::nullopt, nullptr);
    // Null when setup fails or the service is of another class; both end in the skip below.
    auto service = manager ? std::dynamic_pointer_cast<ZOLTAppShelfServiceImpl>(manager->appShelfService()) : nullptr;
    if (!service)
        state.SkipWithError("no shelf");
    for (auto _ : state)
    {
        if (!service)
            break;
        // The clock stands still while the cached files and the values saved under the shelf
        // identifiers are removed. Without this, later iterations would start from an installed
        // shelf instead of an empty one.
        state.PauseTiming();
        std::error_code error;
        std::filesystem::remove_all(GetUserCachesPath() + "/zqzolt", error);
        for (const char* identifier : kIdentifiers)
            UserDefaults::Standard().RemoveObject(identifier);
        state.ResumeTiming();
        service->onResume(ALCRS_RESTART_APP);
        // onResume queues work on the task runner; draining it inside the timed part counts the
        // downloads, unpacking and writing, not just the start.
        GetZoltTaskRunner().Drain();
        // Checks the last of the three shelves, so that a refresh which installed nothing there is
        // not reported as a fast one.
        if (!std::filesystem::exists(GetUserCachesPath() + "/zqzolt/appshelf/three/content.json"))
            state.SkipWithError("the refresh did not install");
    }
    // The service reference is released before the globals go, so it does not outlive them.
    service.reset();
    DestroyZoltkitCoreGlobals();
}
} // namespace

// Wall time is what counts in all three: most of a download is spent waiting, which the CPU time
// of the benchmark thread would leave out.
BENCHMARK(BM_PlainCurlShelfDownloads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectorShelfDownloads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppShelfRefresh)->UseRealTime()->Unit(benchmark::kMillisecond);
