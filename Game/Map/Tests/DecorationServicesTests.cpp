// The map's decoration services in the player: the plain store and its
// numbered download from a loopback host (and its refusal without the
// settings); the social service's friends per level, the drawn friend,
// pinned pictures, the friends step with its map reload, the percent-
// encoded picture path, and the first fetch session as the only one.
#include <set>

#include <nlohmann/json.hpp>

#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Game/Data/BrenvikFacebook.h"
#include "Game/Data/FB.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/Testing/SocialTest.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Map/MapDecorationService.h"
#include "Game/Map/MapFacebookDecorationService.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Time.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using namespace BrenvikRuvov::Map;
using System::String;

// The height is fixed and the width varies, so a test can recognise a texture by its width.
Ref<DivivUvozev::Sprite> DecorationSprite(int width)
{
    return WholeTextureSprite(DivivUvozev::Texture2D::New(width, 2));
}

// Searching backwards from position 0 can match only at the start of the line, so this counts
// lines that begin with the prefix; text after it is ignored.
size_t DecorationLines(const std::vector<std::string>& messages, const std::string& prefix)
{
    size_t count = 0;
    for (const std::string& line : messages)
        count += line.rfind(prefix, 0) == 0;
    return count;
}

// The services bundle with a local configuration naming the content host.
class DecorationDownloadTest : public ServicesPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        // The old path has to be read before the next call replaces it.
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationBundlePath(folder);
        // The settings are a JSON document stored as a string inside the asset's own JSON, hence
        // the two separate serialisations.
        const nlohmann::json config = {
            {"objects",
             {{{"class", "TextAsset"}, {"id", "config"}, {"fields", {{"m_Name", "config"}, {"m_Script", ConfigDocument()}}}}}}};
        // The settings asset must be on disk before the bundle is built from this folder.
        WriteContentFile(m_Content.Path(), "Resources/ios/config.json.json", config.dump(2));
        std::string output;
        const bool built = WriteServicesBundle(m_Content.Path(), folder, FirstScene(), output);
        EXPECT_TRUE(built) << output;
        return built;
    }
    // Virtual so that a derived fixture can leave a setting out. The server is a fixture member
    // and so already exists when its address is asked for here. The bundle identifier becomes the
    // first segment of the request paths.
    virtual std::string ConfigDocument() const
    {
        return nlohmann::json{{"s3CloudFrontDomain", server.URL("")}, {"bundleIdentifier", "com.brenvik.classroom"}}.dump();
    }
    void SetUp() override
    {
        ServicesPlayerTest::SetUp();
        InstallKitDownloads();
    }

    LoopbackHTTPServer server;
};

// The checks compare pointers, so the store must return the very sprite it was given. A second
// update of level 5 replaces the first, levels 4 and 6 stay empty, and names are looked up apart
// from levels. Storing sprites by hand does not raise the new-content flag.
TEST_F(DecorationDownloadTest, TheStoreKeepsOneSpritePerLevelAndPerName)
{
    Ref<MapDecorationService> service = MapDecorationService::Instance();
    Ref<DivivUvozev::Sprite> first = DecorationSprite(4), second = DecorationSprite(6);
    service->UpdateTexturePerLevel(5, first);
    EXPECT_EQ(service->GetTexturePerLevel(5).Get(), first.Get());
    service->UpdateTexturePerLevel(5, second);
    EXPECT_EQ(service->GetTexturePerLevel(5).Get(), second.Get());
    EXPECT_EQ(service->GetTexturePerLevel(4).Get(), nullptr);
    EXPECT_EQ(service->GetTexturePerLevel(6).Get(), nullptr);
    service->UpdateTexturePerName(String::New("gate"), first);
    EXPECT_EQ(service->GetTexturePerName(String::New("gate")).Get(), first.Get());
    EXPECT_EQ(service->GetTexturePerName(String::New("other")).Get(), nullptr);
    EXPECT_EQ(service->GetImplementation(), static_cast<IDecorationService*>(service.Get()));
    EXPECT_FALSE(service->HasNewContent());
}

// Only numbers 2 and 60 have a picture. Number 2 sits between two that fail, which shows that a
// 404 neither stops the run nor fills its level, and 60 is the last number requested.
TEST_F(DecorationDownloadTest, TheNumberedDownloadStoresEachTextureThatArrivesAndSkipsTheRest)
{
    const System::ArrayOf<uint8_t> png = DivivUvozev::Texture2D::New(3, 2)->EncodeToPNG();
    const std::string pngBody(reinterpret_cast<const char*>(png.begin()), static_cast<size_t>(png.Count()));
    server.SetHandler([&](const LoopbackHTTPServer::Request& request) {
        LoopbackHTTPServer::Response response;
        if (request.target == "/com.brenvik.classroom/2/texture.png" || request.target == "/com.brenvik.classroom/60/texture.png")
            response.body = pngBody;
        else
            response.status = 404, response.reason = "Not Found";
        return response;
    });
    Ref<MapDecorationService> service = MapDecorationService::Instance();
    service->StartCoroutine(service->gettingTexturesCoro());
    // Both conditions are needed: the server records the sixtieth request before its texture has
    // reached the store.
    ASSERT_TRUE(StepUntil(m_Player, [&] { return server.Requests().size() >= 60 && service->GetTexturePerLevel(60) != nullptr; },
                          30.0));
    // Running on until nothing is pending gives a retry or a request for number 61 time to appear
    // before the count is taken.
    StepUntilQuiet(m_Player);
    EXPECT_EQ(server.Requests().size(), 60u) << "one request per number, no retry";
    EXPECT_EQ(server.Requests().front().target, "/com.brenvik.classroom/1/texture.png");
    ASSERT_TRUE(service->GetTexturePerLevel(2) != nullptr);
    EXPECT_EQ(service->GetTexturePerLevel(2)->texture()->width(), 3);
    EXPECT_EQ(service->GetTexturePerLevel(1).Get(), nullptr);
    EXPECT_EQ(service->GetTexturePerLevel(3).Get(), nullptr);
    // The number after the dash matches the width of the texture sent, 3.
    EXPECT_EQ(DecorationLines(Messages(), "Got Texture 2 - 3"), 1u);
    EXPECT_EQ(DecorationLines(Messages(), "Got Texture 60 - 3"), 1u);
}

class DecorationDownloadWithoutHostTest : public DecorationDownloadTest
{
protected:
    // The bundle identifier is still set, so one missing setting is enough to refuse the download.
    std::string ConfigDocument() const override { return R"({"bundleIdentifier": "com.brenvik.classroom"})"; }
};

TEST_F(DecorationDownloadWithoutHostTest, WithoutTheContentHostTheDownloadLogsOnceAndEnds)
{
    Ref<MapDecorationService> service = MapDecorationService::Instance();
    service->StartCoroutine(service->gettingTexturesCoro());
    // Several frames are run so that a repeated log line or a late request would be caught.
    StepPumping(m_Player, 10, 0.1, 5);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(DecorationLines(Messages(), "MapDecorationService: \"s3CloudFrontDomain\" or \"bundleIdentifier\" is not set"),
              1u);
}

class FriendDecorationTest : public SocialTest
{
protected:
    Ref<User> Friend(const char* id, const char* name, int32_t maxLevel)
    {
        Ref<User> mate = MakeRef<User>();
        mate->set_FacebookId(String::New(id));
        mate->set_FacebookName(String::New(name));
        mate->set_MaxLevel(maxLevel);
        return mate;
    }
    // Replaces the whole list, which is static rather than part of one service, so a test sets it
    // before creating the service that reads it.
    void SetFriends(std::initializer_list<Ref<User>> friends)
    {
        Ref<BrenvikSocialServices::BrenvikFacebook::UserList> list =
            MakeRef<BrenvikSocialServices::BrenvikFacebook::UserList>();
        for (const Ref<User>& mate : friends)
            list->Add(mate);
        BrenvikSocialServices::BrenvikFacebook::set_Friends(list);
    }
    // Keeps the calls in the order they were made and drops those that are not GET requests, such
    // as logging in.
    std::vector<std::string> PictureRequests() const
    {
        std::vector<std::string> requests;
        for (const std::string& call : FBStandIn::Calls())
            if (call.rfind("API GET /", 0) == 0)
                requests.push_back(call);
        return requests;
    }
    // Error is left unset, which makes this a successful answer; the width identifies the picture
    // later.
    Ref<FBResult> Picture(int width)
    {
        Ref<FBResult> result = MakeRef<FBResult>();
        result->Texture = DivivUvozev::Texture2D::New(width, 2);
        return result;
    }
};

// The expected sets show the rule for drawing: a lone friend is used, but with two or more the
// last one added is left out, so "first", "second" gives only "first".
TEST_F(FriendDecorationTest, ALevelGetsOneOfItsFriendsButNeverTheLastOfSeveral)
{
    Ref<MapFacebookDecorationService> service = MapFacebookDecorationService::Instance();
    const struct
    {
        int32_t level;
        std::vector<const char*> friends;
        std::set<std::string> drawn;
    } cases[] = {
        {3, {"one"}, {"one"}},
        {4, {"first", "second"}, {"first"}},
        {5, {"a", "b", "c"}, {"a", "b"}},
    };
    for (const auto& c : cases)
    {
        for (const char* id : c.friends)
            service->AddPlayingFriendtoLevel(c.level, String::New(id));
        // A stored duplicate would show in the draws. Level 4 would hold first, second, first, and
        // "second" would no longer be last, so it could be drawn.
        service->AddPlayingFriendtoLevel(c.level, String::New(c.friends.front()));  // no duplicate
        std::set<std::string> drawn;
        // Sixty draws make it practically certain that both "a" and "b" turn up for level 5. With
        // even chances, the odds of missing one are 2 in 2^60.
        for (int i = 0; i < 60; ++i)
            drawn.insert(service->UsePlayingFriendtoLevel(c.level)->ToUTF8());
        // Comparing whole sets fails both on a friend who should not be drawn and on one who never
        // is.
        EXPECT_EQ(drawn, c.drawn) << "level " << c.level;
    }
    // A level without friends answers null for the friend and for the picture.
    EXPECT_EQ(service->UsePlayingFriendtoLevel(9).Get(), nullptr);
    EXPECT_EQ(service->GetTexturePerLevel(9).Get(), nullptr);
}

// Two friends are enough for a fixed outcome: the last is never drawn, so level 4 always picks
// "first" and the test does not depend on chance.
TEST_F(FriendDecorationTest, APictureIsPinnedToItsLevelUntilTheNextSession)
{
    Ref<MapFacebookDecorationService> service = MapFacebookDecorationService::Instance();
    service->AddPlayingFriendtoLevel(4, String::New("first"));
    service->AddPlayingFriendtoLevel(4, String::New("second"));
    // This early query must not pin the missing picture, or the one delivered next would not be
    // shown.
    EXPECT_EQ(service->GetTexturePerLevel(4).Get(), nullptr) << "the picture has not arrived";
    service->OnProfilePicture("first", Picture(5));
    EXPECT_TRUE(service->HasNewContent());
    Ref<DivivUvozev::Sprite> pinned = service->GetTexturePerLevel(4);
    ASSERT_TRUE(pinned != nullptr);
    EXPECT_EQ(pinned->texture()->width(), 5);
    // A picture arriving for another friend of the level leaves the pinned sprite in place; the
    // same pointer is expected, not just an equal width.
    service->OnProfilePicture("second", Picture(7));
    EXPECT_EQ(service->GetTexturePerLevel(4).Get(), pinned.Get());

    // Clearing the log keeps the two successful pictures above out of the zero count at the end.
    ClearLog();
    Ref<FBResult> failed = MakeRef<FBResult>();
    failed->Error = String::New("boom");
    service->OnProfilePicture("third", failed);
    EXPECT_EQ(DecorationLines(Messages(), "MapFacebookDecoration::gotFacebookPic ERROR! @ Fetch Profile Picture boom"), 1u);
    // This result has neither an error nor a texture, a third case beside success and failure.
    service->OnProfilePicture("fourth", MakeRef<FBResult>());
    EXPECT_EQ(DecorationLines(Messages(), "Successfully retrieved friends profile picture."), 0u)
        << "a result without a texture stores nothing";
}

TEST_F(FriendDecorationTest, TheFriendsStepAsksOnceForEachFriendWithTheIdAsOnePathSegment)
{
    // Five entries hold four different ids, as "100" appears twice. The others test the path: a
    // slash would split the segment, a question mark would start a query, ".." would climb a
    // folder, and the accented letters are two UTF-8 bytes each, so each becomes two percent
    // codes.
    SetFriends({Friend("100", "Ann", 3), Friend("a/b?c", "Bob", 3), Friend("..", "Cy", 5), Friend("100", "Ann", 3),
                Friend("\xC3\xA9t\xC3\xA9", "Di", 6)});
    // Login, friends and player record are all set before Instance creates the service, because
    // its login check starts in Awake.
    FBStandIn::SetLoggedIn("me", "token");
    // The fetch runs for the saved player record; a session started without one fails to call.
    const Ref<UserWrapper> player = MakeRef<UserWrapper>();
    PersistenceManager::Instance()->User = player;
    Ref<MapFacebookDecorationService> service = MapFacebookDecorationService::Instance();
    ASSERT_TRUE(StepUntil(m_Player, [&] { return PictureRequests().size() >= 4; }));
    // The wait above ends at the fourth request; these extra frames let an unwanted fifth one show
    // before the exact comparison.
    StepFrames(3);
    EXPECT_EQ(PictureRequests(), (std::vector<std::string>{"API GET /100/picture", "API GET /a%2Fb%3Fc/picture",
                                                          "API GET /%2E%2E/picture", "API GET /%C3%A9t%C3%A9/picture"}));
    EXPECT_EQ(DecorationLines(Messages(), "Friend: Ann 100 3"), 1u);
    EXPECT_TRUE(service->HasNewContent());
    EXPECT_EQ(DecorationLines(Messages(), "MapFacebookDecoration::GetFacebookFriendsInformation:: Started ,fbinfo: False"),
              1u);

    // The first session's start line has the same prefix as the second's up to the flag, and its
    // login line would spoil the zero count below.
    ClearLog();
    // No frame is stepped before the checks, so they rely on the coroutine running to its first
    // yield or its end inside this call. The flag now reads True because the first session has
    // run.
    service->StartCoroutine(String::New("GetFacebookFriendsInformation"), player);
    EXPECT_EQ(DecorationLines(Messages(), "MapFacebookDecoration::GetFacebookFriendsInformation:: Started ,fbinfo: True"),
              1u);
    EXPECT_EQ(DecorationLines(Messages(), "MapFacebookDecoration::GetFacebookFriendsInformation Logged in as:"), 0u)
        << "a second session of the process ends at once";
}

TEST_F(FriendDecorationTest, WithoutALoginTheServiceWaitsAndChecksEveryThirtySeconds)
{
    Ref<MapFacebookDecorationService> service = MapFacebookDecorationService::Instance();
    // The check starts in Awake, while the singleton's object still has its first name.
    const std::string waiting = "New Game Object::WaitForFacebookLoginCoro ! not FB logged in !";
    EXPECT_EQ(DecorationLines(Messages(), waiting), 1u) << "checked at once";
    StepPumping(m_Player, 280, 0.25, 0);  // 70 s in frames below the longest frame time
    EXPECT_EQ(DecorationLines(Messages(), waiting), 3u) << "at 0, 30 and 60 s";
    EXPECT_TRUE(PictureRequests().empty());
}
} // namespace
