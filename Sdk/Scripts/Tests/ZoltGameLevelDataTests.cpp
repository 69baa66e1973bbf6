// The level-data service on the booted engine: where it looks for a named
// property list and in which order, what it keeps, the value kinds, broken
// files, URL reads, and the editor implementation's configuration.
#include <chrono>
#include <filesystem>

#include "Sdk/Scripts/SdkScriptsImage.h"
#include "Classes/Ruvov/Testing/InstallWWWConnection.h"
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Classes/Ruvov/WWWConnection.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "ScriptAPI/Core/Casts.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Sdk/Scripts/RuvovEditorZoltGameLevelData.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltGameLevelDataService.h"

namespace
{
using namespace Brenvik::Plugins::ZOLT;
using DivivUvozev::CastTo;
using Strings = std::vector<std::string>;

Ref<System::String> GldText(const char* text) { return System::String::New(text); }

// The body goes in unchanged, neither escaped nor checked, which lets a test write broken content
// too.
std::string GldPlist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

// The opening tags come first and then as many closing ones, so a depth of 2 gives two arrays, one
// inside the other, with nothing in the inner one.
std::string GldNested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<array>";
    for (int i = 0; i < depth; ++i)
        text += "</array>";
    return text;
}

// Starts the SDK with bundle version 1.2, which becomes part of the searched paths, and hands out
// the level-data service. The version is in place before Setup; a test that needs another one
// resets the statics and sets up again.
class ZoltGameLevelDataTest : public SdkPlayerTest
{
protected:
    void SetUp() override
    {
        SdkPlayerTest::SetUp();
        InstallBuildData();
        ZoltNativeFake().bundleVersion = "1.2";
        ASSERT_TRUE(ZOLTMgr::Instance()->Setup(GldText("{}"), nullptr));
        m_Service = ZOLTMgr::Instance()->GetGameLevelDataService();
        ASSERT_TRUE(m_Service);
        // Drops the lines logged by the start, so the tests see what their own reads log.
        ClearLog();
    }
    std::string Path(const std::string& relative) const { return StreamingAssets() + "/" + relative; }
    // The "trying to read " lines of the log.
    Strings Attempts() const
    {
        Strings attempts;
        // rfind with position 0 tests for a prefix. The 15 below is the length of "trying to read
        // " with its last space and has to change along with that text.
        for (const std::string& line : Messages())
            if (line.rfind("trying to read ", 0) == 0)
                attempts.push_back(line.substr(15));
        return attempts;
    }

    InterfaceRef<IZoltGameLevelData> m_Service;
};

TEST_F(ZoltGameLevelDataTest, TheFileIsLookedForUnderStoreAndVersionThenVersionThenTheTopFolder)
{
    // The file exists in the top folder alone, so the search has to go through all three places
    // and the log shows their order.
    WriteStreamingAsset("Info.plist", GldPlist("<dict><key>where</key><string>top</string></dict>"));
    Ref<PropertyListDictionary> info = m_Service->GetData(GldText("Info"));
    ASSERT_NE(info.Get(), nullptr);
    EXPECT_EQ(CastTo<System::String>((*info)[GldText("where")])->ToUTF8(), "top");
    EXPECT_EQ(Attempts(), (Strings{Path("apple/1.2/Info.plist"), Path("1.2/Info.plist"), Path("Info.plist")}));

    // Another name is used because "Info" is already kept and would be answered without a search.
    // With two candidates the one under store and version wins, and the single attempt shows that
    // the search stops at the first file found.
    WriteStreamingAsset("1.2/Levels.plist", GldPlist("<dict><key>where</key><string>version</string></dict>"));
    WriteStreamingAsset("apple/1.2/Levels.plist", GldPlist("<dict><key>where</key><string>store</string></dict>"));
    ClearLog();
    Ref<PropertyListDictionary> levels = m_Service->GetData(GldText("Levels"));
    EXPECT_EQ(CastTo<System::String>((*levels)[GldText("where")])->ToUTF8(), "store");
    EXPECT_EQ(Attempts(), Strings{Path("apple/1.2/Levels.plist")});
}

TEST_F(ZoltGameLevelDataTest, AParsedNameIsKeptAndAnsweredWithoutTouchingTheFiles)
{
    WriteStreamingAsset("Info.plist", GldPlist("<dict><key>n</key><integer>7</integer><key>r</key><real>0.5</real></dict>"));
    Ref<PropertyListDictionary> first = m_Service->GetData(GldText("Info"));
    ASSERT_NE(first.Get(), nullptr);
    // An integer is boxed as a 32-bit value and a real as a double; unboxing has to ask for the
    // same type.
    EXPECT_EQ(*ScriptRuntime::Unbox<int32_t>((*first)[GldText("n")].Get()), 7);
    EXPECT_EQ(*ScriptRuntime::Unbox<double>((*first)[GldText("r")].Get()), 0.5);
    std::filesystem::remove(Path("Info.plist"));
    ClearLog();
    // Compares the objects themselves: the second call returns the same dictionary, not an equal
    // copy, although the file is gone. Callers therefore share it, and a change made by one is
    // seen by the others.
    EXPECT_EQ(m_Service->GetData(GldText("Info")).Get(), first.Get());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ZoltGameLevelDataTest, ARootThatIsNoDictionaryIsKeptAsNullAndAMissingNameIsSearchedAgain)
{
    WriteStreamingAsset("List.plist", GldPlist("<array><integer>1</integer></array>"));
    EXPECT_EQ(m_Service->GetData(GldText("List")).Get(), nullptr);
    ClearLog();
    // Null comes back in both cases, so the attempts have to tell them apart. "List" was found and
    // its null is kept, so no path is tried again.
    EXPECT_EQ(m_Service->GetData(GldText("List")).Get(), nullptr);
    EXPECT_TRUE(Attempts().empty());

    EXPECT_EQ(m_Service->GetData(GldText("Absent")).Get(), nullptr);
    // A name that wasn't found isn't kept. That is why the file written next is picked up by the
    // following call.
    EXPECT_EQ(Attempts().size(), 3u);
    WriteStreamingAsset("Absent.plist", GldPlist("<dict/>"));
    EXPECT_NE(m_Service->GetData(GldText("Absent")).Get(), nullptr);
}

TEST_F(ZoltGameLevelDataTest, ABrokenFileFailsTheCallerAndNothingIsKept)
{
    struct Case
    {
        const char* name;
        std::string text;
        const char* messagePart;
    };
    // An element the reader doesn't know, tags left open, data that isn't base64, an integer of
    // 2^32, one more than 32 bits can hold, and 200 arrays inside each other. All of them must end
    // in an exception and not in null.
    const Case cases[] = {
        {"Unknown", GldPlist("<dict><key>a</key><uid>1</uid></dict>"), "uid"},
        {"Broken", "<plist><dict><key>a</key>", ""},
        {"Base64", GldPlist("<dict><key>d</key><data>@@not base64@@</data></dict>"), ""},
        {"Wide", GldPlist("<dict><key>i</key><integer>4294967296</integer></dict>"), ""},
        {"Deep", GldPlist(GldNested(200)), ""},
    };
    for (const Case& c : cases)
    {
        WriteStreamingAsset(std::string(c.name) + ".plist", c.text);
        // Read twice: if the first failure had left an entry for the name, the second call would
        // be answered from it and wouldn't throw.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            try
            {
                m_Service->GetData(GldText(c.name));
                ADD_FAILURE() << c.name << " read";
            }
            catch (const ScriptRuntime::ScriptException& e)
            {
                EXPECT_NE(e.GetException()->Message()->ToUTF8().find(c.messagePart), std::string::npos)
                    << c.name << ": " << e.GetException()->Message()->ToUTF8();
            }
        }
    }
}

TEST_F(ZoltGameLevelDataTest, WithoutABundleVersionOnlyTheTopFolderIsReadAfterOneWarning)
{
    // The fixture has already started the SDK with version 1.2. The statics are reset so that
    // Instance() and Setup begin anew with the empty version.
    Brenvik::Plugins::ZOLT::ResetSdkScriptsStatics();
    ZoltNativeFake().bundleVersion.clear();
    InstallBuildData();
    ASSERT_TRUE(ZOLTMgr::Instance()->Setup(GldText("{}"), nullptr));
    // Fetched again from the new manager; m_Service still refers to the one made in SetUp.
    InterfaceRef<IZoltGameLevelData> service = ZOLTMgr::Instance()->GetGameLevelDataService();
    WriteStreamingAsset("Info.plist", GldPlist("<dict/>"));
    ClearLog();
    EXPECT_NE(service->GetData(GldText("Info")).Get(), nullptr);
    // Without a version the two versioned paths aren't tried at all, so one attempt is left of the
    // usual three.
    EXPECT_EQ(Attempts(), Strings{Path("Info.plist")});
    const Strings messages = Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(),
                         "ZoltGameLevelData: no bundle version, reading the top folder only"),
              1);
}

TEST_F(ZoltGameLevelDataTest, AUrlReadCompletesWhileTheMainThreadWaitsAndAFailedOneIsLogged)
{
    // The connection and the names of its two classes are set before the first URL is read.
    InstallWWWConnection();
    SetWWWDelegateClassName("RuvovWWWConnectionDelegate");
    SetWWWRequestProviderClassName("RuvovWWWRequestDefaultProvider");
    LoopbackHTTPServer server;
    // Serves one path and answers 404 to anything else, so a single server covers both the
    // successful and the failed read.
    server.SetHandler([](const LoopbackHTTPServer::Request& request) {
        LoopbackHTTPServer::Response response;
        if (request.target == "/Info.plist")
            response.body = GldPlist("<dict><key>k</key><string>downloaded</string></dict>");
        else
        {
            response.status = 404;
            response.reason = "Not Found";
        }
        return response;
    });
    // The call returns the finished text without the test stepping a frame, so the download has to
    // complete while this thread is blocked in it.
    Ref<System::String> text =
        ZoltGameLevelDataService::readingFileIntoString(System::String::New(server.URL("/Info.plist")));
    ASSERT_NE(text.Get(), nullptr);
    EXPECT_NE(text->ToUTF8().find("downloaded"), std::string::npos);
    EXPECT_TRUE(Messages().empty());

    const std::string missing = server.URL("/Missing.plist");
    EXPECT_EQ(ZoltGameLevelDataService::readingFileIntoString(System::String::New(missing)).Get(), nullptr);
    const Strings messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    // Checks the beginning of the line, up to the status; what follows it is left open.
    EXPECT_EQ(messages[0].rfind("ZoltGameLevelData::readingFileIntoString Error reading " + missing + ":404", 0), 0u)
        << messages[0];
}

TEST_F(ZoltGameLevelDataTest, AUrlReadThatNeverEndsGivesUpAfterEightSecondsWithAWarning)
{
    InstallWWWConnection();
    SetWWWDelegateClassName("RuvovWWWConnectionDelegate");
    SetWWWRequestProviderClassName("RuvovWWWRequestDefaultProvider");
    LoopbackHTTPServer server;
    LoopbackHTTPServer::Response stalled;
    stalled.body = GldPlist("<dict/>");
    stalled.pauseAfter = 0;  // the headers, then nothing for longer than the limit
    // One second longer than the read's limit of eight. A read that waited for the body would take
    // at least nine, so the two bounds below show that it gave up by itself. The wait runs in real
    // time.
    stalled.pauseMilliseconds = 9000;
    server.Respond(stalled);
    const std::string url = server.URL("/Info.plist");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ZoltGameLevelDataService::readingFileIntoString(System::String::New(url)).Get(), nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 8.0);
    EXPECT_LT(seconds, 9.0);
    // The whole line is compared letter for letter, so its wording here has to follow the
    // service's.
    EXPECT_EQ(Messages(), Strings{"Timout reading GLD file " + url});
}

TEST_F(ZoltGameLevelDataTest, ThePhoneImplementationAsksTheNativeSide)
{
    // The fourth native call made during Setup, counting from 0. A call added before it would move
    // this index.
    EXPECT_EQ(ZoltNativeFake().calls.at(3), "setupRuvovGameLevelData()");
    // Goes past the service and straight to the platform's implementation, so the folder search
    // and the kept results play no part.
    InterfaceRef<IZoltGameLevelData> impl = m_Service->GetImplementation();
    ZoltNativeFake().fileContent = GldPlist("<dict><key>a</key><true/></dict>");
    Ref<PropertyListDictionary> data = impl->GetData(GldText("levels"));
    ASSERT_NE(data.Get(), nullptr);
    EXPECT_TRUE(*ScriptRuntime::Unbox<bool>((*data)[GldText("a")].Get()));
    EXPECT_EQ(ZoltNativeFake().calls.back(), "getFileContent(levels)");
    ZoltNativeFake().fileContent.clear();
    // The same name was parsed successfully just before and now gives null, so the implementation
    // asks the native side again and keeps nothing. An empty content is null both as parsed data
    // and as raw text.
    EXPECT_EQ(impl->GetData(GldText("levels")).Get(), nullptr);
    EXPECT_EQ(impl->GetDataFileContent(GldText("levels")).Get(), nullptr);
}

// A fixture of its own, because the platform has to be chosen before the manager is made, while
// the one above starts the SDK during SetUp.
class EditorLevelDataTest : public SdkPlayerTest
{
};

TEST_F(EditorLevelDataTest, TheConfigurationSetsStoreAndDomain)
{
    InstallBuildData();
    SetPlatform(0);
    struct Case
    {
        const char* config;
        bool setUp;
        const char* store;
        const char* domain;
    };
    const Case cases[] = {
        {R"({"gameLevelData": {"domain": "content.example"}})", true, "google", "http://content.example"},
        {R"({"gameLevelData": {"domain": "https://content.example"}})", true, "google", "https://content.example"},
        {R"({"gameLevelData": {"domain": "a.bc"}})", true, "google", "a.bc"},
        {R"({"global": {"store": "amazon"}})", true, "amazon", RuvovEditorZoltGameLevelData::kDefaultDomain},
        {R"([1])", false, "google", RuvovEditorZoltGameLevelData::kDefaultDomain},
    };
    for (const Case& c : cases)
    {
        // The manager is a single shared instance, so without the reset a row would still carry
        // the previous row's store and domain.
        Brenvik::Plugins::ZOLT::ResetSdkScriptsStatics();
        InstallBuildData();
        Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
        manager->Setup(GldText(c.config), nullptr);
        // Gives null if the manager chose another implementation for this platform; the assert
        // then ends the test before the fields are read.
        auto* editor = dynamic_cast<RuvovEditorZoltGameLevelData*>(
            manager->GetGameLevelDataService()->GetImplementation().Object().Get());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->_store->ToUTF8(), c.store) << c.config;
        EXPECT_EQ(editor->_domain->ToUTF8(), c.domain) << c.config;
        EXPECT_EQ(editor->SetupGameLevelData(), c.setUp) << c.config;
        // No level data is there to be found in this test, and the answer is null whatever the
        // configuration was.
        EXPECT_EQ(editor->GetData(GldText("Info")).Get(), nullptr);
    }
}
} // namespace
