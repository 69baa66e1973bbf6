/*
 * Drives the Game Center script API against the in-process service and checks what listeners hear,
 * what the service recorded and which textures result. A request goes from the platform object to
 * the service; its answer either calls the script directly or enters the result queue, which
 * frames empty one result at a time. Tests therefore step frames by hand and compare the whole
 * list of heard answers, so an extra, lost or reordered answer fails. Parameterized tests repeat
 * the same flow with answers given in the call, on a later turn and from a worker. The platform's
 * statics and the service are shared state, which the table-driven tests reset between cases.
 */
#include "Platform/Application/GameCenterResultQueue.h"
#include "Platform/Application/GameCenterScreen.h"
#include "Platform/Application/GameCenterService.h"
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/Testing/SystemVersionScope.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Services/ServicesBindings.h"
#include "Runtime/ScriptBindings/Services/Tests/ServicesTestSupport.h"
#include "ScriptAPI/Services/Social.h"

#include <algorithm>
#include <cstring>

using namespace ServicesTests;
using GC::GameCenterPlatform;

namespace
{
class GameCenterTest : public ServicesTest
{
protected:
    Ref<GameCenterPlatform> platform = MakeRef<GameCenterPlatform>();

    // Leaves the local user signed in and the listener empty, so a test can compare the full heard
    // list from its first own request. Tests that need another answer mode set it after this call,
    // which keeps the sign-in itself out of that mode.
    void SignIn()
    {
        MakeGameCenterAvailable();
        platform->Authenticate(platform->localUser(), listener->Bool());
        DrainFrames();
        listener->heard.clear();
    }
};

// Makes a new object on each call, even for the same id. Tests use this to show that boards are
// told apart by object and not by id.
Ref<SP::Impl::Leaderboard> GcBoard(const char* id)
{
    Ref<SP::Impl::Leaderboard> board = MakeRef<SP::Impl::Leaderboard>();
    board->set_id(System::String::New(id));
    return board;
}

// Gives the data width, which tells a placeholder (76) from a decoded test picture (3 or 5). With
// no engine texture it gives -1, so a comparison fails instead of reading through null.
int TextureSide(const Ref<DivivUvozev::Texture>& texture)
{
    Texture2D* engine = ScriptingObjectTo<Texture2D>(texture.Get());
    return engine ? engine->GetDataWidth() : -1;
}

// PNG bytes of a blank picture `width` wide and 2 high.
std::string PngOfWidth(int width)
{
    // The texture exists just long enough to be encoded and is destroyed before the return, so the
    // caller holds nothing but the PNG bytes.
    Texture2D* texture = CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->InitTexture(width, 2, kTexFormatRGBA32, 0, 1);
    DynamicArray<uint8_t> bytes;
    EXPECT_TRUE(texture->EncodeToPNG(bytes));
    DestroySingleObject(texture);
    return std::string(bytes.begin(), bytes.end());
}
// A picture's PNG bytes and the pixels it holds.
struct PatternPicture
{
    std::string png;
    std::vector<uint32_t> pixels;
};

// A `width` x 2 picture whose bytes all differ, so a swapped channel or row shows.
PatternPicture Pattern(int width, uint8_t seed)
{
    Texture2D* texture = CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->InitTexture(width, 2, kTexFormatRGBA32, 0, 1);
    uint8_t* bytes = texture->GetRawImageData();
    // Two rows of four-byte pixels. Because 7 is odd, the wrapped bytes repeat only after 256
    // steps, so they stay distinct up to width 32; seed 10 gives 10, 17, 24 and so on.
    for (int i = 0; i < width * 2 * 4; ++i)
        bytes[i] = static_cast<uint8_t>(seed + 7 * i);
    DynamicArray<uint8_t> png;
    EXPECT_TRUE(texture->EncodeToPNG(png));
    PatternPicture picture{std::string(png.begin(), png.end()), std::vector<uint32_t>(size_t(width) * 2)};
    // The expected pixels are read back with GetPixels32, the same call Pixels uses on the
    // received texture, so both sides share one row order and channel packing.
    texture->GetPixels32(0, reinterpret_cast<ColorRGBA32*>(picture.pixels.data()));
    DestroySingleObject(texture);
    return picture;
}

std::vector<uint32_t> Pixels(const Ref<DivivUvozev::Texture>& texture)
{
    Texture2D* engine = ScriptingObjectTo<Texture2D>(texture.Get());
    // An empty result differs from any pattern's pixels, so a picture that was not made shows up
    // as a failed comparison.
    if (!engine)
        return {};
    std::vector<uint32_t> pixels(size_t(engine->GetDataWidth()) * size_t(engine->GetDataHeight()));
    engine->GetPixels32(0, reinterpret_cast<ColorRGBA32*>(pixels.data()));
    return pixels;
}

// A device that notes, for each texture upload, whether the main thread made it.
class UploadThreadDevice : public RecordingGfxDevice
{
public:
    std::vector<bool> uploadsOnMainThread;
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t flags, int skipMips, int usageMode, int colorSpace) override
    {
        // The thread is noted before the call is passed on, and the base device still records the
        // upload as usual.
        uploadsOnMainThread.push_back(Thread::CurrentThreadIsMainThread());
        RecordingGfxDevice::UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount, flags,
                                            skipMips, usageMode, colorSpace);
    }
};

// The pictures of every answer path with a device to upload to, however the service answers.
class GameCenterPictureTest : public GameCenterTest, public ::testing::WithParamInterface<GameCenterAnswerThread>
{
protected:
    // Frames until the listener has heard `count` answers (at most 8).
    void PlayUntilHeard(size_t count)
    {
        // Stops at the frame that brings the awaited answer. The limit of 8 turns an answer that
        // does not come into a failed comparison in the test instead of an endless loop.
        for (int frame = 0; frame < 8 && listener->heard.size() < count; ++frame)
            NextFrame();
    }
    size_t UploadsOffTheMainThread() const
    {
        // Zero is also the result when nothing was uploaded, so tests check that the list is not
        // empty as well.
        return std::count(device.uploadsOnMainThread.begin(), device.uploadsOnMainThread.end(), false);
    }

    // Must be declared before services, which is built from it. Members are destroyed in reverse
    // order, so the former device is put back while this one still exists.
    UploadThreadDevice device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope services{device};
};
} // namespace

TEST_P(GameCenterPictureTest, PicturesAreMadeOnTheMainThreadBeforeTheScriptReceivesThem)
{
    MakeGameCenterAvailable();
    GameCenterService& gc = GetGameCenterService();
    // Every picture has its own width and seed, so one handed to the wrong player or description
    // cannot match by chance.
    const PatternPicture mira = Pattern(3, 10), ann = Pattern(4, 20), bob = Pattern(5, 30), badge = Pattern(2, 40);
    gc.localPlayer.photo = mira.png;
    gc.players[0].photo = ann.png;
    gc.players[1].photo = bob.png;
    gc.descriptions[0].image = badge.png;
    // The pictures and the answer mode are in place before the first request, because signing in
    // already fetches the local player's photo.
    gc.answerOn = GetParam();

    // Each request waits for its answer before the next one starts. LoadFriends needs this, since
    // before sign-in it answers false, and it also makes the order of heard answers the same in
    // all three modes.
    platform->Authenticate(platform->localUser(), listener->Bool());
    PlayUntilHeard(1);
    platform->LoadFriends(platform->localUser(), listener->Bool());
    PlayUntilHeard(2);
    platform->LoadAchievementDescriptions(listener->Descriptions());
    PlayUntilHeard(3);

    EXPECT_EQ(listener->heard, (std::vector<std::string>{"true", "true", "descriptions[first]"}));
    // Proves that uploads happened at all; without it the off-thread count below would also be
    // zero when no picture was made.
    EXPECT_FALSE(device.uploadsOnMainThread.empty());
    EXPECT_EQ(UploadsOffTheMainThread(), 0u);
    EXPECT_EQ(Pixels(platform->localUser()->image()), mira.pixels);
    SP::UserProfiles friends = platform->localUser()->friends();
    // An assertion and not an expectation, because the lines below index the two friends.
    ASSERT_EQ(friends.Count(), 2);
    EXPECT_EQ(Pixels(static_cast<SP::Impl::UserProfile*>(friends[0].Get())->image()), ann.pixels);
    EXPECT_EQ(Pixels(static_cast<SP::Impl::UserProfile*>(friends[1].Get())->image()), bob.pixels);
    EXPECT_EQ(Pixels(GameCenterPlatform::s_adCache[0]->image()), badge.pixels);
}

// Before 5.0 the placeholders stand for the pictures; they are textures too.
TEST_P(GameCenterPictureTest, PlaceholdersAreMadeOnTheMainThread)
{
    // 4.1 is new enough for the service but below 5.0, where photos begin, so both pictures
    // checked below are 76-wide placeholders.
    SystemVersionScope version("4.1");
    MakeGameCenterAvailable();
    GetGameCenterService().answerOn = GetParam();
    platform->Authenticate(platform->localUser(), listener->Bool());
    PlayUntilHeard(1);
    platform->LoadFriends(platform->localUser(), listener->Bool());
    PlayUntilHeard(2);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"true", "true"}));
    EXPECT_FALSE(device.uploadsOnMainThread.empty());
    EXPECT_EQ(UploadsOffTheMainThread(), 0u);
    EXPECT_EQ(TextureSide(platform->localUser()->image()), 76);
    ASSERT_EQ(platform->localUser()->friends().Count(), 2);
    EXPECT_EQ(TextureSide(static_cast<SP::Impl::UserProfile*>(platform->localUser()->friends()[1].Get())->image()), 76);
}

// Runs each test of the suite once per mode: Caller answers inside the request, while LaterTurn
// and Worker hold the answer until a later frame.
INSTANTIATE_TEST_SUITE_P(AnswerThreads, GameCenterPictureTest,
                         ::testing::Values(GameCenterAnswerThread::Caller, GameCenterAnswerThread::LaterTurn,
                                           GameCenterAnswerThread::Worker));

TEST_F(GameCenterTest, EveryInternalCallResolves) { EXPECT_EQ(CheckServicesBindings(), std::vector<std::string>{}); }

TEST_F(GameCenterTest, UnavailableServiceAnswersAtOnceWithNothing)
{
    LogCapture log;
    Ref<SP::Impl::LocalUser> user = platform->localUser();
    EXPECT_EQ(Utf8(user->id()), "0");
    EXPECT_EQ(Utf8(user->userName()), "Uninitialized");
    platform->Authenticate(user, listener->Bool());
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"false"}));  // in the same call, no frame
    EXPECT_FALSE(user->authenticated());
    // A refused sign-in still changes the local user: the name goes from "Uninitialized" to empty,
    // while authenticated stays false.
    EXPECT_EQ(Utf8(user->userName()), "");
    platform->ReportScore(5, System::String::New("board"), listener->Bool());
    platform->LoadAchievements(listener->Achievements());
    platform->LoadScores(System::String::New("board"), listener->Scores());
    platform->LoadUsers(System::ArrayOf<Ref<System::String>>::New(0), listener->Users());
    EXPECT_FALSE(platform->GetLoading(GcBoard("board")));
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"false", "false", "achievements[]", "scores[]", "users[]"}));
    EXPECT_EQ(log.CountContaining("Must authenticate first"), 5u);
    // An empty queue and no recorded score show that the requests were refused before the service
    // was reached, and that their answers came straight from the calls.
    EXPECT_EQ(GameCenterQueuedResultCount(), 0);
    EXPECT_TRUE(GetGameCenterService().reportedScores.empty());
}

TEST_F(GameCenterTest, AuthenticationAnswersAFrameLaterAndFillsTheLocalUser)
{
    MakeGameCenterAvailable();
    Ref<SP::Impl::LocalUser> user = platform->localUser();
    platform->Authenticate(user, listener->Bool());
    // The service has answered by now, but the result sits in the queue until a frame's Game
    // Center step delivers it.
    EXPECT_TRUE(listener->heard.empty());
    NextFrame();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"true"}));
    EXPECT_TRUE(user->authenticated());
    EXPECT_EQ(Utf8(user->userName()), "Mira");
    EXPECT_EQ(Utf8(user->id()), "G:100");
    EXPECT_TRUE(user->underage());
    EXPECT_EQ(TextureSide(user->image()), 76);
    // Populated once: the id is no longer "0".
    GetGameCenterService().localPlayer.alias = "Renamed";
    EXPECT_EQ(Utf8(platform->localUser()->userName()), "Mira");
    // Already signed in: true in the same call, without asking the service.
    platform->Authenticate(user, listener->Bool());
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"true", "true"}));
    // Still one request after two Authenticate calls, and the second "true" came without a frame
    // between.
    EXPECT_EQ(GetGameCenterService().authenticationRequests, 1);
}

TEST_F(GameCenterTest, AnAuthenticationAnswerWithoutAStoredCallbackPopulatesNothing)
{
    MakeGameCenterAvailable();
    GameCenterPlatform::s_AuthenticateCallback = nullptr;
    // Puts the result into the queue by hand, so it is delivered by name like a real one although
    // no Authenticate call has stored a callback.
    PushGameCenterResult("AuthenticateCallbackWrapper", 1);
    NextFrame();
    // Without a stored callback nothing is populated.
    EXPECT_EQ(GameCenterPlatform::m_LocalUser.Get(), nullptr);
}

TEST_F(GameCenterTest, ProgressBelowWhatIsKnownSendsNothing)
{
    SignIn();
    platform->ReportProgress(System::String::New("ach.80"), 50, listener->Bool());
    DrainFrames();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"false"}));
    EXPECT_TRUE(GetGameCenterService().reportedProgress.empty());

    platform->ReportProgress(System::String::New("ach.80"), 90, listener->Bool());
    DrainFrames();
    // Sent from the cache at once, then checked again after the reload.
    ASSERT_EQ(GetGameCenterService().reportedProgress.size(), 1u);
    EXPECT_EQ(GetGameCenterService().reportedProgress[0].percentCompleted, 90);
    // The first "false" belongs to the 50, which is below the known 80. The 90 then gives "true"
    // for the report that was sent and "false" for the second look, which finds nothing left to
    // raise.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"false", "true", "false"}));
}

TEST_F(GameCenterTest, TwoScoreReportsBeforeTheAnswerBothReachTheSecondCallback)
{
    SignIn();
    Ref<Listener> first = MakeRef<Listener>();
    // 3000000000 is above the 32-bit signed maximum of 2147483647, so the value survives only if
    // it is carried as 64 bits on the whole way to the service.
    platform->ReportScore(3000000000, System::String::New("board"), first->Bool());
    platform->ReportScore(7, System::String::New("board"), listener->Bool());
    EXPECT_EQ(DrainFrames(), 2);
    // One callback is stored per kind of request. The second ReportScore replaces the first one's,
    // so both answers go to listener, one in each of the two frames.
    EXPECT_TRUE(first->heard.empty());
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"true", "true"}));
    EXPECT_EQ(GetGameCenterService().reportedScores[0].value, 3000000000);
}

TEST_F(GameCenterTest, LeaderboardScoresReachTheBoardAndLoadsWithUsersAskForTheFirstTenRanks)
{
    SignIn();
    // The player id is the local user's, so this entry must also come back as localUserScore. Its
    // 86400 seconds are one day, which gives the date 1970-01-02 checked below.
    GetGameCenterService().scores.push_back({"board", 3000000000, 86400, "3G", "G:100", 13});
    Ref<SP::Impl::Leaderboard> board = GcBoard("board");
    // Asks for five ranks from 11, but the board ends at 13, so three scores arrive. Rank 11 holds
    // 989, in line with 999 at rank 1 and 997 at rank 3 in other tests.
    board->set_range(SP::Range::New(11, 5));
    platform->LoadScores(board, listener->Bool());
    // Scores, title, range and the local score all arrive with a single queued answer, so one
    // frame is enough.
    EXPECT_EQ(DrainFrames(), 1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"true"}));
    ASSERT_EQ(board->scores().Count(), 3);
    EXPECT_EQ(board->scores()[0]->value(), 989);
    auto* local = static_cast<SP::Impl::Score*>(board->localUserScore().Get());
    EXPECT_EQ(local->value(), 3000000000);  // the low word's top bit survives
    EXPECT_EQ(local->rank(), 13);
    EXPECT_EQ(local->date().Ticks(), System::DateTime::New(1970, 1, 2).Ticks());
    EXPECT_EQ(board->maxRange(), 13u);
    EXPECT_EQ(Utf8(board->title()), "Best");
    EXPECT_FALSE(platform->GetLoading(board));

    auto ids = System::ArrayOf<Ref<System::String>>::New(2);
    ids[0] = System::String::New("P2");
    ids[1] = System::String::New("G:100");
    Ref<SP::Impl::Leaderboard> filtered = GcBoard("board");
    filtered->set_range(SP::Range::New(5, 1));  // ignored with a player filter
    filtered->SetUserFilter(ids);
    platform->LoadScores(filtered, listener->Bool());
    // The latest request shows what was really asked: ranks 1 to 10 in place of the range (5, 1),
    // and the player ids in the order they were given.
    const GameCenterLeaderboardRequest& asked = GetGameCenterService().leaderboardLoads.back();
    EXPECT_EQ(asked.from, 1);
    EXPECT_EQ(asked.count, 10);
    EXPECT_EQ(asked.playerScope, 0);
    EXPECT_EQ(asked.playerIDs, (std::vector<std::string>{"P2", "G:100"}));
    EXPECT_EQ(filtered->scores().Count(), 2);
    // Both loads have finished, yet each board still has its own entry in the list.
    EXPECT_EQ(GameCenterPlatform::m_GcBoards->Count(), 2);
}

TEST_F(GameCenterTest, AGcLeaderboardKnowsOnlyItsOwnBoardAndDisposesTwiceHarmlessly)
{
    SignIn();
    Ref<SP::Impl::Leaderboard> board = GcBoard("board");
    Ref<GC::GcLeaderboard> gc = MakeRef<GC::GcLeaderboard>(board);
    EXPECT_TRUE(gc->Contains(board));
    // Another board object with the same id is not contained, because the match is by object.
    EXPECT_FALSE(gc->Contains(GcBoard("board")));
    EXPECT_FALSE(gc->Loading());  // never loaded
    gc->Internal_LoadScores(System::String::New("board"), 1, 10, 0, 2);
    // The native leaderboard is there after the first load. Dispose clears this pointer, which
    // leaves the second Dispose nothing to release and makes Loading answer false.
    EXPECT_NE(gc->m_InternalLeaderboard, nullptr);
    gc->Dispose();
    gc->Dispose();
    EXPECT_EQ(gc->m_InternalLeaderboard, nullptr);
    EXPECT_FALSE(gc->Loading());
    // Without a board the setters do nothing; with one a null score array raises.
    Ref<GC::GcLeaderboard> lone = MakeRef<GC::GcLeaderboard>(nullptr);
    lone->SetScores(nullptr);
    lone->SetTitle(System::String::New("x"));
    // After Dispose the object still has its script board, so SetScores does not stop early as it
    // does for lone, and the null array raises.
    EXPECT_THROW(gc->SetScores(nullptr), ScriptRuntime::ScriptException);
}

TEST_F(GameCenterTest, FriendsReachTheLocalUserAndOutOfRangeNumbersAreLogged)
{
    SignIn();
    platform->LoadFriends(platform->localUser(), listener->Bool());
    EXPECT_EQ(DrainFrames(), 1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"true"}));
    SP::UserProfiles friends = platform->localUser()->friends();
    ASSERT_EQ(friends.Count(), 2);
    EXPECT_EQ(Utf8(friends[1]->userName()), "Bob");
    EXPECT_TRUE(friends[1]->isFriend());
    EXPECT_EQ(friends[1]->state(), SP::UserState::Offline);

    // Capture starts after the friends have loaded, so the counts cover just the four direct calls
    // below.
    LogCapture log;
    GC::GcUserProfileData data{System::String::New("Cy"), System::String::New("G:4"), 0, nullptr};
    // With two friends the valid numbers are 0 and 1, so 2 is the first one past the end. The
    // calls below try 5 and -1 as well.
    GameCenterPlatform::SetFriends(data, 2);
    GameCenterPlatform::SetFriendImage(nullptr, 5);
    GameCenterPlatform::SetFriendImage(nullptr, 0);  // a null picture becomes a blank one
    GameCenterPlatform::SetAchievementDescriptionImage(nullptr, -1);
    EXPECT_EQ(log.CountContaining("Index number out of bounds when setting user data"), 1u);
    EXPECT_EQ(log.CountContaining("User number out of bounds when setting image"), 1u);
    EXPECT_EQ(log.CountContaining("Invalid texture when setting user image"), 2u);
    EXPECT_EQ(log.CountContaining("Achievement description number out of bounds when setting image"), 1u);
    auto* first = static_cast<SP::Impl::UserProfile*>(GameCenterPlatform::s_friends[0].Get());
    EXPECT_EQ(TextureSide(first->image()), 76);
}

TEST_F(GameCenterTest, FriendsReachTheLocalUserWithoutAPendingCallbackAndUnloadedBoardsAreNotLoading)
{
    SignIn();
    GameCenterPlatform::s_FriendsCallback = nullptr;
    // Does by hand what a friends answer does: size the array, fill slot 0, then trigger. The size
    // must come first because SetFriends refuses a number outside the array, and the trigger must
    // hand the friends to the local user even with no callback stored.
    GameCenterPlatform::ClearFriends(1);
    GameCenterPlatform::SetFriends({System::String::New("Dee"), System::String::New("G:9"), 1, nullptr}, 0);
    GameCenterPlatform::TriggerFriendsCallbackWrapper(1);
    ASSERT_EQ(platform->localUser()->friends().Count(), 1);
    EXPECT_EQ(Utf8(platform->localUser()->friends()[0]->id()), "G:9");
    // The user is signed in here, so false means that the board was not loaded and not that the
    // call was refused.
    EXPECT_FALSE(platform->GetLoading(GcBoard("never")));
}

TEST_F(GameCenterTest, FriendsBeforeSigningInAnswerFalseAtOnce)
{
    MakeGameCenterAvailable();
    // The service is available but nobody is signed in, so the answer comes inside the call and
    // the queue stays empty.
    platform->LoadFriends(platform->localUser(), listener->Bool());
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"false"}));
    EXPECT_EQ(GameCenterQueuedResultCount(), 0);
}

TEST_F(GameCenterTest, AchievementsDescriptionsUsersAndTopScoresArrive)
{
    SignIn();
    platform->LoadAchievements(listener->Achievements());
    platform->LoadAchievementDescriptions(listener->Descriptions());
    auto ids = System::ArrayOf<Ref<System::String>>::New(1);
    ids[0] = System::String::New("G:3");
    platform->LoadUsers(ids, listener->Users());
    platform->LoadScores(System::String::New("board"), listener->Scores());
    DrainFrames();
    // Scores were asked for last but are heard second. Achievements and scores answer directly
    // from the service's handler, while descriptions and users go through the queue and wait for
    // the frames played by DrainFrames.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"achievements[ach.80]", "scores[board=999]",
                                                         "descriptions[first]", "users[G:3]"}));
    auto* d = GameCenterPlatform::s_adCache[0].Get();
    EXPECT_EQ(d->points(), 10);
    EXPECT_EQ(Utf8(d->ToString()), "first - First - Done - Not yet - 10 - False");
}

TEST_F(GameCenterTest, ResetScreensAndBannerGoToTheService)
{
    SignIn();
    GameCenterPlatform::ResetAllAchievements(listener->Bool());
    GameCenterPlatform::ShowDefaultAchievementCompletionBanner(true);
    platform->ShowAchievementsUI();
    platform->ShowLeaderboardUI();
    GameCenterPlatform::ShowLeaderboardUI(System::String::New("board"), SP::TimeScope::Week);
    DrainFrames();
    GameCenterService& gc = GetGameCenterService();
    // Of the five calls, only the reset takes a callback, so a single answer is heard.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"true"}));
    EXPECT_EQ(gc.resets, 1);
    EXPECT_TRUE(gc.completionBanner);
    EXPECT_EQ(gc.achievementScreens, 1);
    // Without a board the service is given an empty id; the call that names a board passes its
    // time scope on, with Week arriving as 1.
    EXPECT_EQ(gc.leaderboardScreens,
              (std::vector<std::pair<std::string, int32_t>>{{"", 2}, {"board", 1}}));
}

// However the service answers, one answer is delivered per frame, in the order
// the answers completed, and a held answer sends nothing before its turn.
class GameCenterAnswerTest : public GameCenterTest, public ::testing::WithParamInterface<GameCenterAnswerThread>
{
};

TEST_P(GameCenterAnswerTest, SignInAndAScoreReportReachTheScriptInConsecutiveFrames)
{
    MakeGameCenterAvailable();
    GameCenterService& service = GetGameCenterService();
    service.answerOn = GetParam();
    Ref<Listener> signIn = MakeRef<Listener>();
    platform->Authenticate(platform->localUser(), signIn->Bool());
    // In the two held modes a request does not reach the service until a turn runs, so its
    // counters stay at zero right after the call.
    const bool held = GetParam() != GameCenterAnswerThread::Caller;
    EXPECT_EQ(service.authenticationRequests, held ? 0 : 1);
    int frame = 0;
    // The frame counter is shared by both uses, so the result counts frames since the start of the
    // test. A sign-in heard in the first frame gives 1, and the score report must then give 2. The
    // limit of 5 covers both waits together.
    auto framesUntilHeard = [&frame](const Listener& heard) {
        for (; heard.heard.empty() && frame < 5; ++frame)
            NextFrame();
        return frame;
    };
    const int signedIn = framesUntilHeard(*signIn);  // a held sign-in loads the photo on a turn of its own
    EXPECT_EQ(signIn->heard, (std::vector<std::string>{"true"}));
    platform->ReportScore(42, System::String::New("board"), listener->Bool());
    EXPECT_EQ(service.reportedScores.size(), held ? 0u : 1u);
    EXPECT_EQ(framesUntilHeard(*listener), signedIn + 1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"true"}));
    ASSERT_EQ(service.reportedScores.size(), 1u);
    EXPECT_EQ(service.reportedScores[0].value, 42);
    EXPECT_EQ(GameCenterQueuedResultCount(), 0);
}

TEST_P(GameCenterAnswerTest, DirectAnswersReachTheScriptFromTheHandler)
{
    SignIn();
    GetGameCenterService().answerOn = GetParam();
    platform->LoadAchievements(listener->Achievements());
    // A direct answer skips the queue. Caller mode is heard inside LoadAchievements; a held answer
    // runs in the next frame's RunPendingAnswers, so exactly one frame is needed.
    if (GetParam() != GameCenterAnswerThread::Caller)
    {
        EXPECT_TRUE(listener->heard.empty());
        NextFrame();
    }
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"achievements[ach.80]"}));
}

INSTANTIATE_TEST_SUITE_P(AnswerThreads, GameCenterAnswerTest,
                         ::testing::Values(GameCenterAnswerThread::Caller, GameCenterAnswerThread::LaterTurn,
                                           GameCenterAnswerThread::Worker));

TEST_F(GameCenterTest, TwoAnswersOfOneTurnReachTheScriptInTwoFramesInCompletionOrder)
{
    SignIn();
    GetGameCenterService().answerOn = GameCenterAnswerThread::LaterTurn;
    Ref<Listener> reset = MakeRef<Listener>();
    platform->ReportScore(1, System::String::New("board"), listener->Bool());
    platform->ResetAllAchievements(reset->Bool());
    // Both held answers run in this frame and queue two results, but a turn delivers one, so the
    // reset has to wait for the second frame.
    NextFrame();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"true"}));
    EXPECT_TRUE(reset->heard.empty());
    NextFrame();
    EXPECT_EQ(reset->heard, (std::vector<std::string>{"true"}));
}

TEST_F(GameCenterTest, ALeaderboardDisposedBeforeItsAnswerDropsTheAnswer)
{
    SignIn();
    GetGameCenterService().answerOn = GameCenterAnswerThread::LaterTurn;
    Ref<SP::Impl::Leaderboard> board = GcBoard("board");
    Ref<GC::GcLeaderboard> gc = MakeRef<GC::GcLeaderboard>(board);
    gc->Internal_LoadScores(System::String::New("board"), 1, 10, 0, 2);
    EXPECT_TRUE(gc->Loading());
    // The request is still pending here. When its answer runs in the next frame it must neither
    // queue a result nor write scores to the board.
    gc->Dispose();
    NextFrame();
    EXPECT_EQ(GameCenterQueuedResultCount(), 0);
    EXPECT_EQ(board->scores().Count(), 0);

    // A replaced request still answers; only the current one ends the loading.
    gc->Internal_LoadScores(System::String::New("board"), 1, 2, 0, 2);
    gc->Internal_LoadScores(System::String::New("board"), 3, 2, 0, 2);
    // The pending answers are run directly instead of through a frame, because a frame would also
    // deliver one of the two queued results before they can be counted.
    GetGameCenterService().RunPendingAnswers();
    EXPECT_EQ(GameCenterQueuedResultCount(), 2);
    EXPECT_FALSE(gc->Loading());
    ASSERT_EQ(board->scores().Count(), 2);
    EXPECT_EQ(board->scores()[0]->value(), 997);  // ranks 3 and 4, the later request's
}

// The system version decides whether the service is offered at all ("4.1")
// and whether pictures are loaded ("5.0"); below that, placeholders.
TEST_F(GameCenterTest, SystemVersionGatesSignInAndPhotos)
{
    struct Case
    {
        const char* version;
        bool supported;
        int photoSide;  // of the local player's and a friend's picture
    };
    // "10.2" shows that versions are compared part by part as numbers; as text it would sort below
    // "4.1". "4.10" is supported but still below "5.0", so it gets placeholders.
    const Case cases[] = {{"4.0", false, 76}, {"4.0.9", false, 76}, {"4.1", true, 76},
                          {"4.10", true, 76}, {"5.0", true, 5}, {"10.2", true, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        // Clears the service and the statics of the previous case. A user who was still signed in
        // would be answered true at once, without a request to count.
        StopPlatformServices();
        GameCenterPlatform::ResetStatics();
        SystemVersionScope version(c.version);
        MakeGameCenterAvailable();
        GameCenterService& gc = GetGameCenterService();
        gc.localPlayer.photo = PngOfWidth(5);
        // This is the second friend, Bob, whose picture is checked at the end of the loop. Width 5
        // cannot be confused with the placeholder's 76.
        gc.players[1].photo = PngOfWidth(5);
        Ref<Listener> heard = MakeRef<Listener>();
        platform->Authenticate(platform->localUser(), heard->Bool());
        DrainFrames();
        EXPECT_EQ(heard->heard, (std::vector<std::string>{c.supported ? "true" : "false"}));
        // An unsupported version must be refused before the service is asked, not merely answered
        // with false.
        EXPECT_EQ(gc.authenticationRequests, c.supported ? 1 : 0);
        if (!c.supported)
            continue;
        EXPECT_EQ(TextureSide(platform->localUser()->image()), c.photoSide);
        platform->LoadFriends(platform->localUser(), heard->Bool());
        DrainFrames();
        ASSERT_EQ(platform->localUser()->friends().Count(), 2);
        auto* bob = static_cast<SP::Impl::UserProfile*>(GameCenterPlatform::s_friends[1].Get());
        EXPECT_EQ(TextureSide(bob->image()), c.photoSide);
    }
}

TEST_F(GameCenterTest, APictureThatDoesNotDecodeGivesThePlaceholder)
{
    MakeGameCenterAvailable();
    // Begins like a PNG but holds no image, so decoding is attempted and fails. The sign-in must
    // still succeed, with the placeholder as the picture.
    GetGameCenterService().localPlayer.photo = "\x89PNG not really";
    platform->Authenticate(platform->localUser(), listener->Bool());
    DrainFrames();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"true"}));
    EXPECT_EQ(TextureSide(platform->localUser()->image()), 76);
}

TEST_F(GameCenterTest, DescriptionImagesArriveBeforeTheTriggerAndAFailedOneLeavesNone)
{
    SignIn();
    GameCenterService& gc = GetGameCenterService();
    gc.answerOn = GameCenterAnswerThread::LaterTurn;
    gc.descriptions.push_back({"second", "Second", "Done", "Not yet", false, 5, PngOfWidth(3)});
    platform->LoadAchievementDescriptions(listener->Descriptions());
    NextFrame();  // the descriptions; their images come a turn later
    // The script must not hear of the descriptions while their images are outstanding, so the
    // first frame brings no answer.
    EXPECT_TRUE(listener->heard.empty());
    NextFrame();
    NextFrame();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"descriptions[first,second]"}));
    // Unlike a user's picture, a description without a usable image keeps null and gets no
    // placeholder. The second entry's image still arrives, so one failure does not stop the
    // others.
    EXPECT_EQ(GameCenterPlatform::s_adCache[0]->image().Get(), nullptr);
    EXPECT_EQ(TextureSide(GameCenterPlatform::s_adCache[1]->image()), 3);

    // With no descriptions there are no images to wait for, so a single frame brings the answer.
    gc.descriptions.clear();
    platform->LoadAchievementDescriptions(listener->Descriptions());
    NextFrame();
    EXPECT_EQ(listener->heard.back(), "descriptions[]");
}

TEST_F(GameCenterTest, LoadsLogEachEntryAndFailuresTheServicesError)
{
    SignIn();
    GameCenterService& gc = GetGameCenterService();
    LogCapture log;
    platform->LoadAchievements(listener->Achievements());
    platform->LoadScores(System::String::New("board"), listener->Scores());
    // No frame is played before this check, since both loads answer and log inside the call. The
    // date is 1000000000 seconds after the start of 1970, written in UTC.
    EXPECT_EQ(log.CountContaining("Nr 0: ach.80 - 0 - 2001-09-09 01:46:40 +0000"), 1u);
    EXPECT_EQ(log.CountContaining("Nr 0: P1 -  - 1970-01-01 00:00:00 +0000"), 1u);

    gc.loadsFail = true;
    gc.errorDescription = "The network is down.";
    platform->LoadAchievements(listener->Achievements());
    platform->LoadAchievementDescriptions(listener->Descriptions());
    platform->LoadScores(System::String::New("board"), listener->Scores());
    Ref<GC::GcLeaderboard> board = MakeRef<GC::GcLeaderboard>(GcBoard("board"));
    board->Internal_LoadScores(System::String::New("board"), 1, 10, 0, 2);
    EXPECT_EQ(log.CountContaining("Failed to load achievements The network is down."), 1u);
    EXPECT_EQ(log.CountContaining("Failed to load achievement descriptions The network is down."), 1u);
    // Two, because the platform's LoadScores and the leaderboard object's Internal_LoadScores each
    // log the failure.
    EXPECT_EQ(log.CountContaining("Failed to load scores The network is down."), 2u);
}

namespace
{
// A root that writes down its appearance callbacks in order, so a test can see when a screen
// covers it and when it is uncovered.
class RootController : public HostViewController
{
public:
    std::vector<std::string> heard;
    uint32_t SupportedInterfaceOrientations() const override { return 2; }
    void ViewWillAppear(bool) override { heard.push_back("will-appear"); }
    void ViewDidAppear(bool) override { heard.push_back("did-appear"); }
    void ViewWillDisappear(bool) override { heard.push_back("will-disappear"); }
    void ViewDidDisappear(bool) override { heard.push_back("did-disappear"); }
};

// Gives null when nothing is presented and also when the presented controller is of another class,
// so callers assert on it before use.
GameCenterScreen* PresentedScreen() { return dynamic_cast<GameCenterScreen*>(GetHostWindow().PresentedViewController()); }
} // namespace

TEST_F(GameCenterTest, ScreensArePresentedOverTheRootAndGoWhenTheyFinish)
{
    SignIn();
    GetHostWindow().Reset();
    RootController root;
    GetHostWindow().SetRootViewController(&root);
    // Drops whatever was heard while the controller was installed, so the lists below hold nothing
    // but what the screens cause.
    root.heard.clear();

    platform->ShowAchievementsUI();
    ASSERT_NE(PresentedScreen(), nullptr);
    EXPECT_EQ(PresentedScreen()->GetKind(), GameCenterScreen::Kind::Achievements);
    EXPECT_EQ(root.heard, (std::vector<std::string>{"will-disappear", "did-disappear"}));
    platform->ShowLeaderboardUI();  // refused while one is shown
    EXPECT_EQ(PresentedScreen()->GetKind(), GameCenterScreen::Kind::Achievements);
    // The pointer is taken before closing, because afterwards the window presents nothing and
    // PresentedScreen would give null.
    GameCenterScreen* achievements = PresentedScreen();
    achievements->Close();
    EXPECT_EQ(GetHostWindow().PresentedViewController(), nullptr);
    EXPECT_EQ(root.heard, (std::vector<std::string>{"will-disappear", "did-disappear", "will-appear", "did-appear"}));

    GameCenterPlatform::ShowLeaderboardUI(System::String::New("board"), SP::TimeScope::Week);
    ASSERT_NE(PresentedScreen(), nullptr);
    EXPECT_EQ(PresentedScreen()->GetKind(), GameCenterScreen::Kind::Leaderboard);
    EXPECT_EQ(PresentedScreen()->category, "board");
    EXPECT_EQ(PresentedScreen()->timeScope, 1);
    PresentedScreen()->Close();
    EXPECT_EQ(GetHostWindow().PresentedViewController(), nullptr);
    // root is a local object, so the window is reset before root goes out of scope.
    GetHostWindow().Reset();
}

TEST_F(GameCenterTest, NoScreenWithoutTheService)
{
    GetHostWindow().Reset();
    // The service was not made available in this test, so both requests must end without putting
    // anything on the window.
    platform->ShowAchievementsUI();
    platform->ShowLeaderboardUI();
    EXPECT_EQ(GetHostWindow().PresentedViewController(), nullptr);
}

// Progress is sent only when it raises what the cache knows of an achievement
// that is not complete, or for one the cache does not know; the report from
// the cache is followed by a second look after the reload, which then sends
// nothing.
TEST_F(GameCenterTest, ProgressRules)
{
    struct Case
    {
        double cached;  // negative: not in the cache
        double progress;
        bool sent;
    };
    // A completed achievement sends nothing even for 150, though that is above 100. An unknown one
    // is sent even at 0, where there is nothing to raise. From 99.5 to 100 still counts as a rise.
    const Case cases[] = {{50, 50, false}, {80, 50, false}, {100, 100, false}, {100, 150, false},
                          {50, 60, true},  {99.5, 100, true}, {-1, 10, true},  {-1, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cached << " -> " << c.progress);
        // Drops the cache and the recorded reports of the previous case; a cached "a" would
        // otherwise decide the next result.
        StopPlatformServices();
        GameCenterPlatform::ResetStatics();
        SignIn();
        GameCenterService& gc = GetGameCenterService();
        gc.achievements.clear();
        if (c.cached >= 0)
            gc.achievements.push_back({"a", c.cached, c.cached >= 100, false, 0});
        // Without this load the first look would have no cache to answer from and the report would
        // be heard once, as with the 50 in ProgressBelowWhatIsKnownSendsNothing.
        platform->LoadAchievements(listener->Achievements());  // builds the cache
        DrainFrames();
        listener->heard.clear();
        platform->ReportProgress(System::String::New("a"), c.progress, listener->Bool());
        DrainFrames();
        // Two answers per report: one from the cache, one after the reload. Going from 50 to 60 is
        // sent and gives "true", then the reloaded 60 is not below 60 and gives "false". From 80
        // to 50 both looks give "false".
        EXPECT_EQ(listener->heard, (std::vector<std::string>{c.sent ? "true" : "false", "false"}));
        ASSERT_EQ(gc.reportedProgress.size(), c.sent ? 1u : 0u);
        if (c.sent)
        {
            EXPECT_EQ(gc.reportedProgress[0].percentCompleted, c.progress);
        }
    }
}
