// The downloaded configuration copied into the player preferences, through
// the player's frames and the shell's loopback server.
#include <algorithm>

#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQURemoteConfig.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/PlayerPrefs.h"

namespace
{
using DivivUvozev::PlayerPrefs;
using System::String;

// Each test drives the component with one canned answer at a time and then looks at the
// preferences, which outlive the component that wrote them.
class RemoteConfigPrefsTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        InstallKitDownloads();
    }
    // Every call makes a new object and component, so a second call acts like a later start that
    // finds the preferences of the earlier one. The answer is set before init, which triggers the
    // request.
    Ref<ZQURemoteConfig> Download(const std::string& body, int status = 200)
    {
        LoopbackHTTPServer::Response response;
        response.status = status;
        response.body = body;
        server.Respond(response);
        Ref<ZQURemoteConfig> config =
            DivivUvozev::GameObject::New(String::New("Prefs"))->AddComponent<ZQURemoteConfig>();
        // Counted before init: a count taken afterwards might already include the request, and the
        // wait for one more would then fail.
        const size_t before = server.Requests().size();
        config->init(String::New(server.URL("/config.json")), String::New("shop"));
        // EXPECT is used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(StepUntil(m_Player, [&] { return server.Requests().size() > before; }));
        StepUntilQuiet(m_Player);
        return config;
    }
    // Compares whole lines, so a longer message containing the text does not count.
    bool Logged(const std::string& line) const
    {
        const std::vector<std::string> messages = Messages();
        return std::find(messages.begin(), messages.end(), line) != messages.end();
    }
    LoopbackHTTPServer server;
};
} // namespace

TEST_F(RemoteConfigPrefsTest, SimpleMembersAreStoredUnderThePrefixedKeys)
{
    Ref<ZQURemoteConfig> config =
        Download(R"({"price":3,"title":"Shop","on":true,"off":false,"ratio":0.5,"list":[1],"object":{},"none":null})");
    // The key is "zqurc_", the name given to init, an underscore and the member's name. The
    // default of -1 separates a missing key from a stored 0, which matters for "off" below.
    EXPECT_EQ(PlayerPrefs::GetInt(String::New("zqurc_shop_price"), -1), 3);
    EXPECT_EQ(PlayerPrefs::GetString(String::New("zqurc_shop_title"))->ToUTF8(), "Shop");
    // Booleans are kept as the integers 1 and 0.
    EXPECT_EQ(PlayerPrefs::GetInt(String::New("zqurc_shop_on"), -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(String::New("zqurc_shop_off"), -1), 0);
    for (const char* unstored : {"zqurc_shop_ratio", "zqurc_shop_list", "zqurc_shop_object", "zqurc_shop_none"})
        EXPECT_FALSE(PlayerPrefs::HasKey(String::New(unstored))) << unstored;
    EXPECT_TRUE(Logged("Store int price"));
    EXPECT_TRUE(Logged("Store string title"));
    EXPECT_TRUE(Logged("Store bool on"));
    // The listing covers members that are not stored as well, such as "ratio" and "list", each
    // with its runtime type. The null member gets no such line.
    EXPECT_TRUE(Logged("Resources in dict price-> (System.Int64) 3"));
    EXPECT_TRUE(Logged("Resources in dict ratio-> (System.Double) 0.5"));
    EXPECT_TRUE(Logged("Resources in dict list-> (System.Collections.Generic.List`1<System.Object>) "
                       "System.Collections.Generic.List`1<System.Object>"));
    EXPECT_FALSE(Logged("Resources in dict none-> (System.Object) "));

    // The component's own reads take the bare member name and add the prefix themselves.
    EXPECT_TRUE(config->HasKey(String::New("price")));
    EXPECT_EQ(config->GetValue(String::New("price"), int32_t(0)), 3);
    EXPECT_TRUE(config->GetValue(String::New("on"), false));
    EXPECT_FALSE(config->GetValue(String::New("off"), true));
    EXPECT_EQ(config->GetValue(String::New("title"), String::New("x"))->ToUTF8(), "Shop");
    // The fraction 0.5 was never stored, so the read returns the default.
    EXPECT_EQ(config->GetValue(String::New("ratio"), 2.0f), 2.0f);
}

TEST_F(RemoteConfigPrefsTest, AWholeNumberBeyond32BitsEndsThePassAndNothingIsEverDeleted)
{
    Download(R"({"kept":1,"first":5})");
    // Members are handled in document order. "first" is stored as 6, "wide" is above 2147483647
    // and raises, and "after" is not reached; what was stored before the error stays.
    Download(R"({"first":6,"wide":9999999999,"after":7})");
    EXPECT_EQ(PlayerPrefs::GetInt(String::New("zqurc_shop_first"), -1), 6);
    EXPECT_FALSE(PlayerPrefs::HasKey(String::New("zqurc_shop_wide")));
    EXPECT_FALSE(PlayerPrefs::HasKey(String::New("zqurc_shop_after")));  // after the parse error
    // "kept" is missing from the second document and still holds its value from the first, so a
    // download only adds or overwrites.
    EXPECT_EQ(PlayerPrefs::GetInt(String::New("zqurc_shop_kept"), -1), 1);
    bool reported = false;
    for (const std::string& message : Messages())
        reported |= message.find("OverflowException: Value was either too large") == 0;
    EXPECT_TRUE(reported) << testing::PrintToString(Messages());
}

TEST_F(RemoteConfigPrefsTest, FailedOrNonObjectDownloadsStoreNothing)
{
    Download(R"({"kept":1})");
    // The first body would be valid and would store 2, so it shows that the status alone is enough
    // to refuse it. The others arrive with status 200 but hold no JSON object.
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {500, R"({"kept":2})"}, {200, "[1]"}, {200, ""}, {200, "not json"}})
    {
        // Without this the "Store int kept" line of the first, good download would still be in the
        // log and fail the check below.
        ClearLog();
        Download(body, status);
        EXPECT_EQ(PlayerPrefs::GetInt(String::New("zqurc_shop_kept"), -1), 1) << body;
        EXPECT_FALSE(Logged("Store int kept")) << body;
    }
}

TEST_F(RemoteConfigPrefsTest, BeforeInitReadsUseTheBareKey)
{
    // Without init there is no prefix, so the key is used exactly as given, not as
    // "zqurc_shop_bare".
    Ref<ZQURemoteConfig> config = DivivUvozev::GameObject::New(String::New("Prefs"))->AddComponent<ZQURemoteConfig>();
    PlayerPrefs::SetInt(String::New("bare"), 4);
    EXPECT_TRUE(config->HasKey(String::New("bare")));
    EXPECT_EQ(config->GetValue(String::New("bare"), int32_t(0)), 4);
}
