#pragma once
// BrenvikSocialServices.GameCenter.GameCenterManager: the static front over
// the platform's game service; in this system always the phone's
// implementation, a new object per call (its state lives in the platform).
// Init decides availability (never on an Amazon build), names the
// leaderboard and signs the player in. Achievements are reported only
// online, available and signed in; scores go out without those checks.
#include "Game/Data/IGameCenter.h"

namespace BrenvikSocialServices::GameCenter
{
class GameCenterManager final : public System::Object
{
public:
    using Callback = IGameCenter::Callback;

    static inline bool isAvailable = false;
    static inline bool isGameCenterVisible = false;
    static inline bool isAchievmentsVisible = false;
    static Ref<System::String>& leaderBoardId();

    static Ref<IGameCenter> GetImplementation();
    static void Init();
    // Null callback: NullReferenceException when the answer comes.
    static void Authenticate(Ref<Callback> callback);
    static void ReportAchievement(int32_t level);
    static void ReportAchievement(Ref<System::String> achievementID, double progress, Ref<Callback> callback);
    static void SendGameScore(int32_t score, Ref<Callback> callback);

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GameCenterManager>& b);
    static void RegisterHelperClasses(ScriptRuntime::Image& image);

private:
    class SignIn;
    static void OnInitAuthenticated(bool authenticated);
};
} // namespace BrenvikSocialServices::GameCenter
