// Level-data bundles from a loopback content server: first install, up to
// date, parking after the time-out and its finalisation at the next
// restart, and the failures that leave the installed folder untouched;
// then the lookup order over the installed and the shipped folders.
#include "Classes/Ruvov/URLConnection.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Reachability.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/Testing/ReadFileBytes.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Sdk/RuntimeConfig/ZOLTGameLevelDataImpl.h"
#include "Sdk/RuntimeConfig/ZOLTRuntimeConfigImpl.h"
#include "Sdk/RuntimeConfig/ZoltRuntimeConfigGlobals.h"
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/ZoltkitCore/Testing/ZipWriter.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"
#include "Sdk/ZoltkitCore/ZoltkitErrors.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kDescriptorPath = "/rtc/config/apple/com.test.game/3.1/gld.json";

std::string Plist(const std::string& value)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>v</key><string>)" + value +
           "</string></dict></plist>";
}

struct RecordingStartup : ZOLTStartupDelegate
{
    std::atomic<int> configurationReady{0}, ready{0};
    void onConfigurationReady() override { ++configurationReady; }
    void onZOLTReady() override { ++ready; }
};

class RuntimeConfigTest : public ZoltkitCoreTest
{
protected:
    void SetUp() override
    {
        ZoltkitCoreTest::SetUp();
        CreateZoltRuntimeConfigGlobals();
        RegisterRuntimeConfigServiceClasses();
        m_SavedBundle = GetApplicationBundlePath();
        SetApplicationBundlePath(m_Bundle.Path());
        std::ofstream(m_Bundle.Path() + "/Info.plist")
            << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
               R"(<key>CFBundleIdentifier</key><string>com.test.game</string>)"
               R"(<key>CFBundleVersion</key><string>3.1</string></dict></plist>)";
    }

    void TearDown() override
    {
        SetApplicationBundlePath(m_SavedBundle);
        ZoltkitCoreTest::TearDown();
        DestroyZoltRuntimeConfigGlobals();
    }

    ZOLTServiceManager* Setup(long timeout = -1)
    {
        ZoltJson section = {{"enabled", "yes"}, {"domain", m_Server.URL("/")}, {"localBaseDir", "GLD"}};
        if (timeout >= 0)
            section["timeout"] = timeout;
        const ZoltJson configuration = MakeZoltConfiguration(
            {{"analytics", {{"enabled", "yes"}, {"flurryKey", "k"}}}, {"gameLevelData", section}});
        ZOLTServiceManager* manager = ZOLTServiceManager::setup(&configuration, nullptr, std::nullopt, m_Startup);
        EXPECT_NE(manager, nullptr);
        return manager;
    }

    static std::shared_ptr<ZOLTRuntimeConfigImpl> RuntimeConfig(ZOLTServiceManager& manager)
    {
        return std::dynamic_pointer_cast<ZOLTRuntimeConfigImpl>(manager.runtimeConfig());
    }

    // The server's descriptor and bundle of this version.
    void Publish(const std::string& version, const std::vector<TestZipEntry>& entries)
    {
        const std::string zip = m_Bundle.Path() + "/published.zip";
        ASSERT_TRUE(WriteTestZip(zip, entries));
        m_Server.Answer(kDescriptorPath, 200,
                        ZoltJson{{"gldVersion", version}, {"gldBundleLocation", "bundles/" + version + ".zip"}}.dump());
        m_Server.Answer("/bundles/" + version + ".zip", 200, ReadFileBytes(zip));
    }

    // Main-thread turns (URL reports, the SDK's work, the run loop) until the run is done.
    static bool RunUntilDone(ZOLTRuntimeConfigImpl& config, double seconds = 10)
    {
        const bool ended = RunUntil(
            [&] { return config.getStatus() == kRTCDone || config.getStatus() == kRTCError; }, seconds);
        if (!ended)
            return false;
        Drain();
        return true;
    }

    // URL reports only, until the run reaches the status.
    // Runs transfers, queues and turns until done() holds; a 404's completion
    // report comes after the error report that ends the run, so a test that
    // counts both waits for it here.
    template<class Done> static bool RunUntil(Done done, double seconds = 10)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (PumpURLConnections() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Drain();
            GetMainRunLoop().RunOneTurn();
        }
        return true;
    }

    static bool PumpUntilStatus(ZOLTRuntimeConfigImpl& config, int status)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (config.getStatus() != status)
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (PumpURLConnections() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::vector<std::string> RunTimeConfigEvents() const
    {
        std::vector<std::string> events;
        for (const AnalyticsClientCall& call : GetZoltAnalyticsClient().Calls())
            if (call.name == "Run Time Config")
                events.push_back(call.params[0].second);
        return events;
    }

    static std::string Folder() { return GetUserCachesPath() + "/zqzolt/gld/3.1"; }

    TempFolder m_Bundle;
    std::string m_SavedBundle;
    std::shared_ptr<RecordingStartup> m_Startup = std::make_shared<RecordingStartup>();
    ZoltTestServer m_Server;
};

TEST_F(RuntimeConfigTest, AFirstRestartInstallsAndTheNextFindsItUpToDate)
{
    Publish("7", {{"levels.plist", Plist("seven")}, {"de/levels.plist", Plist("sieben")}});
    ZOLTServiceManager* manager = Setup();
    auto config = RuntimeConfig(*manager);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getStatus(), kRTCInitialized);
    EXPECT_TRUE(fs::is_directory(Folder())) << "made empty at initialisation";
    EXPECT_EQ(manager->appLifeCycleMgr()->onResume(), ALCRS_RESTART_APP);
    ASSERT_TRUE(RunUntilDone(*config));
    EXPECT_EQ(config->getStatusString(), "Done");
    EXPECT_EQ(ReadFileBytes(Folder() + "/version.txt"), "7");
    EXPECT_FALSE(fs::exists(Folder() + "/tmp.zip"));
    EXPECT_FALSE(fs::exists(Folder() + "_TMP"));
    EXPECT_EQ(manager->gameLevelData()->getRawData("levels"), Plist("seven"));
    EXPECT_EQ(config->relativeToAbsolute("../3.1/levels.plist"), std::nullopt) << "no way out of the folder";

    // The next restart: the same version, nothing downloaded.
    const size_t bundleRequests = m_Server.RequestsTo("/bundles/").size();
    EXPECT_EQ(config->runConfig().code, ZoltkitErrors::ZOLT_NO_ERROR().code);
    ASSERT_TRUE(RunUntilDone(*config));
    EXPECT_TRUE(config->noUpdate());
    EXPECT_EQ(m_Server.RequestsTo("/bundles/").size(), bundleRequests);
    EXPECT_EQ(RunTimeConfigEvents(), (std::vector<std::string>{"Success", "UpToDate"}));
    // A lower version is an update too.
    Publish("6", {{"levels.plist", Plist("six")}});
    config->runConfig();
    ASSERT_TRUE(RunUntilDone(*config));
    EXPECT_EQ(ReadFileBytes(Folder() + "/version.txt"), "6");
    EXPECT_FALSE(fs::exists(Folder() + "/de/levels.plist")) << "the old bundle is gone whole";
}

TEST_F(RuntimeConfigTest, ABundleLaterThanTheTimeOutIsParkedAndSwappedInAtTheNextRestart)
{
    Publish("9", {{"levels.plist", Plist("nine")}});
    ZOLTServiceManager* manager = Setup(0);
    auto config = RuntimeConfig(*manager);
    manager->appLifeCycleMgr()->onResume();
    Drain();
    EXPECT_EQ(m_Startup->ready, 0) << "the gate waits for the runtime configuration";
    // The time-out of 0 fires at the next turn, before any answer is pumped.
    GetMainRunLoop().RunOneTurn();
    EXPECT_TRUE(config->abort());
    EXPECT_TRUE(config->isReady());
    Drain();
    EXPECT_EQ(m_Startup->ready, 1) << "the time-out opens the gate while the run goes on";
    EXPECT_NE(config->getStatus(), kRTCDone);
    ASSERT_TRUE(RunUntilDone(*config));
    EXPECT_EQ(ReadFileBytes(Folder() + "_TMP/abort.txt"), "9");
    EXPECT_FALSE(fs::exists(Folder() + "/tmp.zip"));
    EXPECT_FALSE(fs::exists(Folder() + "/version.txt")) << "not swapped in";
    EXPECT_EQ(RunTimeConfigEvents(), std::vector<std::string>{"Abort"});

    config->runConfig();
    EXPECT_EQ(ReadFileBytes(Folder() + "/version.txt"), "9") << "moved into place first";
    ASSERT_TRUE(RunUntilDone(*config));
    EXPECT_TRUE(config->noUpdate());
    EXPECT_EQ(ReadFileBytes(Folder() + "/levels.plist"), Plist("nine"));
}

TEST_F(RuntimeConfigTest, FailuresEndInErrorAndLeaveTheInstalledBundle)
{
    Publish("1", {{"levels.plist", Plist("one")}});
    ZOLTServiceManager* manager = Setup();
    auto config = RuntimeConfig(*manager);
    config->runConfig();
    ASSERT_TRUE(RunUntilDone(*config));
    ASSERT_EQ(ReadFileBytes(Folder() + "/version.txt"), "1");

    struct Case
    {
        const char* what;
        std::function<void()> serve;
        int32_t code;
        bool completesLate = false; // a 404 also reports its completion after the error
    };
    const Case cases[] = {
        {"descriptor 404", [&] { m_Server.Forget(kDescriptorPath); }, 0x1000106, true},
        {"not JSON", [&] { m_Server.Answer(kDescriptorPath, 200, "{nope"); }, 0x1000107},
        {"no version", [&] { m_Server.Answer(kDescriptorPath, 200, R"({"gldBundleLocation": "x.zip"})"); }, 0x1000108},
        {"no location", [&] { m_Server.Answer(kDescriptorPath, 200, R"({"gldVersion": "2"})"); }, 0x1000108},
        {"not an object", [&] { m_Server.Answer(kDescriptorPath, 200, "[1]"); }, 0x1000108},
        {"bundle 404",
         [&] { m_Server.Answer(kDescriptorPath, 200, R"({"gldVersion": "2", "gldBundleLocation": "gone.zip"})"); },
         0x1000109, true},
        {"not a zip",
         [&] {
             m_Server.Answer(kDescriptorPath, 200, R"({"gldVersion": "2", "gldBundleLocation": "b.zip"})");
             m_Server.Answer("/b.zip", 200, "plain text");
         },
         0x100010a},
        {"an entry leaving the folder", [&] { Publish("2", {{"../escape.plist", Plist("x")}}); }, 0x100010a},
        {"a link", [&] { Publish("2", {{"link.plist", "/etc/passwd", 0120777}}); }, 0x100010a},
    };
    const char* kLateCompletion = "downloadComplete:: error state Error";
    size_t lateCompletions = 0;
    for (const Case& c : cases)
    {
        c.serve();
        config->runConfig();
        ASSERT_TRUE(RunUntilDone(*config)) << c.what;
        // The next run must not start before the late completion lands, or
        // that run's detecting state swallows it.
        if (c.completesLate)
        {
            ASSERT_TRUE(RunUntil([&] { return m_Log->CountContaining(kLateCompletion) > lateCompletions; })) << c.what;
        }
        lateCompletions = m_Log->CountContaining(kLateCompletion);
        EXPECT_EQ(config->getStatus(), kRTCError) << c.what;
        EXPECT_EQ(config->getZOLTLastError().code, c.code) << c.what;
        EXPECT_EQ(ReadFileBytes(Folder() + "/version.txt"), "1") << c.what;
        EXPECT_EQ(ReadFileBytes(Folder() + "/levels.plist"), Plist("one")) << c.what;
    }
    EXPECT_FALSE(fs::exists(GetUserCachesPath() + "/zqzolt/gld/escape.plist"));
    EXPECT_EQ(m_Log->CountContaining(kLateCompletion), 2u)
        << "each 404 completes once more without data, in Error";
}

TEST_F(RuntimeConfigTest, AnUnreadableVersionFileCountsAsNoneAndTheRunGoesOn)
{
    Publish("5", {{"levels.plist", Plist("five")}});
    ZOLTServiceManager* manager = Setup();
    auto config = RuntimeConfig(*manager);
    fs::create_directories(Folder() + "/version.txt");
    config->runConfig();
    ASSERT_TRUE(PumpUntilStatus(*config, kRTCDownloading));
    EXPECT_EQ(config->getZOLTLastError().code, 0x1000105) << "kept while the run goes on";
    ASSERT_TRUE(RunUntilDone(*config));
    EXPECT_EQ(config->getStatus(), kRTCDone);
    EXPECT_EQ(config->getZOLTLastError().code, 0) << "reset when the run succeeds";
    EXPECT_EQ(ReadFileBytes(Folder() + "/version.txt"), "5");
}

TEST_F(RuntimeConfigTest, WithoutNetworkTheRunFailsInsideItsCallAndOnlyARestartRuns)
{
    SetReachabilityFlags(ReachabilityFlagsFor(NotReachable));
    ZOLTServiceManager* manager = Setup();
    auto config = RuntimeConfig(*manager);
    for (long state : {ALCRS_RESUME, ALCRS_NEW_SESSION})
    {
        config->onResume(state);
        EXPECT_EQ(config->getStatus(), kRTCInitialized) << state;
    }
    config->onResume(ALCRS_RESTART_APP);
    EXPECT_EQ(config->getStatus(), kRTCError);
    EXPECT_EQ(config->getZOLTLastError().code, 0x1000106);
    EXPECT_EQ(m_Log->CountContaining("Failed running runtimeConfig error RuntimeConfig failed to download the "
                                      "configuration file gld.json"),
              1u);
}

TEST_F(RuntimeConfigTest, ARunWhileOneIsDetectingIsRefusedAndTheRunningOneGoesOn)
{
    LoopbackHTTPServer::Response slow;
    slow.body = ZoltJson{{"gldVersion", "3"}, {"gldBundleLocation", "b3.zip"}}.dump();
    slow.pauseAfter = 2;
    slow.pauseMilliseconds = 300;
    m_Server.Answer(kDescriptorPath, slow);
    ZOLTServiceManager* manager = Setup();
    auto config = RuntimeConfig(*manager);
    config->runConfig();
    EXPECT_EQ(config->getStatus(), kRTCDetectingFixLocation);
    EXPECT_EQ(config->runConfig().code, 0x1000102);
    EXPECT_EQ(config->getStatus(), kRTCDetectingFixLocation) << "the running one goes on";
}

// The lookup: installed before shipped, language before plain.
TEST_F(RuntimeConfigTest, TheLookupOrder)
{
    const std::string shipped = m_Bundle.Path() + "/GLD";
    fs::create_directories(shipped + "/de");
    fs::create_directories(Folder() + "/de");
    ZOLTServiceManager* manager = Setup();
    ASSERT_NE(manager, nullptr);
    auto levels = std::dynamic_pointer_cast<ZOLTGameLevelDataImpl>(manager->gameLevelData());
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files; // path -> content
        std::optional<std::string> language;
        std::optional<std::string> rawData, data;
    };
    const std::string installed = Folder(), bundle = shipped;
    const Case cases[] = {
        {"installed language first",
         {{installed + "/de/n.plist", Plist("i-de")}, {bundle + "/de/n.plist", Plist("s-de")}, {installed + "/n.plist", Plist("i")}},
         "de", Plist("i-de"), Plist("i-de")},
        {"shipped language over installed plain",
         {{bundle + "/de/n.plist", Plist("s-de")}, {installed + "/n.plist", Plist("i")}}, "de", Plist("s-de"),
         Plist("s-de")},
        {"a broken installed language file skips to the plain one",
         {{installed + "/de/n.plist", "not a plist"}, {bundle + "/de/n.plist", Plist("s-de")},
          {installed + "/n.plist", Plist("i")}},
         "de", std::string("not a plist"), Plist("i")},
        {"no language: plain only", {{bundle + "/de/n.plist", Plist("s-de")}, {bundle + "/n.plist", Plist("s")}},
         std::nullopt, Plist("s"), Plist("s")},
        {"nowhere", {}, "de", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        for (const std::string& root : {installed, bundle})
            for (const char* file : {"/n.plist", "/de/n.plist"})
                fs::remove(root + file);
        for (const auto& [path, content] : c.files)
            std::ofstream(path) << content;
        levels->init(c.language, "GLD");
        EXPECT_EQ(levels->getRawData("n"), c.rawData) << c.what;
        EXPECT_EQ(levels->getData("n"), c.data) << c.what;
    }
    std::ofstream(installed + "/n.plist") << Plist("i");
    levels->init(std::string("de"), "GLD");
    for (const char* name : {"../3.1/n", "de/n", "..", "/etc/passwd"})
        EXPECT_EQ(levels->getRawData(name), std::nullopt) << name;
    levels->setLanguage("../de");
    EXPECT_EQ(levels->getRawData("n"), Plist("i")) << "a language leaving the folder finds only the plain file";
}
} // namespace
