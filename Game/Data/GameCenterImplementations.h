#pragma once
// The three game-service implementations: IOSGameCenter over the engine's
// social API, GoogleGameCenter (the same API, signed in after a fresh
// internet test, remembering a cancelled sign-in under "gPlayAuthCancelled")
// and GenericGameCenter for platforms without a service, which treats every
// request as a success.
#include "Game/Data/IGameCenter.h"

namespace BrenvikSocialServices::GameCenter
{
class IOSGameCenter : public IGameCenter
{
public:
    void Init() override;
    void ShowLeaderboard() override;
    void SetPlayerScore(Ref<System::String> leaderboardId, int64_t score, Ref<Callback> callback) override;
    bool IsAuthenticated() override;
    bool IsGameCenterSupported() override { return true; }
    void Authenticate(Ref<Callback> callback) override;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IOSGameCenter>& b);
};

class GoogleGameCenter : public IGameCenter
{
public:
    static constexpr const char* GooglePlayAuthWasCancelled = "gPlayAuthCancelled";

    // One sign-in: the caller's callback and the network test's answer.
    class Authenticator : public System::Object
    {
    public:
        Ref<Callback> callback;
        bool connected = false;
        void PerformAuthentication(bool isConnected);
        void OnSignedIn(bool signedIn);
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Authenticator>& b);
    };

    void Init() override {}
    void ShowLeaderboard() override;
    void SetPlayerScore(Ref<System::String> leaderboardId, int64_t score, Ref<Callback> callback) override;
    bool IsAuthenticated() override;
    bool IsGameCenterSupported() override { return true; }
    void Authenticate(Ref<Callback> callback) override;
    static void PreventGoogleAutoSignIn();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GoogleGameCenter>& b);
};

class GenericGameCenter : public IGameCenter
{
public:
    void Init() override {}
    void ShowLeaderboard() override;
    void SetPlayerScore(Ref<System::String> leaderboardId, int64_t score, Ref<Callback> callback) override;
    bool IsAuthenticated() override;
    bool IsGameCenterSupported() override { return false; }
    void Authenticate(Ref<Callback> callback) override;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GenericGameCenter>& b);
};
} // namespace BrenvikSocialServices::GameCenter
