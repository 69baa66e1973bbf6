// The downloaded configuration files through the player's frames: seeding
// from the packaged default, downloads from the shell's loopback server
// swapped in beside their ".old" copy, merging with later addresses winning,
// refused downloads leaving every file alone, and the typed reads.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/Testing/KitResources.h"
#include "Game/Kit/ZQURemoteConfigAsFile.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "ScriptAPI/Core/Application.h"

namespace
{
using System::String;
namespace fs = std::filesystem;

// Opens in binary so that line ends compare byte for byte. A file that cannot be opened gives an
// empty string, the same as an empty file, so the tests ask fs::exists where the difference
// matters.
std::string FileText(const std::string& path)
{
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Gives each test its own loopback server, whose pages are looked up by request path. A test can
// therefore put up or replace a page at any moment before the request that is to receive it.
class RemoteConfigFileTest : public KitPlayerTest
{
protected:
    // Packs the default text that configurations created with the prefix "map" are seeded from.
    // Tests that pass an empty prefix start without a stored copy.
    bool WriteBundle(const std::string& folder) override
    {
        return BuildTextResourceBundle(m_Content.Path(), folder,
                                       {{"map/default/config", R"({"seeded":"yes","shared":"default"})"}});
    }
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        InstallKitDownloads();
        // The lookup happens per request, not when the handler is set, so pages added later by
        // Serve are found. A path nobody served answers 404. The response is copied out while the
        // lock is held, so a Serve that replaces the page cannot change it halfway.
        server.SetHandler([this](const LoopbackHTTPServer::Request& request) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            auto found = m_Pages.find(request.target);
            return found == m_Pages.end() ? Page(404, "<html>Not Found</html>") : found->second;
        });
    }
    static LoopbackHTTPServer::Response Page(int status, const std::string& body)
    {
        LoopbackHTTPServer::Response response;
        response.status = status;
        // Any status other than 200 gets the reason "Error".
        response.reason = status == 200 ? "OK" : "Error";
        response.body = body;
        return response;
    }
    // Replaces the page already at that path; the second download of "/a.json" in the swap test
    // relies on this.
    void Serve(const std::string& path, LoopbackHTTPServer::Response response)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Pages[path] = std::move(response);
    }
    Ref<String> URL(const std::string& path) const { return String::New(server.URL(path)); }
    static std::string Persistent() { return DivivUvozev::Application::persistentDataPath()->ToUTF8(); }
    // Reads with a recognisable default, so a caller can tell a stored text from a fallback. A
    // null result becomes "(null)" rather than being dereferenced.
    static std::string Text(ZQURemoteConfigAsFile& config, const char* key)
    {
        const Ref<String> value = config.GetValue(String::New(key), String::New("(default)"));
        return value.Get() ? value->ToUTF8() : "(null)";
    }
    // Runs a download pass and waits for its last log line of the pass.
    void RedownloadAndWait(ZQURemoteConfigAsFile& config, size_t requests)
    {
        // The server's request list grows over the whole test, so the wait counts from here; a
        // second pass would otherwise be satisfied by the requests of the first.
        const size_t before = server.Requests().size();
        config.Redownload();
        // A request being received does not mean its answer has been handled, hence the further
        // stepping until quiet. If this assertion fails it leaves only this helper, and the
        // calling test runs on.
        ASSERT_TRUE(StepUntil(m_Player, [&] { return server.Requests().size() >= before + requests; }));
        StepUntilQuiet(m_Player);
    }
    // Keeps, in log order, the messages that begin with the prefix. The informational line "Remote
    // config url: " starts differently and is not counted.
    std::vector<std::string> Warnings()
    {
        std::vector<std::string> warnings;
        for (const std::string& message : Messages())
            if (message.find("RemoteConfig: ") == 0)
                warnings.push_back(message);
        return warnings;
    }

    TempFolder m_Content;
    // Guards m_Pages, which Serve writes and the server's handler reads.
    std::mutex m_Mutex;
    std::map<std::string, LoopbackHTTPServer::Response> m_Pages;
    LoopbackHTTPServer server; // stops before the pages its handler reads go
};
} // namespace

TEST_F(RemoteConfigFileTest, TheDefaultSeedsTheFirstCopyOnceAndIsReadableBeforeAnyDownload)
{
    Ref<ZQURemoteConfigAsFile> config = ZQURemoteConfigAsFile::Create(URL("/map.json"), String::New("map"));
    // The path is made of the prefix and the index of the address, here "map" and 0 for the first
    // one. With an empty prefix the middle folder drops out, giving config/0/config.json.txt.
    const std::string copy = Persistent() + "/config/map/0/config.json.txt";
    // The seeded copy is the packaged text unchanged, whereas a downloaded document is stored with
    // line breaks added.
    EXPECT_EQ(FileText(copy), R"({"seeded":"yes","shared":"default"})");
    EXPECT_EQ(Text(*config, "seeded"), "yes");
    EXPECT_EQ(config->gameObject()->name()->ToUTF8(), "RemoteConfig");
    const std::vector<std::string> messages = Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Remote config url: " + server.URL("/map.json")),
              messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Config location:" + copy), messages.end());
    EXPECT_TRUE(server.Requests().empty());  // Create downloads nothing

    // The next start keeps the stored copy.
    std::ofstream(copy, std::ios::trunc) << R"({"seeded":"stored"})";
    // Seeding a second time would bring back "yes" for "seeded", and mixing the packaged default
    // in would bring back "shared". The two reads below rule out both.
    Ref<ZQURemoteConfigAsFile> again = ZQURemoteConfigAsFile::Create(URL("/map.json"), String::New("map"));
    EXPECT_EQ(FileText(copy), R"({"seeded":"stored"})");
    EXPECT_EQ(Text(*again, "seeded"), "stored");
    EXPECT_EQ(Text(*again, "shared"), "(default)");
}

TEST_F(RemoteConfigFileTest, GoodDownloadsSwapInBesideTheOldCopyAndMerge)
{
    Ref<ZQURemoteConfigAsFile> config = ZQURemoteConfigAsFile::Create(URL("/a.json"), String::New(""));
    const std::string copy = Persistent() + "/config/0/config.json.txt";
    EXPECT_FALSE(fs::exists(copy));  // the empty prefix: no seeding
    Serve("/a.json", Page(200, R"({"k":1,"gone":"x","text":"a,b"})"));
    RedownloadAndWait(*config, 1);
    // The stored text gets a line break after each comma between members and one at the end, so
    // the expected string differs from the served body.
    EXPECT_EQ(FileText(copy), "{\"k\":1,\n\"gone\":\"x\",\n\"text\":\"a,b\"}\n");  // commas in text stay
    // The first download had no earlier copy to set aside, so no ".old" appears until the second
    // one.
    EXPECT_FALSE(fs::exists(copy + ".old"));
    EXPECT_EQ(config->GetValue(String::New("k"), int32_t(0)), 1);

    Serve("/a.json", Page(200, R"({"k":2})"));
    RedownloadAndWait(*config, 1);
    EXPECT_EQ(FileText(copy), "{\"k\":2}\n");
    // The ".old" file holds the previous stored text, line breaks included, while the ".new" file
    // used on the way is gone after the swap.
    EXPECT_EQ(FileText(copy + ".old"), "{\"k\":1,\n\"gone\":\"x\",\n\"text\":\"a,b\"}\n");
    EXPECT_FALSE(fs::exists(copy + ".new"));
    EXPECT_EQ(config->GetValue(String::New("k"), int32_t(0)), 2);
    // Merging overwrites and adds members but removes none: "k" goes from 1 to 2, while "gone",
    // absent from the second document, keeps its value in memory though not in the stored copy.
    EXPECT_EQ(Text(*config, "gone"), "x");  // kept for the rest of the run

    // The next start reads only the new document, from its stored copy.
    Ref<ZQURemoteConfigAsFile> next = ZQURemoteConfigAsFile::Create(URL("/a.json"), String::New(""));
    EXPECT_EQ(Text(*next, "gone"), "(default)");
    EXPECT_EQ(next->GetValue(String::New("k"), int32_t(0)), 2);
    EXPECT_EQ(Messages().back(), "Config location:" + copy);
}

TEST_F(RemoteConfigFileTest, RefusedDownloadsWarnAndTouchNoFileWhileLaterAddressesWin)
{
    struct Bad
    {
        const char* path;
        LoopbackHTTPServer::Response response;
        // An empty text accepts whatever error is reported, as only the prefix and the trailing
        // address are then compared.
        const char* warning;  // after "RemoteConfig: ", before the address
    };
    LoopbackHTTPServer::Response cut = Page(200, R"({"cut":"the body stops here"})");
    // Ends the connection before the whole body is sent, so the answer has status 200 and yet is
    // incomplete.
    cut.closeAfter = 5;
    const Bad bads[] = {
        {"/missing.json", Page(404, "<html>Not Found</html>"), "404"},
        {"/array.json", Page(200, "[1,2]"), "url content not valid: "},
        {"/empty.json", Page(200, ""), "url content not valid: "},
        {"/html.json", Page(200, "<html>maintenance</html>"), "url content not valid: "},
        {"/cut.json", cut, ""},
    };
    // The addresses get their indexes in the order they are added: "/first.json" is 0, the five
    // bad ones are 1 to 5 and "/last.json" is 6. That makes the seven requests awaited below.
    Ref<ZQURemoteConfigAsFile> config = ZQURemoteConfigAsFile::Create(URL("/first.json"), String::New("map"));
    Serve("/first.json", Page(200, R"({"shared":"first","only":"first"})"));
    for (const Bad& bad : bads)
    {
        Serve(bad.path, bad.response);
        config->AddConfigUrl(URL(bad.path));
    }
    config->AddConfigUrl(URL("/last.json"));
    Serve("/last.json", Page(200, R"({"shared":"last"})"));
    ClearLog();
    RedownloadAndWait(*config, 7);

    const std::vector<std::string> warnings = Warnings();
    // One warning for each refused address and none for the two good ones; the loop also needs
    // them in address order.
    ASSERT_EQ(warnings.size(), std::size(bads));
    for (size_t i = 0; i < std::size(bads); ++i)
    {
        const std::string address = server.URL(bads[i].path);
        EXPECT_EQ(warnings[i].find(std::string("RemoteConfig: ") + bads[i].warning), 0u) << warnings[i];
        EXPECT_EQ(warnings[i].substr(warnings[i].size() - address.size()), address) << warnings[i];
        // The index is shifted by one because "/first.json" holds folder 0. The folder itself must
        // exist, since fs::is_empty throws on a missing path; what is checked is that neither a
        // copy nor a ".new" file was left in it.
        const std::string folder = Persistent() + "/config/map/" + std::to_string(i + 1);
        EXPECT_TRUE(fs::is_empty(folder)) << folder;
    }
    // "shared" is "default" from the seed, then "first", then "last". "only" comes from the first
    // address and survives, as the last document does not mention it.
    EXPECT_EQ(Text(*config, "shared"), "last");
    EXPECT_EQ(Text(*config, "only"), "first");
    EXPECT_EQ(Text(*config, "cut"), "(default)");
}

TEST_F(RemoteConfigFileTest, AFailedSwapEndsThePassButLeavesTheStoredCopy)
{
    Ref<ZQURemoteConfigAsFile> config = ZQURemoteConfigAsFile::Create(URL("/a.json"), String::New("map"));
    config->AddConfigUrl(URL("/b.json"));
    const std::string copy = Persistent() + "/config/map/0/config.json.txt";
    Serve("/a.json", Page(200, R"({"seeded":"downloaded"})"));
    Serve("/b.json", Page(200, R"({"b":"downloaded"})"));
    // A directory now occupies the path the download is to be written to, so opening it as a file
    // fails. The stored copy beside it is untouched.
    fs::create_directories(copy + ".new");  // the new copy cannot be written
    ClearLog();
    config->Redownload();
    ASSERT_TRUE(StepUntil(m_Player, [&] { return !server.Requests().empty(); }));
    // Stepping on until quiet gives a request for "/b.json" time to arrive, which makes the count
    // of one below meaningful.
    StepUntilQuiet(m_Player);
    EXPECT_EQ(server.Requests().size(), 1u);  // the second address is not fetched
    EXPECT_EQ(FileText(copy), R"({"seeded":"yes","shared":"default"})");
    // The value in memory is still the seeded one, so a document that could not be stored is not
    // merged either.
    EXPECT_EQ(Text(*config, "seeded"), "yes");
    bool reported = false;
    for (const std::string& message : Messages())
        reported |= message.find("UnauthorizedAccessException") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(RemoteConfigFileTest, ReadsTakeTheValueTextOrTheDefault)
{
    Ref<ZQURemoteConfigAsFile> config = ZQURemoteConfigAsFile::Create(URL("/a.json"), String::New(""));
    Serve("/a.json", Page(200, R"({"seven":7,"one":"1","half":2.5,"wide":9999999999,"flag":true,"none":null,
                                    "list":[1,"x"],"object":{"inner":3},"word":"text"})"));
    RedownloadAndWait(*config, 1);
    const auto key = [](const char* k) { return String::New(k); };
    struct Case
    {
        const char* key;
        int32_t asInt;
        float asFloat;
        const char* asText;
        // Read once with each default, because a single read could not tell a real result from the
        // fallback.
        bool asBoolFromFalse, asBoolFromTrue;
    };
    // The bool columns follow the int reading: "one" reads as 1 and gives true, "seven" reads as 7
    // and gives false under both defaults, and a value without an int reading returns the default,
    // even the JSON true of "flag". "wide" exceeds the 32-bit maximum of 2147483647, so its int
    // read falls back while its float read works. Numbers are not turned into text, but the text
    // "1" is read as a number.
    const Case cases[] = {
        {"seven", 7, 7.0f, "(default)", false, false},
        {"one", 1, 1.0f, "1", true, true},
        {"half", -1, 2.5f, "(default)", false, true},
        {"wide", -1, 9999999999.0f, "(default)", false, true},
        {"flag", -1, -1.0f, "(default)", false, true},
        {"none", -1, -1.0f, "(default)", false, true},
        {"word", -1, -1.0f, "text", false, true},
        {"missing", -1, -1.0f, "(default)", false, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(config->GetValue(key(c.key), int32_t(-1)), c.asInt) << c.key;
        EXPECT_EQ(config->GetValue(key(c.key), -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(Text(*config, c.key), c.asText) << c.key;
        EXPECT_EQ(config->GetValue(key(c.key), false), c.asBoolFromFalse) << c.key;
        EXPECT_EQ(config->GetValue(key(c.key), true), c.asBoolFromTrue) << c.key;
    }
    // A member holding null counts as present, though every typed read of it in the table returned
    // the default.
    EXPECT_TRUE(config->HasKey(key("none")));
    // A container asked for as the wrong kind gives null, as a missing key does, and raises
    // nothing.
    EXPECT_EQ(config->GetDict(key("list")).Get(), nullptr);
    ASSERT_NE(config->GetArray(key("list")).Get(), nullptr);
    EXPECT_EQ(config->GetArray(key("list"))->Count(), 2);
    ASSERT_NE(config->GetDict(key("object")).Get(), nullptr);
    // Whole numbers inside a parsed object are boxed as 64-bit integers, so unboxing has to name
    // int64_t.
    EXPECT_EQ(*ScriptRuntime::Unbox<int64_t>((*config->GetDict(key("object")))[key("inner")].Get()), 3);
    EXPECT_EQ(config->GetArray(key("object")).Get(), nullptr);
    EXPECT_EQ(config->GetDict(key("missing")).Get(), nullptr);
}
