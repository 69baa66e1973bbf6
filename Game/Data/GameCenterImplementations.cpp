/*
 * Forwards leaderboard, score and sign-in requests to the engine's social API for two services,
 * and answers them on the spot for the third. The Google sign-in runs in steps: a network test,
 * the platform's sign-in, then the caller's callback. One Authenticator object carries the
 * callback and the test's answer through these steps. A sign-in refused while online leaves a mark
 * in the preferences, and a successful one removes it.
 */
#include "Game/Data/GameCenterImplementations.h"

#include "Game/Kit/ZQUNetworkCheck.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Services/GameCenterPlatform.h"
#include "ScriptAPI/Services/Social.h"

namespace BrenvikSocialServices::GameCenter
{
namespace
{
void GameServiceLog(const char* text) { DivivUvozev::Debug::Log(System::String::New(text)); }
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
} // namespace

void IOSGameCenter::Init()
{
    GameServiceLog("INIT iOS GAMECENTER WITH DEFAULT COMPLETION BANNER TRUE");
    DivivUvozev::SocialPlatforms::GameCenter::GameCenterPlatform::ShowDefaultAchievementCompletionBanner(true);
}
void IOSGameCenter::ShowLeaderboard() { DivivUvozev::Social::ShowLeaderboardUI(); }
void IOSGameCenter::SetPlayerScore(Ref<System::String> leaderboardId, int64_t score, Ref<Callback> callback)
{
    DivivUvozev::Social::ReportScore(score, leaderboardId, callback);
}
// Asked of the platform's local user on every call; the object keeps no sign-in state of its own,
// so a new instance gives the same answer as an old one.
bool IOSGameCenter::IsAuthenticated() { return DivivUvozev::Social::localUser()->authenticated(); }
void IOSGameCenter::Authenticate(Ref<Callback> callback) { DivivUvozev::Social::localUser()->Authenticate(callback); }

void GoogleGameCenter::ShowLeaderboard() { DivivUvozev::Social::ShowLeaderboardUI(); }
void GoogleGameCenter::SetPlayerScore(Ref<System::String> leaderboardId, int64_t score, Ref<Callback> callback)
{
    DivivUvozev::Social::ReportScore(score, leaderboardId, callback);
}
bool GoogleGameCenter::IsAuthenticated() { return DivivUvozev::Social::localUser()->authenticated(); }
// Each call makes its own Authenticator, so two sign-ins under way cannot overwrite each other's
// callback or network answer.
void GoogleGameCenter::Authenticate(Ref<Callback> callback)
{
    Ref<Authenticator> authenticator = MakeRef<Authenticator>();
    // Set before the check starts, so it is in place however soon the answer comes.
    authenticator->callback = callback;
    ZQUNetworkCheck::Instance()->CheckInternetConnection(
        System::Action<bool>::New<&Authenticator::PerformAuthentication>(authenticator));
}

// Signs in even when the network test failed. The test's answer is kept only so that OnSignedIn
// can tell a cancelled sign-in from a missing connection.
void GoogleGameCenter::Authenticator::PerformAuthentication(bool isConnected)
{
    connected = isConnected;
    DivivUvozev::Debug::Log(System::String::New(std::string("Google play games authentication - network available = ") +
                                                TrueFalse(isConnected)));
    DivivUvozev::Social::localUser()->Authenticate(
        System::Action<bool>::New<&Authenticator::OnSignedIn>(Ref<Authenticator>(this)));
}

// Three outcomes: success removes the mark, a refusal while connected sets it, and a refusal
// without a network leaves it as it was, since the player did not choose that.
void GoogleGameCenter::Authenticator::OnSignedIn(bool signedIn)
{
    if (signedIn)
    {
        DivivUvozev::PlayerPrefs::DeleteKey(System::String::New(GooglePlayAuthWasCancelled));
        GameServiceLog("Google play games authentication succeeded");
    }
    else if (connected)
    {
        GameServiceLog("Google play games authentication cancelled");
        PreventGoogleAutoSignIn();
    }
    else
        GameServiceLog("Google play games authentication failed");
    // A null callback is allowed here. The mark is already up to date when the caller hears the
    // answer.
    if (callback.Get())
        callback->Invoke(signedIn);
}

void GoogleGameCenter::PreventGoogleAutoSignIn()
{
    if (DivivUvozev::Debug::isDebugBuild())
        GameServiceLog("disabling auto sign in to google play games");
    // Only the key's presence or this 1 carries the mark; OnSignedIn deletes the key instead of
    // writing 0.
    DivivUvozev::PlayerPrefs::SetInt(System::String::New(GooglePlayAuthWasCancelled), 1);
    DivivUvozev::PlayerPrefs::Save();
}

void GenericGameCenter::ShowLeaderboard()
{
    GameServiceLog("Showing the leaderboard is currently not supported on this platform.");
}
// The score is dropped. The callback must not be null: it is invoked without a test, before this
// method returns.
void GenericGameCenter::SetPlayerScore(Ref<System::String>, int64_t, Ref<Callback> callback)
{
    GameServiceLog("Setting the player score is currently not supported on this platform. Treated as successfully.");
    callback->Invoke(true);
}
// True although IsGameCenterSupported answers false, so a test of the sign-in alone does not keep
// a caller away from this service.
bool GenericGameCenter::IsAuthenticated()
{
    GameServiceLog("Calling IsAuthenticated will always return true.");
    return true;
}
void GenericGameCenter::Authenticate(Ref<Callback> callback)
{
    GameServiceLog("Authenticating to Game Center is currently not supported on this platform. Treated as successfully.");
    callback->Invoke(true);
}

void IOSGameCenter::DescribeScriptClass(ScriptRuntime::ClassBuilder<IOSGameCenter>& b)
{
    b.Name("BrenvikSocialServices.GameCenter", "IOSGameCenter").Implements<IGameCenter>();
}
void GoogleGameCenter::DescribeScriptClass(ScriptRuntime::ClassBuilder<GoogleGameCenter>& b)
{
    b.Name("BrenvikSocialServices.GameCenter", "GoogleGameCenter").Implements<IGameCenter>();
}
// The two methods listed are the ones that Authenticate and PerformAuthentication bind into
// delegates.
void GoogleGameCenter::Authenticator::DescribeScriptClass(ScriptRuntime::ClassBuilder<Authenticator>& b)
{
    b.Name("BrenvikSocialServices.GameCenter", "GoogleGameCenter/Authenticator")
        .Field("callback", &Authenticator::callback)
        .Method<&Authenticator::PerformAuthentication>("PerformAuthentication")
        .Method<&Authenticator::OnSignedIn>("OnSignedIn");
}
void GenericGameCenter::DescribeScriptClass(ScriptRuntime::ClassBuilder<GenericGameCenter>& b)
{
    b.Name("BrenvikSocialServices.GameCenter", "GenericGameCenter").Implements<IGameCenter>();
}
} // namespace BrenvikSocialServices::GameCenter
