// Natives of GameCenterPlatform over the host's Game Center service: the
// local player, friends and users, achievements and their descriptions,
// scores and the system screens. Data answers reach the script members at
// once; the final completion of each request goes through the result queue,
// which the player loop drains one entry per frame.
#include <map>
#include <memory>
#include <optional>
#include "Platform/Application/GameCenterResultQueue.h"
#include "Platform/Application/GameCenterScreen.h"
#include "Platform/Application/GameCenterService.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Runtime/Base/Log.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Services/GameCenterScriptCalls.h"
#include "Runtime/ScriptBindings/Services/ServicesBindingsList.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/Services/GameCenterPlatform.h"

namespace
{
namespace GC = DivivUvozev::SocialPlatforms::GameCenter;
using GameCenterScripts::Call;
using GameCenterScripts::WhenAnswered;

// What the shell keeps of the local player: its picture, the achievements
// it last loaded (absent until the first successful load), and the counts of
// finished photos (friends and users share one) and description images.
struct LocalPlayerState
{
    // Set when sign-in finishes, or by UserImage when there is no picture to give.
    Ref<DivivUvozev::Texture> image;
    // Absent and empty differ: absent means that nothing has been loaded yet, empty that the
    // player has no recorded achievements.
    std::optional<std::map<std::string, double>> achievementCache;
    // Counts the answers of the load in progress and returns to 0 when the last one is in.
    size_t finishedPhotos = 0;
    size_t finishedDescriptionImages = 0;
};

GameCenterService& Service() { return GetGameCenterService(); }

// The state hangs on the service's record, not on a static here, so it lasts as long as that
// record does. The record is an untyped pointer, and the cast is right only while nothing but a
// LocalPlayerState is stored in it. It is created on first use.
LocalPlayerState& LocalPlayer()
{
    std::shared_ptr<void>& record = Service().engineLocalPlayer;
    if (!record)
        record = std::make_shared<LocalPlayerState>();
    return *static_cast<LocalPlayerState*>(record.get());
}
// Needs both the service and a system of 4.1 or later; the sign-in and the local player's data
// depend on it.
bool Supported() { return Service().available && IsSystemVersionAtLeast("4.1"); }
// Player photos can be asked for from 5.0; before that the placeholder takes their place.
bool HasPhotos() { return IsSystemVersionAtLeast("5.0"); }
bool Authenticated() { return Supported() && Service().authenticated; }
// Points into the service's own string, so use it at once, before another request can change the
// text.
const char* ErrorText() { return Service().errorDescription.c_str(); }

// Answers 0 at once without support and 1 at once for a player already signed in. Otherwise the
// sign-in is started, and its result goes through the queue.
void Authenticate()
{
    GameCenterService& service = Service();
    if (!Supported())
        return Call("AuthenticateCallbackWrapper", 0);
    if (service.authenticated)
        return Call("AuthenticateCallbackWrapper", 1);
    WhenAnswered([] {
        if (!Service().Authenticate())
            return PushGameCenterResult("AuthenticateCallbackWrapper", 0);
        // The picture (the placeholder before 5.0) is stored before the answer is queued.
        auto signedIn = [](Ref<DivivUvozev::Texture> picture) {
            // Stored first, so a script that asks for the user image from its callback already
            // finds the picture.
            LocalPlayer().image = std::move(picture);
            PushGameCenterResult("AuthenticateCallbackWrapper", 1);
        };
        // Without photo support an empty picture is passed, and signedIn runs on the same path as
        // it would with a photo.
        if (!HasPhotos())
            return GameCenterScripts::WithPicture({}, signedIn);
        // A second wait, for the photo. signedIn is copied into it because the outer callback may
        // have ended by then.
        WhenAnswered([signedIn] { GameCenterScripts::WithPicture(Service().localPlayer.photo, signedIn); });
    });
}

bool IsAuthenticated() { return Authenticated(); }
// Not signed in gives an empty string, never null; the player ID below does the same.
Ref<System::String> UserName() { return ScriptingStringNew(Authenticated() ? Service().localPlayer.alias.c_str() : ""); }
Ref<System::String> UserID() { return ScriptingStringNew(Authenticated() ? Service().localPlayer.playerID.c_str() : ""); }
bool Underage() { return Authenticated() && Service().localPlayer.underage; }

Ref<DivivUvozev::Texture> UserImage()
{
    // The stored picture is used only while signed in. In the other cases a placeholder is stored
    // in its place and returned, so a caller never gets null from an empty state.
    LocalPlayerState& player = LocalPlayer();
    if (Authenticated() && player.image.Get())
        return player.image;
    player.image = GameCenterScripts::Placeholder();
    return player.image;
}

// Ends a load of friends or users. The two script members differ: the friends' one takes a success
// number, the users' one takes nothing.
void TriggerPlayersCallback(bool friends)
{
    if (friends)
        PushGameCenterResult("TriggerFriendsCallbackWrapper", 1);
    else
        PushGameCenterResultNoArgument("TriggerUsersCallbackWrapper");
}

// Friends (isFriend) or other users: clear to the count, one record each,
// then one photo each; the trigger follows the last photo (the count of
// finished photos is shared by friends and users). Without photos each
// record carries the placeholder and the trigger follows the records.
void SetPlayers(const std::vector<GameCenterPlayerRecord>& players, bool friends, bool photos)
{
    // The count goes first, because the records that follow are placed by index, 0 to count - 1.
    Call(friends ? "ClearFriends" : "ClearUsers", static_cast<int32_t>(players.size()));
    for (size_t i = 0; i < players.size(); ++i)
    {
        GC::GcUserProfileData data = GameCenterScripts::UserData(players[i], friends);
        if (!photos)
            data.image = GameCenterScripts::Placeholder();
        // Passes the address of a local, which is valid for the length of this call.
        Call(friends ? "SetFriends" : "SetUser", &data, static_cast<int32_t>(i));
        if (!photos)
            continue;
        // Everything is captured by value: the callback may run after the loop and the players
        // reference are gone.
        WhenAnswered([photo = players[i].photo, number = static_cast<int32_t>(i), count = players.size(), friends] {
            GameCenterScripts::WithPicture(photo, [number, count, friends](Ref<DivivUvozev::Texture> picture) {
                // The photo is handed over before it is counted, so the trigger cannot overtake
                // the last picture.
                Call(friends ? "SetFriendImage" : "SetUserImage", picture.Get(), number);
                LocalPlayerState& state = LocalPlayer();
                // Counts answers and does not look at the index, so the photos may arrive in any
                // order. With three players the first two answers return here and the third goes
                // on to the trigger.
                if (++state.finishedPhotos != count)
                    return;
                // Back to 0 before the trigger, so the next load starts its count afresh.
                state.finishedPhotos = 0;
                TriggerPlayersCallback(friends);
            });
        });
    }
    // With photos the trigger has been left to the last photo's callback, and sending it here
    // would end the load too early.
    if (!photos)
        TriggerPlayersCallback(friends);
}

// Chooses how a finished list reaches the script: the bare trigger, records with photos, or
// records with placeholders.
void DeliverPlayers(const std::vector<GameCenterPlayerRecord>& players, bool friends)
{
    // Without players no photo would ever be counted, so the trigger has to be sent from here.
    if (players.empty())
        return TriggerPlayersCallback(friends);
    if (HasPhotos())
        return SetPlayers(players, friends, true);
    // The placeholders are textures, made on the main thread.
    GameCenterScripts::OnMainThread([players, friends] { SetPlayers(players, friends, false); });
}

void LoadFriends()
{
    // Not signed in is answered at once with 0 and does not go through the queue.
    if (!Authenticated())
        return Call("TriggerFriendsCallbackWrapper", 0);
    WhenAnswered([] {
        std::vector<GameCenterPlayerRecord> friends;
        Service().LoadFriends(friends);  // an error counts as no friends
        DeliverPlayers(friends, true);
    });
}

void LoadUsers(System::Array* ids)
{
    std::vector<std::string> wanted;
    // A null array counts as no IDs. The strings are converted now, so the callback below holds
    // plain copies and no script objects.
    if (ids)
        for (const Ref<System::String>& id : System::ArrayOf<Ref<System::String>>(Ref<System::Array>(ids)))
            wanted.push_back(ScriptingStringToUTF8(id.Get()));
    // Nothing was asked for: the service is not called, but the script still gets its trigger.
    if (wanted.empty())
        return DeliverPlayers({}, false);
    WhenAnswered([wanted] {
        std::vector<GameCenterPlayerRecord> users;
        Service().LoadPlayers(wanted, users);
        DeliverPlayers(users, false);
    });
}

// One description's image answer; the trigger follows the last. Main thread:
// the image becomes a texture.
void FinishDescriptionImage(const std::string& image, int32_t number, size_t count)
{
    LocalPlayerState& state = LocalPlayer();
    // Counted before the image is looked at, so that a failed one counts too. Otherwise a single
    // failure would keep the trigger from ever being sent.
    ++state.finishedDescriptionImages;
    // A failed image request leaves the description without one.
    if (!image.empty())
        Call("SetAchievementDescriptionImage", GameCenterScripts::Picture(image).Get(), number);
    // With four descriptions, answers one to three return here and the fourth sends the trigger.
    if (state.finishedDescriptionImages != count)
        return;
    state.finishedDescriptionImages = 0;
    PushGameCenterResultNoArgument("TriggerAchievementDescriptionCallback");
}

// Sends the count, then the records, then asks for each image. The texts are with the script
// before the trigger, which waits for the images.
void DeliverAchievementDescriptions()
{
    std::vector<GameCenterDescriptionRecord> descriptions;
    if (!Service().LoadDescriptions(descriptions))
    {
        LogPrintf("Failed to load achievement descriptions %s\n", ErrorText());
        // On an error both calls go through the queue, so the clearing to 0 is drained before the
        // trigger.
        PushGameCenterResult("ClearAchievementDescriptions", 0);
        PushGameCenterResultNoArgument("TriggerAchievementDescriptionCallback");
        return;
    }
    Call("ClearAchievementDescriptions", static_cast<int32_t>(descriptions.size()));
    for (size_t i = 0; i < descriptions.size(); ++i)
    {
        GC::GcAchievementDescriptionData data = GameCenterScripts::DescriptionData(descriptions[i]);
        Call("SetAchievementDescription", &data, static_cast<int32_t>(i));
        // The image and the count are copied, since the descriptions list ends with this function.
        WhenAnswered([image = descriptions[i].image, number = static_cast<int32_t>(i), count = descriptions.size()] {
            GameCenterScripts::OnMainThread([image, number, count] { FinishDescriptionImage(image, number, count); });
        });
    }
    // With no descriptions there is no image answer to send the trigger.
    if (descriptions.empty())
        PushGameCenterResultNoArgument("TriggerAchievementDescriptionCallback");
}

void LoadAchievementDescriptions() { WhenAnswered(&DeliverAchievementDescriptions); }

// Replaces the cache with what the service holds; false on an error.
bool ReloadAchievements(std::vector<GameCenterAchievementRecord>& loaded)
{
    // On an error the cache is left as it was, or absent if there was none.
    if (!Service().LoadAchievements(loaded))
        return false;
    // emplace drops the old map and starts an empty one, so achievements the service no longer
    // reports do not linger. Should an identifier come twice, the later value stays.
    auto& cache = LocalPlayer().achievementCache.emplace();
    for (const GameCenterAchievementRecord& a : loaded)
        cache[a.identifier] = a.percentCompleted;
    return true;
}

// Loads the achievements, refreshes the cache used by progress reports, and hands the script one
// array.
void DeliverAchievements()
{
    std::vector<GameCenterAchievementRecord> loaded;
    if (!ReloadAchievements(loaded))
    {
        LogPrintf("Failed to load achievements %s\n", ErrorText());
        // The script is answered even on an error, with an array of length 0.
        Call("AchievementCallbackWrapper", System::ArrayOf<GC::GcAchievementData>::New(0).Get());
        return;
    }
    auto array = System::ArrayOf<GC::GcAchievementData>::New(loaded.size());
    for (size_t i = 0; i < loaded.size(); ++i)
    {
        const GameCenterAchievementRecord& a = loaded[i];
        LogPrintf("Nr %d: %s - %d - %s\n", static_cast<int>(i), a.identifier.c_str(), a.completed ? 1 : 0,
                  GameCenterScripts::DateText(a.lastReportedDate).c_str());
        array[i] = GameCenterScripts::AchievementData(a);
    }
    // Called directly, not through the queue: the array is data, and this one call is the whole
    // answer.
    Call("AchievementCallbackWrapper", array.Get());
}

void LoadAchievements() { WhenAnswered(&DeliverAchievements); }

// Sends progress only when it raises what is known and the achievement is
// not complete; otherwise answers false without a report.
void ReportWithCache(double progress, const std::string& identifier)
{
    // The cache must exist here. ReportProgress calls this only after testing for it or building
    // it.
    std::map<std::string, double>& cache = *LocalPlayer().achievementCache;
    auto known = cache.find(identifier);
    // With 50 known, a report of 40 or 50 is answered 0 and 60 is sent. With 100 or more known
    // nothing is sent. An identifier that is not known yet is sent whatever its value.
    if (known != cache.end() && (known->second >= 100.0 || known->second >= progress))
        return PushGameCenterResult("ProgressCallbackWrapper", 0);
    // Raised before the report goes out, so a second report of the same value is answered 0
    // without waiting for the first.
    cache[identifier] = progress;
    WhenAnswered([identifier, progress] {
        PushGameCenterResult("ProgressCallbackWrapper", Service().ReportAchievement(identifier, progress) ? 1 : 0);
    });
}

void ReportProgress(System::String* id, double progress)
{
    // Converted once, up front; the callback below then carries a plain string and not the
    // script's object.
    const std::string identifier = ScriptingStringToUTF8(id);
    LocalPlayerState& player = LocalPlayer();
    if (player.achievementCache)
        ReportWithCache(progress, identifier);
    // Then against a fresh load; the cache is built from it only when none exists.
    WhenAnswered([identifier, progress] {
        std::vector<GameCenterAchievementRecord> loaded;
        if (!Service().LoadAchievements(loaded))
            return;
        LocalPlayerState& state = LocalPlayer();
        if (!state.achievementCache)
        {
            auto& cache = state.achievementCache.emplace();
            for (const GameCenterAchievementRecord& a : loaded)
                cache[a.identifier] = a.percentCompleted;
        }
        ReportWithCache(progress, identifier);
    });
}

// The category is converted in the capture, that is during this call, so the callback does not
// depend on the script string.
void ReportScore(int64_t score, System::String* category)
{
    WhenAnswered([score, category = ScriptingStringToUTF8(category)] {
        PushGameCenterResult("ScoreCallbackWrapper", Service().ReportScore(score, category) ? 1 : 0);
    });
}

// The top score of a category: all time, rank 1 only.
void GameCenterLoadScores(System::String* category)
{
    // The whole request is built during the script call and copied into the callback.
    WhenAnswered([request = GameCenterLeaderboardRequest{ScriptingStringToUTF8(category), 1, 1, 0, 2, {}}] {
        GameCenterLeaderboardAnswer answer = Service().LoadLeaderboard(request);
        if (!answer.ok)
            LogPrintf("Failed to load scores %s\n", ErrorText());
        // Also reached after a failed load, so the script's loader callback is called in both
        // cases.
        Call("ScoreLoaderCallbackWrapper", GameCenterScripts::ScoreArray(answer.scores).Get());
    });
}

// The service's screens, each shown over the root controller until its
// finish call dismisses it; none without the service.
struct ScreensState
{
    // One slot per kind. A full slot owns the screen being shown; an empty one means that none of
    // that kind is open.
    std::unique_ptr<GameCenterScreen> achievements;
    std::unique_ptr<GameCenterScreen> leaderboard;
};

ScreensState& Screens()
{
    // Made on the heap and not deleted, so no screen is destroyed by static cleanup at exit.
    static ScreensState* state = new ScreensState;  // lives to the end of the process
    return *state;
}

void AchievementsScreenFinished(GameCenterScreen& finished)
{
    // Kept until it has been dismissed.
    std::unique_ptr<GameCenterScreen> released = std::move(Screens().achievements);
    // The slot is already empty at this point, while the screen itself lives in the local until
    // the function returns.
    finished.Dismiss();
}

void LeaderboardScreenFinished(GameCenterScreen& finished)
{
    // finished refers to the object owned by the slot, so it must not be let go before Dismiss has
    // returned. Only then is it moved out and destroyed at the end of the function.
    finished.Dismiss();
    std::unique_ptr<GameCenterScreen> released = std::move(Screens().leaderboard);
}

// Needs the service but no signed-in player; without the service the call does nothing.
void ShowAchievementsUI()
{
    if (!Service().available)
        return;
    ++Service().achievementScreens;
    std::unique_ptr<GameCenterScreen>& screen = Screens().achievements;
    // Assigning destroys a screen still held in the slot, so at most one of this kind is kept.
    screen = std::make_unique<GameCenterScreen>(GameCenterScreen::Kind::Achievements);
    // Set before the screen is presented, so its finish call always has a handler.
    screen->didFinish = &AchievementsScreenFinished;
    GetHostWindow().PresentViewController(*screen);
}

// Shared by the general and the specific leaderboard calls; an empty category stands for the
// general one.
void ShowLeaderboardScreen(const std::string& category, int32_t timeScope)
{
    if (!Service().available)
        return;
    Service().leaderboardScreens.emplace_back(category, timeScope);
    std::unique_ptr<GameCenterScreen>& screen = Screens().leaderboard;
    screen = std::make_unique<GameCenterScreen>(GameCenterScreen::Kind::Leaderboard);
    screen->didFinish = &LeaderboardScreenFinished;
    // Without a category the screen keeps its own defaults, and the time scope is not passed to it
    // either, though the service has recorded both values above.
    if (!category.empty())
    {
        screen->category = category;
        screen->timeScope = timeScope;
    }
    GetHostWindow().PresentViewController(*screen);
}

void ShowLeaderboardUI() { ShowLeaderboardScreen("", 2); }
void ShowSpecificLeaderboardUI(System::String* category, int32_t timeScope)
{
    // A script that passes an empty category gets the general leaderboard, and its time scope has
    // no effect on the screen.
    ShowLeaderboardScreen(ScriptingStringToUTF8(category), timeScope);
}

void ResetAllAchievements()
{
    // The answer, 1 or 0, is queued like the other final results. The achievement cache is not
    // changed here.
    WhenAnswered([] { PushGameCenterResult("TriggerResetAchievementCallback", Service().ResetAchievements() ? 1 : 0); });
}

// Stored on the service and applied there; nothing is answered to the script.
void ShowDefaultAchievementBanner(bool value) { Service().completionBanner = value; }
} // namespace

void RegisterGameCenterBindings()
{
    // Binds the script's internal names to the natives above. A renamed script method needs its
    // string changed here as well, since the compiler does not check the two against each other.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticate", &Authenticate},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticated", &IsAuthenticated},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserName", &UserName},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserID", &UserID},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Underage", &Underage},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserImage", &UserImage},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadFriends", &LoadFriends},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadUsers", &LoadUsers},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievementDescriptions",
         &LoadAchievementDescriptions},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievements", &LoadAchievements},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportProgress", &ReportProgress},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportScore", &ReportScore},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadScores", &GameCenterLoadScores},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowAchievementsUI", &ShowAchievementsUI},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowLeaderboardUI", &ShowLeaderboardUI},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowSpecificLeaderboardUI",
         &ShowSpecificLeaderboardUI},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ResetAllAchievements", &ResetAllAchievements},
        {"DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowDefaultAchievementBanner",
         &ShowDefaultAchievementBanner},
    };
    RegisterInternalCalls(calls);
}
