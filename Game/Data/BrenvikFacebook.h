#pragma once
// BrenvikFacebook: the game's one front to the social network. It starts the
// SDK (at once when online, else at the first change to online), logs the
// player in with the configured permissions, proves the login to the game
// server, merges the server's copy of the progress into the local one (a
// first link of this player's account pays 500 coins), registers and
// synchronises, then fetches the friends who play. It also posts feed
// stories and scores. All state is class-wide and touched on the main
// thread; every asynchronous answer is a task that completes once. A login
// task ends on every path: with the player's UserWrapper, or failed with the
// SDK's error, the server's error text or a failed call's error text.
#include "Game/Data/FB.h"
#include "Game/Data/FacebookPermissions.h"
#include "Game/Data/User.h"
#include "Platform/ScriptRuntime/Task.h"

namespace BrenvikSocialServices
{
class BrenvikFacebook final : public System::Object
{
public:
    using BoolTask = System::Threading::Tasks::Task<bool>;
    using ObjectTask = System::Threading::Tasks::Task<Ref<System::Object>>;
    using UserList = System::Collections::Generic::List<Ref<User>>;
    using FocusCallback = System::Action<bool>;

    // The game server's answer to the friends call.
    class FBFriendsReponse : public System::Object
    {
    public:
        Ref<System::String> Error;
        System::ArrayOf<Ref<User>> Friends;
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FBFriendsReponse>& b);
    };

    static constexpr int32_t kFirstLinkCoins = 500;

    // Null onGameFocusChanged: ArgumentNullException.
    static Ref<BoolTask> Init(Ref<FocusCallback> onGameFocusChanged);
    // Permissions unset: NullReferenceException at once.
    static Ref<ObjectTask> Login();
    static void Logoff();
    static Ref<BoolTask> PostToFeed(Ref<PostDescriptor> desc);
    // A negative score: ArgumentOutOfRangeException, nothing called. An
    // answer that is not "true" or "false" fails the task (FormatException).
    static Ref<BoolTask> PostUserScore(int32_t score);
    static void GetPermissions();
    static void CheckPostPermissions() {}
    // Sends nothing; the task never completes.
    static Ref<System::Threading::Tasks::Task<Ref<FBRequest>>> SendRequest(Ref<System::String> message,
                                                                            Ref<System::String> title,
                                                                            System::ArrayOf<Ref<System::String>> to,
                                                                            Ref<System::String> data);

    static Ref<FacebookPermissions> Permissions();
    static void set_Permissions(Ref<FacebookPermissions> value);
    static inline bool DialogOpen = false;
    static bool IsOnline();
    static void set_IsOnline(bool value);
    static Ref<UserList> Friends();
    static void set_Friends(Ref<UserList> value);
    static Ref<UserList> PlayingFriends() { return Friends(); }
    static Ref<UserList> NonPlayingFriends() { return MakeRef<UserList>(); }

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BrenvikFacebook>& b);
    static void RegisterHelperClasses(ScriptRuntime::Image& image);

private:
    class Start;
    class LoginRequest;
    class ServerAuthentication;
    class GraphAnswer;
    friend class LoginRequest;

    static Ref<ObjectTask> AuthenticateWithServer();
    static void InternetChangeHandler(bool hasInternet);
    static void OnRegisteredAfterOnline();
    static void OnLateInit();
};
} // namespace BrenvikSocialServices
