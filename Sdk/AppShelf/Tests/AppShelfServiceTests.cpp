// The shelf against a loopback shelf server and content host: refreshes
// that install, confirm and update locations, the default shelf, offline
// resumes, the installed marks, readiness and the gate, show and the house
// ads, and content that fails in each way the server can get it wrong,
// always leaving the installed folder as it was.
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Reachability.h"
#include "Platform/Application/UserDefaults.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Sdk/AppShelf/Testing/ShelfTestServer.h"
#include "Sdk/AppShelf/ZOLTAppShelfServiceImpl.h"
#include "Sdk/AppShelf/ZOLTAppShelfWebview.h"
#include "Sdk/LocationsManager/ZOLTLocationsMgrImpl.h"
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/Vendors/Testing/RecordedCallsMark.h"
#include "Sdk/ZoltkitCore/Testing/ZipWriter.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"
#include "Sdk/ZoltkitCore/ZoltkitErrors.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
// Flattens the callbacks into text lines such as "loaded moreApps", so a test can compare content
// and order of the reports in one step. The mutex covers both adding and taking, whichever thread
// a callback comes from.
struct RecordingGame : ZOLTLocationsMgrDelegate
{
    std::mutex mutex;
    std::vector<std::string> reports;
    void Add(std::string line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        reports.push_back(std::move(line));
    }
    // Hands over the lines and leaves the list empty, so a second call returns only what was
    // reported since the first.
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(reports, {});
    }
    void onLocationLoaded(const std::optional<std::string>& l) override { Add("loaded " + l.value_or("-")); }
    void onLocationFailed(const std::optional<std::string>& l, const std::optional<ZoltkitError>& e) override
    {
        // The code is appended only when an error came along. A line such as "failed sessionStart"
        // without a number therefore asserts that no error was passed.
        Add("failed " + l.value_or("-") + (e ? " " + std::to_string(e->code) : ""));
    }
    void onShown(const std::optional<std::string>& l) override { Add("shown " + l.value_or("-")); }
    void onClosed(const std::optional<std::string>& l) override { Add("closed " + l.value_or("-")); }
    void onConfigurationLoaded() override {}
};

// The server configuration: the shelf may ask which applications are installed.
struct FixedFetcher : ZOLTConfigurationFetcher
{
    // Static, because the instance is made inside the registered factory and tests have no handle
    // on it. SetUp assigns it afresh, so a key set by one test does not reach the next.
    static inline ZoltJson values = ZoltJson::object();
    void setLanguage(const std::string&) override {}
    void addConfigurationFetcherDelegate(std::shared_ptr<ZOLTConfigurationFetcherDelegate>) override {}
    void addConfigurationType(const std::string&) override {}
    // A key that is not set gives JSON null, not an empty string.
    ZoltJson getString(const std::string& key) const override { return values.value(key, ZoltJson()); }
    ZoltJson getDictionary(const std::string&) const override { return {}; }
    ZoltJson getArray(const std::string&) const override { return {}; }
};

// A file that cannot be opened reads as an empty string without an assertion, so a check that
// needs the file to exist has to test for that itself or compare with non-empty text.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Code(const ZoltkitError& error) { return std::to_string(error.code); }

// Every entry below a folder by its relative name: a file's bytes, "/" for a folder.
std::map<std::string, std::string> TreeOf(const std::string& root)
{
    // The iterator is used without an error code, so a missing root throws and fails the test.
    // Folders are listed too, which makes an unexpected empty folder show up in a comparison.
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        tree[fs::relative(entry.path(), root).string()] = entry.is_directory() ? "/" : ReadText(entry.path());
    return tree;
}

// The mask drops the file type and keeps the permission bits along with setuid, setgid and sticky,
// so comparing with 0600 also rules those three out. If stat fails, the test is marked failed and
// the result is 0.
unsigned ModeOf(const std::string& path)
{
    struct stat info{};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Joins the SDK, the loopback shelf server and a recording delegate. A test normally calls Setup,
// publishes content, calls Refresh and then looks at requests, reports and the installed folder.
// The server keeps its request record for the whole test, so request counts add up over several
// refreshes, whereas reports start over at each Take.
class AppShelfTest : public ZoltkitCoreTest
{
protected:
    void SetUp() override
    {
        ZoltkitCoreTest::SetUp();
        RegisterLocationsManagerServiceClasses();
        RegisterAppShelfServiceClasses();
        FixedFetcher::values = {{"useCanOpenURL", "yes"}};
        // The factory puts FixedFetcher behind this class name, so a test can change what the SDK
        // reads as server configuration by writing to FixedFetcher::values.
        RegisterZoltServiceClass("ZOLTConfigurationFetcherImpl",
                                 [](ZOLTServiceManager&) -> std::shared_ptr<ZOLTService> { return std::make_shared<FixedFetcher>(); });
        // The bundle path and, below, the device profile are process-wide, so both are saved here
        // for TearDown to put back.
        m_SavedBundle = GetApplicationBundlePath();
        SetApplicationBundlePath(m_Bundle.Path());
        // The bundle identifier has to equal the one given to m_Server. It goes into the AppId of
        // the shelf query, and a mismatch would leave the published answers unmatched.
        std::ofstream(m_Bundle.Path() + "/Info.plist")
            << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
               R"(<key>CFBundleIdentifier</key><string>com.test.game</string></dict></plist>)";
        // The shelf stores the URL of the installed content under the location's identifier. These
        // are the identifiers used by the tests, cleared so that a URL stored by an earlier test
        // cannot influence the first refresh. A test with a new identifier needs it added here.
        for (const char* key : {"more", "start", "pre", "nullLocation", "default"})
            UserDefaults::Standard().RemoveObject(key);
        m_SavedProfile = GetDeviceProfile();
        ZOLTServiceManager::setLocationMgrDelegate(m_Game);
    }

    void TearDown() override
    {
        // The fixture lets go of its reference to the service before the base class tears the SDK
        // down.
        m_Shelf.reset();
        SetDeviceProfile(m_SavedProfile);
        SetApplicationBundlePath(m_SavedBundle);
        ZoltkitCoreTest::TearDown();
    }

    // The SDK set up with the shelf's locations (null: no table).
    void Setup(const ZoltJson& locations, bool withFallback = true)
    {
        // The domain is given as a bare host without a scheme. The fallback points to the same
        // loopback server, so the default shelf is requested from there as well.
        ZoltJson shelf = {{"enabled", "yes"}, {"serverDomain", m_Server.Host()}};
        if (withFallback)
            shelf["fallbackDomain"] = m_Server.Host();
        // With null the key is left out altogether, which is a different configuration from an
        // empty table.
        if (!locations.is_null())
            shelf["locations"] = locations;
        const ZoltJson configuration = MakeZoltConfiguration(
            {{"analytics", {{"enabled", "yes"}, {"flurryKey", "k"}}},
             {"configurationFetcher", {{"enabled", "yes"}}},
             {"locationMgr", {{"enabled", "yes"}, {"appShelf", shelf}}}});
        ZOLTServiceManager* manager = ZOLTServiceManager::setup(&configuration, nullptr, std::nullopt, nullptr);
        // A fatal assertion leaves only this helper. The calling test carries on, so a failed
        // setup can be followed by further failures that merely result from it.
        ASSERT_NE(manager, nullptr);
        m_Shelf = std::dynamic_pointer_cast<ZOLTAppShelfServiceImpl>(manager->appShelfService());
        ASSERT_NE(m_Shelf, nullptr);
        // Analytics calls made during the setup are left out of what InstalledAppsEvents returns
        // later.
        m_AnalyticsCalls.Mark();
    }

    // onResume only starts the refresh. Draining runs the queued work to its end, so requests,
    // reports and files can be checked as soon as this returns. Tests that need a refresh still in
    // progress call onResume directly.
    void Refresh(long state = ALCRS_RESTART_APP)
    {
        m_Shelf->onResume(state);
        Drain();
    }

    // Only builds the path, whether or not something is there. Without a file it names the
    // location's folder itself, with no slash at the end.
    std::string Installed(const std::string& identifier, const std::string& file = "") const
    {
        return GetUserCachesPath() + "/zqzolt/appshelf/" + identifier + (file.empty() ? "" : "/" + file);
    }

    // Exceptions are turned off for parsing, so a missing or damaged file gives a discarded value
    // here instead of throwing from the parser.
    ZoltJson InstalledContent(const std::string& identifier) const
    {
        return ZoltJson::parse(ReadText(Installed(identifier, "content.json")), nullptr, false);
    }

    // Gives one "identifier:count" string for each matching call since the last mark, for example
    // "more:0". Calls with a different number of parameters are skipped.
    std::vector<std::string> InstalledAppsEvents() const
    {
        std::vector<std::string> events;
        for (const AnalyticsClientCall& call : m_AnalyticsCalls.Calls())
            if (call.name == "Number Of Installed Apps" && call.params.size() == 2)
                events.push_back(call.params[0].second + ":" + call.params[1].second);
        return events;
    }

    // The list of openable schemes is replaced, not extended. With useCanOpenURL set to "yes", the
    // shelf takes an application as installed when its bundle identifier is among these schemes,
    // so passing com.maker.app1 alone marks the first application and no other.
    static void InstallApps(std::vector<std::string> schemes)
    {
        DeviceProfile profile = GetDeviceProfile();
        profile.openableURLSchemes = std::move(schemes);
        SetDeviceProfile(profile);
    }

    TempFolder m_Bundle;
    std::string m_SavedBundle;
    RecordedCallsMark<AnalyticsClient> m_AnalyticsCalls{&GetZoltAnalyticsClient};
    DeviceProfile m_SavedProfile;
    // Both values end up in the query prefix that the server answers, so they must match what the
    // SDK sends for the test bundle and the device.
    ShelfTestServer m_Server{"com.test.game", "landscape"};
    std::shared_ptr<RecordingGame> m_Game = std::make_shared<RecordingGame>();
    std::shared_ptr<ZOLTAppShelfServiceImpl> m_Shelf;
};

TEST_F(AppShelfTest, ARestartInstallsEachIdentifierOnceAndReportsEveryNameOfIt)
{
    // Two names share the identifier "more". Downloads are counted per identifier but reports go
    // out per name, so two locations on the server lead to three reports.
    Setup({{"moreApps", "more"}, {"moreAppsInThisSeries", "more"}, {"sessionStart", "start"}});
    m_Server.Publish("more", m_Server.MakeContent("more", 5, 3));
    m_Server.Publish("start", m_Server.MakeContent("start", 2, 2));
    // Publishing alone changes nothing on the device; readiness needs a refresh that has put the
    // content in place.
    EXPECT_FALSE(m_Shelf->isLocationReady("moreApps"));

    Refresh();
    EXPECT_EQ(m_Server.RequestsTo(m_Server.ShelfQuery("more")).size(), 1u) << "one query for the shared identifier";
    EXPECT_EQ(m_Server.RequestsTo("/content/more/").size(), 1u);
    EXPECT_EQ(m_Server.RequestsTo("/thumbs/more/").size(), 3u) << "only as many thumbnails as the page shows";
    EXPECT_EQ(m_Game->Take(), (std::vector<std::string>{"loaded moreApps", "loaded moreAppsInThisSeries",
                                                        "loaded sessionStart"}));
    EXPECT_TRUE(fs::exists(Installed("more", "skin/index.html")));
    EXPECT_TRUE(fs::exists(Installed("more", "skin/css/shelf.css")));
    EXPECT_FALSE(fs::exists(Installed("more", "skin/more.zip"))) << "the archive goes once unpacked";
    EXPECT_EQ(ReadText(Installed("more", "apps/thumbnails/1.png")), "thumbnail-bytes");
    EXPECT_EQ(UserDefaults::Standard().GetString("more"), m_Server.URL("/content/more/1/content.json"));

    const ZoltJson content = InstalledContent("more");
    const ZoltJson& apps = content["promotionBoxes"]["Slider List"]["apps"];
    EXPECT_EQ(apps[0]["thumbnail"], Installed("more", "apps/thumbnails/1.png")) << "the final path, not the staging one";
    EXPECT_EQ(apps[0]["existOnDisk"], true);
    EXPECT_EQ(apps[0]["installed"], false);
    // The fourth application lies beyond the three shown, so no thumbnail was requested for it.
    // The key is then absent, not false.
    EXPECT_FALSE(apps[3].contains("existOnDisk"));
    EXPECT_EQ(InstalledAppsEvents(), (std::vector<std::string>{"more:0", "start:0"}));
    EXPECT_TRUE(m_Shelf->isLocationReady("moreApps"));
    EXPECT_FALSE(m_Shelf->processing());
    EXPECT_FALSE(fs::exists(Installed("default"))) << "every location succeeded";
}

TEST_F(AppShelfTest, AFullDownloadInstallsExactlyItsTreeWhateverAnInterruptedOneLeftInStaging)
{
    Setup({{"moreApps", "more"}});
    ZoltJson content = m_Server.MakeContent("more", 3, 2);
    // The resource is stored beside the thumbnails under the last part of its URL, which is why
    // font.ttf appears in apps/thumbnails below.
    content["additionalResources"] = {{"font", {{"url", m_Server.URL("/resources/font.ttf")}}}};
    m_Server.Publish("more", content);
    // What a refresh stopped in the middle of its writing left behind.
    const std::string staging = GetUserCachesPath() + "/zqzolt/appshelf_tmp/more";
    // One leftover shares its name with a file of the new download and the other does not. If
    // staging were merely written over, stale.txt would move into the installed folder with the
    // rest.
    fs::create_directories(staging + "/apps/thumbnails");
    std::ofstream(staging + "/apps/thumbnails/1.png") << "half";
    std::ofstream(staging + "/stale.txt") << "old";

    Refresh();
    std::map<std::string, std::string> tree = TreeOf(Installed("more"));
    // The description is taken out of the comparison because its text holds the server's address
    // and local paths. Requiring exactly one erased entry still proves that the file was there.
    ASSERT_EQ(tree.erase("content.json"), 1u);
    const std::map<std::string, std::string> expected = {
        {"apps", "/"},
        {"apps/thumbnails", "/"},
        {"apps/thumbnails/1.png", "thumbnail-bytes"},
        {"apps/thumbnails/2.png", "thumbnail-bytes"},
        {"apps/thumbnails/font.ttf", "resource-bytes"},
        {"skin", "/"},
        {"skin/click.mp3", "sound"},
        {"skin/css", "/"},
        {"skin/css/shelf.css", "body{}"},
        {"skin/index.html", "<html>shelf</html>"},
    };
    // Comparing the whole map catches surplus entries as well as missing ones.
    EXPECT_EQ(tree, expected);
    for (const char* file : {"apps/thumbnails/1.png", "apps/thumbnails/font.ttf", "content.json"})
        EXPECT_EQ(ModeOf(Installed("more", file)), 0600u) << file << " stays owner-only";
    EXPECT_FALSE(fs::exists(staging)) << "the staging folder moved into place whole";
    EXPECT_EQ(InstalledContent("more")["promotionBoxes"]["Slider List"]["apps"][1]["existOnDisk"], true);
}

TEST_F(AppShelfTest, TheSameURLDownloadsNothingAndANewOneUpdatesInPlace)
{
    Setup({{"moreApps", "more"}});
    ZoltJson content = m_Server.MakeContent("more", 3, 3);
    m_Server.Publish("more", content);
    Refresh();
    m_Game->Take();
    m_AnalyticsCalls.Mark();

    // The shelf server is asked again and gives the URL already stored for "more", so the refresh
    // stops before the description. The location is still reported as loaded.
    Refresh(ALCRS_NEW_SESSION);
    EXPECT_EQ(m_Server.RequestsTo("/content/").size(), 1u) << "up to date: no second download";
    EXPECT_EQ(m_Game->Take(), std::vector<std::string>{"loaded moreApps"});
    EXPECT_EQ(InstalledAppsEvents(), std::vector<std::string>{"more:0"}) << "the count goes out again";

    // A new version with the same skin: no skin, the thumbnails on disk reused.
    content["promotionBoxes"]["Slider List"]["apps"][0]["applicationName"] = "Renamed";
    // Only the version in the URL tells the shelf that something changed; the renamed application
    // would go unnoticed under version 1.
    m_Server.Publish("more", content, "2");
    Refresh(ALCRS_NEW_SESSION);
    // The counts cover the whole test: one skin and three thumbnails come from the first install,
    // so unchanged totals mean the update fetched neither.
    EXPECT_EQ(m_Server.RequestsTo("/skins/").size(), 1u);
    EXPECT_EQ(m_Server.RequestsTo("/thumbs/").size(), 3u);
    EXPECT_EQ(InstalledContent("more")["promotionBoxes"]["Slider List"]["apps"][0]["applicationName"], "Renamed");

    // A new skin is fetched and replaces the old one at the end.
    content["skinUrl"] = m_Server.URL("/skins/second.zip");
    // Publishing also serves the archive at the new /skins/ path, so no separate call is needed
    // for it.
    m_Server.Publish("more", content, "3");
    Refresh(ALCRS_NEW_SESSION);
    EXPECT_EQ(m_Server.RequestsTo("/skins/second.zip").size(), 1u);
    EXPECT_TRUE(fs::exists(Installed("more", "skin/index.html")));
    // The stored URL moves on with a successful install, which is what the next refresh compares
    // against.
    EXPECT_EQ(UserDefaults::Standard().GetString("more"), m_Server.URL("/content/more/3/content.json"));
}

// Each case starts from a good description for "pre", spoils it in one way and refreshes. The
// location "more" stays valid throughout, and the first install of "pre" must survive every round.
TEST_F(AppShelfTest, BadContentFailsTheLocationWithItsErrorAndLeavesTheInstalledFolderAlone)
{
    struct Case
    {
        const char* name;
        ZoltkitError error;
        // Runs before the content is published, so it can change the description, add an answer to
        // the server, or do both.
        void (*spoil)(ShelfTestServer&, ZoltJson&);
    } cases[] = {
        {"not an object", ZoltkitErrors::ZOLT_APPSHELF_FAILED_PARSE_CONFIGURATION_ERROR(),
         [](ShelfTestServer&, ZoltJson& c) { c = ZoltJson::array({1, 2}); }},
        {"no skinUrl", ZoltkitErrors::ZOLT_APPSHELF_MANDATORY_CONFIGURATION_MISSING_ERROR(),
         [](ShelfTestServer&, ZoltJson& c) { c.erase("skinUrl"); }},
        {"a box without apps", ZoltkitErrors::ZOLT_APPSHELF_CONFIGURATION_NUM_OF_APPS_ERROR(),
         [](ShelfTestServer&, ZoltJson& c) { c["promotionBoxes"]["Empty"] = {{"numOfApps", 2}, {"apps", ZoltJson::array()}}; }},
        {"a skin that is no zip", ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_UNZIP_LAYOUT_FILE_ERROR(),
         [](ShelfTestServer& s, ZoltJson& c) {
             // The path lies outside /skins/, because publishing would otherwise serve a valid
             // archive there.
             c["skinUrl"] = s.URL("/broken/skin.zip");
             s.Server().Answer("/broken/skin.zip", 200, "not a zip at all");
         }},
        {"a missing skin", ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_DOWNLOAD_SKIN_URL_ERROR(),
         [](ShelfTestServer& s, ZoltJson& c) { c["skinUrl"] = s.URL("/missing/skin.zip"); }},
        {"a thumbnail failing twice", ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_DOWNLOAD_THUMBNAIL(),
         [](ShelfTestServer& s, ZoltJson& c) {
             // The file name has to be new. The first install left 2.png on disk, and a thumbnail
             // already there is reused without a request, so the failure would never happen.
             c["promotionBoxes"]["Slider List"]["apps"][1]["thumbnail"] = s.URL("/gone/new2.png");
         }},
        {"a failed additional resource", ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_DOWNLOAD_ADDITIONAL_RESOURCES_ERROR(),
         [](ShelfTestServer& s, ZoltJson& c) { c["additionalResources"] = {{"font", {{"url", s.URL("/gone/font.ttf")}}}}; }},
        {"a thumbnail name that is no file", ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_DOWNLOAD_THUMBNAIL(),
         [](ShelfTestServer& s, ZoltJson& c) { c["promotionBoxes"]["Slider List"]["apps"][0]["thumbnail"] = s.URL("/thumbs/.."); }},
    };
    Setup({{"moreApps", "more"}, {"preLevel", "pre"}});
    m_Server.Publish("more", m_Server.MakeContent("more", 3, 3));
    m_Server.Publish("pre", m_Server.MakeContent("pre", 2, 2));
    Refresh();
    const std::string before = ReadText(Installed("pre", "content.json"));
    // Version 1 is the good install. Each case needs a URL of its own, as a repeated one would
    // count as up to date and the spoiled content would not be read. The eight cases use versions
    // 2 to 9.
    int version = 2;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drops the reports of the round before, so the search below cannot find an old failure.
        m_Game->Take();
        ZoltJson content = m_Server.MakeContent("pre", 2, 2);
        c.spoil(m_Server, content);
        m_Server.Publish("pre", content, std::to_string(version++));
        Refresh(ALCRS_NEW_SESSION);
        EXPECT_EQ(m_Shelf->getZOLTLastError().code, c.error.code);
        const std::vector<std::string> reports = m_Game->Take();
        // The list is searched instead of compared because "more" takes part in the same refresh
        // and adds its own report.
        EXPECT_NE(std::find(reports.begin(), reports.end(), "failed preLevel " + Code(c.error)), reports.end());
        EXPECT_EQ(ReadText(Installed("pre", "content.json")), before);
        EXPECT_TRUE(fs::exists(Installed("pre", "skin/index.html")));
        EXPECT_TRUE(m_Shelf->isLocationReady("preLevel")) << "an earlier install stays ready";
        // The stored URL stays at version 1 along with the files, so a failed version is not
        // mistaken for the installed one.
        EXPECT_EQ(UserDefaults::Standard().GetString("pre"), m_Server.URL("/content/pre/1/content.json"));
    }
    EXPECT_GE(m_Log->CountContaining("downloadThumbnail failed to download thumbnail file: " + m_Server.URL("/gone/new2.png") +
                                     ", will try again"),
              1u);
    // The total is two: the first request and a single retry. A third attempt would fail this
    // check just as a missing retry would.
    EXPECT_EQ(m_Server.RequestsTo("/gone/new2.png").size(), 2u) << "one second request";
    EXPECT_EQ(m_Log->CountContaining("downloadSkin failed to unzip layout file: skin.zip, location pre"), 1u);
}

TEST_F(AppShelfTest, AnArchiveEntryThatLeavesTheSkinIsNeverWritten)
{
    Setup({{"moreApps", "more"}});
    // The bundle folder only serves as a place to write the archive. It lies apart from the caches
    // folder searched below.
    const std::string zip = m_Bundle.Path() + "/evil.zip";
    // From the skin folder the second entry climbs two levels, past the location's own folder. The
    // first entry is valid, so the test also shows that one bad entry makes the whole archive
    // fail.
    ASSERT_TRUE(WriteTestZip(zip, {{"index.html", "<html/>"}, {"../../escaped.txt", "out"}}));
    ZoltJson content = m_Server.MakeContent("more", 1, 1);
    content["skinUrl"] = m_Server.URL("/evil/evil.zip");
    m_Server.Server().Answer("/evil/evil.zip", 200, ReadText(zip));
    m_Server.Publish("more", content);
    Refresh();
    EXPECT_EQ(m_Shelf->getZOLTLastError().code, ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_UNZIP_LAYOUT_FILE_ERROR().code);
    std::error_code error;
    // The whole caches folder is searched, so the file is found wherever below it the entry might
    // land. With the error code a missing folder gives no iterations instead of an exception.
    for (const auto& entry : fs::recursive_directory_iterator(GetUserCachesPath(), error))
        EXPECT_NE(entry.path().filename(), "escaped.txt") << entry.path();
    EXPECT_FALSE(fs::exists(Installed("more")));
}

TEST_F(AppShelfTest, WithNoURLAndNothingOnDiskTheDefaultShelfStandsIn)
{
    // Neither location is published, so both queries fail to give a URL. One download of the
    // default shelf then serves both names.
    Setup({{"moreApps", "more"}, {"sessionStart", "start"}});
    m_Server.PublishDefault(m_Server.MakeContent("fallback", 2, 2));
    Refresh();
    EXPECT_EQ(m_Server.RequestsTo("/appshelf/apple/content.json").size(), 1u);
    EXPECT_TRUE(m_Shelf->defaultAppShelfExist());
    EXPECT_TRUE(fs::exists(Installed("default", "skin/index.html")));
    EXPECT_EQ(m_Game->Take(), (std::vector<std::string>{"loaded moreApps", "loaded sessionStart"}));
    // The names are reported as loaded, yet the last error still tells that no URL came from the
    // server. A caller cannot take a set error as proof that nothing can be shown.
    EXPECT_EQ(m_Shelf->getZOLTLastError().code,
              ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_GET_CONFIGURATION_URLS_FROM_SERVER_ERROR().code);
    EXPECT_TRUE(m_Shelf->isLocationReady("moreApps"));

    // The page shows from the default folder.
    m_Shelf->show("moreApps");
    std::shared_ptr<ZOLTAppShelfWebview> page = m_Shelf->appShelfWebview();
    ASSERT_NE(page, nullptr);
    // show creates the page at once, but its web view and first load are looked at only after the
    // queued work has run.
    Drain();
    ASSERT_NE(page->webView(), nullptr);
    EXPECT_EQ(page->webView()->Loads().back().text,
              EscapeShelfPageURL(Installed("default", "skin/index.html?zolt_version=1.9.1")));
    // The test closes the page itself so that it is not left open when the fixture tears down.
    page->closeWebView(std::nullopt, std::nullopt);
}

TEST_F(AppShelfTest, TheDefaultHostGetsItsSchemeAndAFailedDefaultFailsTheLocations)
{
    // No refresh runs under this first setup, so the built-in host is only compared and not
    // contacted. The second setup points back to the loopback server before requests are made.
    Setup({{"moreApps", "more"}}, false);
    EXPECT_EQ(m_Shelf->domain(), ZoltDefaultAppShelfContentHost());
    Setup({{"moreApps", "more"}});
    Refresh();
    EXPECT_EQ(m_Game->Take(), std::vector<std::string>{
                                  "failed moreApps " +
                                  Code(ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_GET_CONFIGURATION_URLS_FROM_SERVER_ERROR())});
    EXPECT_EQ(m_Log->CountContaining("downloadDefaultAppShelf failed to donwload content.json file for default appShelf: "
                                     "http://" + m_Server.Host() + "/appshelf/apple/content.json"),
              1u);
}

TEST_F(AppShelfTest, OfflineTheGateOpensAtOnceAndTheRestartWaitsForTheNetwork)
{
    Setup({{"sessionStart", "start"}});
    m_Server.Publish("start", m_Server.MakeContent("start", 1, 1));
    // Reachability is switched after the setup and before the first resume, so both resumes below
    // find no network.
    SetReachabilityFlags(ReachabilityFlagsFor(NotReachable));
    Refresh(ALCRS_RESTART_APP);
    Refresh(ALCRS_NEW_SESSION);
    EXPECT_TRUE(m_Server.RequestsTo("/").empty());
    EXPECT_EQ(m_Shelf->pendingState(), ALCRS_RESTART_APP) << "the first parked state wins";
    // Each offline resume reports the failure at once and without an error code, so a game waiting
    // for the session start is not held up until the network returns.
    EXPECT_EQ(m_Game->Take(), (std::vector<std::string>{"failed sessionStart", "failed sessionStart"}));

    // The change of reachability alone starts the parked refresh; there is no further onResume.
    // Once it has run, the parked state is back to 0.
    SetReachabilityFlags(ReachabilityFlagsFor(ReachableViaWiFi));
    Drain();
    EXPECT_EQ(m_Shelf->pendingState(), 0);
    EXPECT_EQ(m_Game->Take(), std::vector<std::string>{"loaded sessionStart"});
    EXPECT_TRUE(fs::exists(Installed("start", "content.json")));
}

TEST_F(AppShelfTest, AResumeWhileARefreshRunsOnlySetsTheProcessingError)
{
    Setup({{"moreApps", "more"}});
    m_Server.Publish("more", m_Server.MakeContent("more", 1, 1));
    // Called without draining, so the first refresh is still under way when the second resume
    // arrives. The processing flag must therefore be set before onResume returns.
    m_Shelf->onResume(ALCRS_RESTART_APP);
    EXPECT_TRUE(m_Shelf->processing());
    m_Shelf->onResume(ALCRS_NEW_SESSION);
    EXPECT_EQ(m_Shelf->getZOLTLastError().code, ZoltkitErrors::ZOLT_APPSHELF_PROCESSING_ERROR().code);
    Drain();
    // One query in total means the second resume was dropped and not queued for later.
    EXPECT_EQ(m_Server.RequestsTo("/app-shelf/").size(), 1u);
    EXPECT_FALSE(m_Shelf->processing());
}

TEST_F(AppShelfTest, APlainResumeFlipsTheInstalledMarksAndFillsMissingThumbnails)
{
    Setup({{"moreApps", "more"}});
    m_Server.Publish("more", m_Server.MakeContent("more", 4, 2));
    Refresh();
    // Only two of the four applications are shown, so 1.png and 2.png are on disk and 3.png and
    // 4.png are not.
    EXPECT_EQ(m_Server.RequestsTo("/thumbs/").size(), 2u);
    m_AnalyticsCalls.Mark();

    // The player installs the first advertised application.
    InstallApps({"com.maker.app1"});
    Refresh(ALCRS_RESUME);
    const ZoltJson apps = InstalledContent("more")["promotionBoxes"]["Slider List"]["apps"];
    EXPECT_EQ(apps[0]["installed"], true);
    EXPECT_EQ(apps[1]["installed"], false);
    EXPECT_EQ(m_Server.RequestsTo("/thumbs/more/3.png").size(), 1u) << "the next not-installed application's thumbnail";
    EXPECT_EQ(InstalledAppsEvents(), std::vector<std::string>{"more:1"});

    // Nothing has changed since the last resume, so the marks are compared and found equal. The
    // log line is expected once because the earlier resume did flip a mark.
    Refresh(ALCRS_RESUME);
    EXPECT_EQ(m_Log->CountContaining("updateInstllationStatus no app in the list was installed/unistalled"), 1u);
}

TEST_F(AppShelfTest, WithoutATableTheWholeShelfIsOneLocationThatIsNeverReady)
{
    Setup(ZoltJson());
    m_Server.Publish(std::nullopt, m_Server.MakeContent("all", 1, 1));
    Refresh();
    // Without a location the language follows the orientation directly, so this longer prefix also
    // proves that no location parameter was sent.
    EXPECT_EQ(m_Server.RequestsTo(m_Server.ShelfQuery(std::nullopt) + "&language=en").size(), 1u);
    // The missing identifier is stored under the name nullLocation, both as the folder and as the
    // key in the user defaults.
    EXPECT_TRUE(fs::exists(Installed("nullLocation", "content.json")));
    EXPECT_TRUE(UserDefaults::Standard().HasKey("nullLocation"));
    EXPECT_FALSE(m_Shelf->isLocationReady("moreApps"));
    EXPECT_TRUE(m_Game->Take().empty()) << "no name maps to the whole shelf";
}

TEST_F(AppShelfTest, ShowRefusesWhatItCannotShowAndOpensThePageOnce)
{
    Setup({{"moreApps", "more"}, {"preLevel", "pre"}});
    m_Server.Publish("more", m_Server.MakeContent("more", 1, 1));
    // The two refusals differ: preLevel is in the table but has nothing to show yet, while
    // replayLevel is not in the table.
    m_Shelf->show("preLevel");
    EXPECT_EQ(m_Shelf->getZOLTLastError().code, ZoltkitErrors::ZOLT_APPSHELF_LOCATION_IS_NOT_READ_ERROR().code);
    m_Shelf->show("replayLevel");
    EXPECT_EQ(m_Log->CountContaining("location 'replayLevel' is unknown"), 1u);
    EXPECT_EQ(m_Shelf->appShelfWebview(), nullptr);

    Refresh();
    m_Shelf->show("moreApps");
    // The second call comes before the queue is drained, so the page must count as open from the
    // moment show returns.
    m_Shelf->show("moreApps");
    EXPECT_EQ(m_Log->CountContaining("Appshelf is already open - ignoring request to open."), 1u);
    Drain();
    std::shared_ptr<ZOLTAppShelfWebview> page = m_Shelf->appShelfWebview();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->webView()->Loads().back().text,
              EscapeShelfPageURL(Installed("more", "skin/index.html?zolt_version=1.9.1")));
    m_Shelf->close();
    EXPECT_FALSE(page->isOpen());
    // The test drops its own reference first, so the check that follows is not affected by a page
    // kept alive here.
    page.reset();
    EXPECT_EQ(m_Shelf->appShelfWebview(), nullptr) << "closing releases the page";
}

TEST_F(AppShelfTest, HouseAdsListOnlyTheSliderAppsOnDiskWithTheirInHouseTexts)
{
    Setup({{"moreApps", "more"}});
    EXPECT_EQ(m_Shelf->getHouseAdsConfiguration(), std::nullopt) << "no content and no default shelf";
    ZoltJson content = m_Server.MakeContent("more", 3, 2);
    // A reference into the description, so the fields set through it are part of what gets
    // published.
    ZoltJson& first = content["promotionBoxes"]["Slider List"]["apps"][0];
    first["inHouseApplicationName"] = "House One";
    first["description"] = "plain";
    first["inHouseDescription"] = "house";
    first["inHouseThumbnail"] = m_Server.URL("/thumbs/more/house1.png");
    m_Server.Publish("more", content);
    Refresh();
    // A missing configuration becomes JSON null here, so the parser itself does not throw on it.
    const ZoltJson ads = ZoltJson::parse(m_Shelf->getHouseAdsConfiguration().value_or("null"));
    // Three applications are listed but two are shown, so the third has no thumbnail on disk and
    // is left out.
    ASSERT_EQ(ads["apps"].size(), 2u);
    // The whole object is compared, so a surplus key would fail too. The in-house name and
    // description take the place of the plain ones under the ordinary keys.
    EXPECT_EQ(ads["apps"][0], (ZoltJson{{"appUrl", m_Server.URL("/promo/1")},
                                        {"bundleId", "com.maker.app1"},
                                        {"applicationId", "app1"},
                                        {"applicationName", "House One"},
                                        {"description", "house"},
                                        {"inHouseThumbnail", Installed("more", "apps/thumbnails/house1.png")}}));
    // Without an in-house thumbnail the ordinary one stands in, again as a local path. A
    // description that is missing stays missing and is not filled with an empty text.
    EXPECT_EQ(ads["apps"][1]["inHouseThumbnail"], Installed("more", "apps/thumbnails/2.png"));
    EXPECT_FALSE(ads["apps"][1].contains("description"));
}
TEST_F(AppShelfTest, AThumbnailThatFailsOnceIsAskedForAgainAndCounts)
{
    Setup({{"moreApps", "more"}});
    m_Server.Publish("more", m_Server.MakeContent("more", 3, 2));
    // Only the first request fails; the retry gets the ordinary thumbnail answer. Were the retried
    // image not counted, the shelf would go on to 3.png to reach two.
    m_Server.Server().FailNext("/thumbs/more/1.png", 1);
    Refresh();
    EXPECT_EQ(m_Server.RequestsTo("/thumbs/more/1.png").size(), 2u);
    EXPECT_EQ(m_Server.RequestsTo("/thumbs/more/3.png").size(), 0u) << "the retried one counts towards the two shown";
    EXPECT_EQ(m_Game->Take(), std::vector<std::string>{"loaded moreApps"});
    EXPECT_EQ(m_Log->CountContaining("will try again"), 1u);
}

TEST_F(AppShelfTest, AnAppWithoutIdentifierGetsNoImageAndInstalledOnesTopUpTheBox)
{
    Setup({{"moreApps", "more"}});
    ZoltJson content = m_Server.MakeContent("more", 5, 3);
    // Index 1 is app2, which is not installed and would otherwise be next in line after app1.
    content["promotionBoxes"]["Slider List"]["apps"][1].erase("applicationId");
    m_Server.Publish("more", content);
    // Only app1 is left as a candidate in the first pass, giving one image where the box shows
    // three. The pass over installed applications then adds app3, app4 and app5, so four images
    // are fetched in total.
    InstallApps({"com.maker.app3", "com.maker.app4", "com.maker.app5"});
    Refresh();
    // Not installed: 1 (2 has no identifier); then a pass of up to three installed ones.
    for (const char* fetched : {"1", "3", "4", "5"})
        EXPECT_EQ(m_Server.RequestsTo(std::string("/thumbs/more/") + fetched + ".png").size(), 1u) << fetched;
    EXPECT_EQ(m_Server.RequestsTo("/thumbs/more/2.png").size(), 0u);
    EXPECT_EQ(InstalledAppsEvents(), std::vector<std::string>{"more:3"});
}

TEST_F(AppShelfTest, TheServerSwitchDisablesTheShelfAndReportsEveryName)
{
    Setup({{"moreApps", "more"}, {"preLevel", "pre"}});
    m_Server.Publish("more", m_Server.MakeContent("more", 1, 1));
    Refresh();
    m_Game->Take();
    // The switch is not in the configuration yet, and its absence leaves the shelf enabled.
    m_Shelf->onConfigurationFetched(true);
    EXPECT_TRUE(m_Game->Take().empty()) << "no change, no reports";

    FixedFetcher::values["enableAppShelf"] = "no";
    m_Shelf->onConfigurationFetched(true);
    // The failures carry no error code here, unlike those of a refresh made while the shelf is
    // disabled.
    EXPECT_EQ(m_Game->Take(), (std::vector<std::string>{"failed moreApps", "failed preLevel"}));
    EXPECT_FALSE(m_Shelf->isLocationReady("moreApps"));
    m_Shelf->show("moreApps");
    EXPECT_EQ(m_Log->CountContaining("Appshelf is disabled."), 1u);

    // A disabled shelf still refreshes. The content of "more" is up to date, so it gets as far as
    // loading and is then reported with the disabled error, whereas preLevel fails earlier for
    // want of a URL.
    Refresh(ALCRS_NEW_SESSION);
    // A location without content fails as before; one that loads is reported disabled.
    EXPECT_EQ(m_Game->Take(),
              (std::vector<std::string>{
                  "failed preLevel " + Code(ZoltkitErrors::ZOLT_APPSHELF_FAILED_TO_GET_CONFIGURATION_URLS_FROM_SERVER_ERROR()),
                  "failed moreApps " + Code(ZoltkitErrors::ZOLT_APPSHELF_SERVICE_IS_DISABLE_ERROR())}));
}

TEST_F(AppShelfTest, ANewLanguageRefreshesAndTheSameOneDoesNot)
{
    Setup({{"moreApps", "more"}});
    m_Server.Publish("more", m_Server.MakeContent("more", 1, 1));
    // The shelf starts in English, so this call changes nothing and sends no query.
    m_Shelf->setLanguage("en");
    Drain();
    EXPECT_TRUE(m_Server.RequestsTo("/app-shelf/").empty());
    // The change starts a refresh by itself, without a resume, and the new language is already in
    // its query.
    m_Shelf->setLanguage("de");
    Drain();
    const auto queries = m_Server.RequestsTo("/app-shelf/");
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(QueryValue(queries[0].target, "language"), "de");
}
TEST_F(AppShelfTest, TheDefaultShelfStaysWhileALocationWithoutURLShowsIt)
{
    Setup({{"moreApps", "more"}, {"preLevel", "pre"}});
    m_Server.PublishDefault(m_Server.MakeContent("fallback", 1, 1));
    m_Server.Publish("more", m_Server.MakeContent("more", 1, 1));
    Refresh();
    // preLevel comes first because it has no URL and is settled by the default shelf, before the
    // content of "more" is loaded.
    EXPECT_EQ(m_Game->Take(), (std::vector<std::string>{"loaded preLevel", "loaded moreApps"}));
    EXPECT_TRUE(fs::exists(Installed("default", "skin/index.html"))) << "preLevel still shows it";
    EXPECT_TRUE(m_Shelf->isLocationReady("preLevel"));

    // Once every location has its own content, the default shelf goes, and with it its readiness.
    m_Server.Publish("pre", m_Server.MakeContent("pre", 1, 1));
    Refresh(ALCRS_NEW_SESSION);
    EXPECT_FALSE(fs::exists(Installed("default")));
    EXPECT_FALSE(m_Shelf->defaultAppShelfExist());
    EXPECT_TRUE(m_Shelf->isLocationReady("preLevel"));
}
} // namespace
