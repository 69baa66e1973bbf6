/*
 * Abstract contract through which callers reach a game service: score submission and sign-in each
 * take a Callback that carries a bool, while IsAuthenticated and IsGameCenterSupported return
 * their answer directly.
 */
#pragma once
// BrenvikSocialServices.GameCenter.IGameCenter: one platform's game service
// (sign-in, leaderboard, scores).
#include "Platform/ScriptRuntime/Action.h"

namespace BrenvikSocialServices::GameCenter
{
class IGameCenter : public System::Object
{
public:
    using Callback = System::Action<bool>;
    virtual void Init() = 0;
    virtual void ShowLeaderboard() = 0;
    virtual void SetPlayerScore(Ref<System::String> leaderboardId, int64_t score, Ref<Callback> callback) = 0;
    virtual bool IsAuthenticated() = 0;
    virtual bool IsGameCenterSupported() = 0;
    virtual void Authenticate(Ref<Callback> callback) = 0;
};
} // namespace BrenvikSocialServices::GameCenter
