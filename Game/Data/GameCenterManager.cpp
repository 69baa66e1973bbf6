/*
 * Passes sign-in, score and achievement requests to a freshly made service object and keeps the
 * shared flags for availability and visible service screens. Init has to come first: it sets the
 * availability and the leaderboard id, then starts a sign-in whose answer is only logged.
 * Authenticate wraps the caller's callback in a SignIn, which lowers the visible flag before it
 * passes the answer on. Achievement reports test the flags and the sign-in first, while scores use
 * the stored id as it stands.
 */
#include "Game/Data/GameCenterManager.h"

#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/GameCenterImplementations.h"
#include "Game/Kit/ZQULocalConfig.h"
#include "Game/Screens/AchievementsManager.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Services/Social.h"

namespace BrenvikSocialServices::GameCenter
{
namespace
{
void ManagerLog(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }
void ManagerWarning(const std::string& text) { DivivUvozev::Debug::LogWarning(System::String::New(text)); }
} // namespace

// A sign-in through the front: clears the visible mark, then calls back.
class GameCenterManager::SignIn : public System::Object
{
public:
    Ref<Callback> callback;
    void OnAnswer(bool authenticated)
    {
        // Lowered before the callback runs: a callback that starts another sign-in raises the flag
        // again, and clearing it afterwards would undo that.
        isGameCenterVisible = false;
        callback->Invoke(authenticated);
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SignIn>& b)
    {
        b.Name("BrenvikSocialServices.GameCenter", "GameCenterManager/SignIn")
            .Field("callback", &SignIn::callback)
            .Method<&SignIn::OnAnswer>("OnAnswer");
    }
};

// Null until Init names the leaderboard. Returned by reference because Init and ResetStatics
// assign through it.
Ref<System::String>& GameCenterManager::leaderBoardId()
{
    static Ref<System::String>& id = *new Ref<System::String>;  // never destroyed, like any static field
    return id;
}

Ref<IGameCenter> GameCenterManager::GetImplementation() { return MakeRef<IOSGameCenter>(); }

void GameCenterManager::Init()
{
    if (!GetImplementation()->IsGameCenterSupported())
        isAvailable = false;
    // Leaves before the id is set and before the sign-in, so on such a build the id stays null
    // after a first start and the player is not asked to sign in.
    if (ZQULocalConfig::isAmazon)
    {
        ManagerWarning("is amazon!");
        isAvailable = false;
        return;
    }
    leaderBoardId() = System::String::New("leaderboard1");
    ManagerWarning("leaderBoardId" + leaderBoardId()->ToUTF8());
    if (leaderBoardId().Get())
    {
        GetImplementation()->Init();
        isAvailable = true;
    }
    else
        isAvailable = false;
    ManagerLog("INITING THE GAMECENTER WITH AUTHENTICATION YESSSSSSSSSSSSSS");
    // The answer does not change isAvailable. That flag says the service can be used, not that a
    // player is signed in, which is why the achievement reports test both.
    Authenticate(Callback::New<&GameCenterManager::OnInitAuthenticated>());
}

void GameCenterManager::OnInitAuthenticated(bool authenticated)
{
    ManagerLog(std::string("INIT GAMECENTER AUTHENTICATING WENT: ") + (authenticated ? "True" : "False"));
}

void GameCenterManager::Authenticate(Ref<Callback> callback)
{
    // Raised before the request, so that an answer arriving within the call still leaves the flag
    // false at the end.
    isGameCenterVisible = true;
    Ref<SignIn> signIn = MakeRef<SignIn>();
    signIn->callback = callback;
    GetImplementation()->Authenticate(Callback::New<&SignIn::OnAnswer>(signIn));
}

// Being offline ends the report silently, while the other two refusals leave a warning. A level
// without an achievement has a null id and reports nothing.
void GameCenterManager::ReportAchievement(int32_t level)
{
    if (!BrenvikSocial::HasInternetConnection())
        return;
    if (!isAvailable || !GetImplementation()->IsAuthenticated())
        return ManagerWarning("ReportAchievement: not available or not authenticated");
    Ref<System::String> id = AchievementsManager::GetAchievementByLevel(level);
    if (!id.Get())
        return ManagerWarning("ReportAchievement: achievementId is null for this level: " + std::to_string(level));
    ManagerWarning("report achievemnt: " + id->ToUTF8());
    // The progress is a fixed 100.0 for every level, where the other overload takes it from its
    // caller. With no callback, the outcome of the report is not heard.
    DivivUvozev::Social::ReportProgress(id, 100.0, nullptr);
}

// When a check fails the callback is not invoked at all, so a caller must not wait for an answer
// before going on.
void GameCenterManager::ReportAchievement(Ref<System::String> achievementID, double progress, Ref<Callback> callback)
{
    if (!BrenvikSocial::HasInternetConnection() || !isAvailable || !GetImplementation()->IsAuthenticated())
        return;
    ManagerLog("Authenticated Game Center so we just report progress!");
    DivivUvozev::Social::ReportProgress(achievementID, progress, callback);
}

void GameCenterManager::SendGameScore(int32_t score, Ref<Callback> callback)
{
    // The score is widened to the 64 bits the service takes, which loses no value, negative ones
    // included.
    GetImplementation()->SetPlayerScore(leaderBoardId(), int64_t(score), callback);
}

// Restores the state before Init, null id included, so Init must run again before a score is sent.
void GameCenterManager::ResetStatics()
{
    isAvailable = false;
    isGameCenterVisible = false;
    isAchievmentsVisible = false;
    leaderBoardId() = nullptr;
}

void GameCenterManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<GameCenterManager>& b)
{
    b.Name("BrenvikSocialServices.GameCenter", "GameCenterManager")
        .StaticField("isAvailable", &isAvailable)
        .StaticField("isGameCenterVisible", &isGameCenterVisible)
        .StaticField("isAchievmentsVisible", &isAchievmentsVisible)
        .Method<&GameCenterManager::OnInitAuthenticated>("OnInitAuthenticated");
}

// SignIn is private and defined beside the manager's methods, so its registration has to be done
// by a member of this class. IGameCenter is described in place as an interface, ahead of the
// classes that implement it.
void GameCenterManager::RegisterHelperClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::ClassBuilder<IGameCenter>(image).Name("BrenvikSocialServices.GameCenter", "IGameCenter").Interface();
    ScriptRuntime::RegisterClass<IOSGameCenter>(image);
    ScriptRuntime::RegisterClass<GoogleGameCenter>(image);
    ScriptRuntime::RegisterClass<GoogleGameCenter::Authenticator>(image);
    ScriptRuntime::RegisterClass<GenericGameCenter>(image);
    ScriptRuntime::RegisterClass<SignIn>(image);
}
} // namespace BrenvikSocialServices::GameCenter
