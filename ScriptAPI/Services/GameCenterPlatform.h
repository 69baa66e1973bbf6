#pragma once
// DivivUvozev.SocialPlatforms.GameCenter.GameCenterPlatform: the social
// platform over Game Center. Each request stores its callback in one static
// slot per kind and calls the platform; the platform layer answers later by
// calling the static members below by name. A second request of a kind
// before the answer replaces the stored callback; callbacks are kept after
// use. Requests made before authentication answer at once with false or an
// empty array and log "Must authenticate first".
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Services/GcLeaderboard.h"

namespace DivivUvozev::SocialPlatforms::GameCenter
{
class GameCenterPlatform final : public ISocialPlatform
{
public:
    using BoolCallback = Ref<System::Action<bool>>;

    Ref<Impl::LocalUser> localUser() override;
    void ReportProgress(Ref<System::String> id, double progress, BoolCallback callback) override;
    void ReportScore(int64_t score, Ref<System::String> board, BoolCallback callback) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    // The user is not used.
    void Authenticate(Ref<Impl::LocalUser> user, BoolCallback callback) override;
    void LoadFriends(Ref<Impl::LocalUser> user, BoolCallback callback) override;
    void LoadAchievementDescriptions(Ref<System::Action<AchievementDescriptions>> callback);
    void LoadAchievements(Ref<System::Action<Achievements>> callback);
    void LoadScores(Ref<System::String> category, Ref<System::Action<Scores>> callback);
    // A board of another class than Leaderboard raises InvalidCastException.
    void LoadScores(Ref<ILeaderboard> board, BoolCallback callback);
    bool GetLoading(Ref<ILeaderboard> board);
    void LoadUsers(System::ArrayOf<Ref<System::String>> userIds, Ref<System::Action<UserProfiles>> callback);
    Ref<ILeaderboard> CreateLeaderboard();
    Ref<IAchievement> CreateAchievement();

    static void ResetAllAchievements(BoolCallback callback);
    static void ShowDefaultAchievementCompletionBanner(bool value);
    static void ShowLeaderboardUI(Ref<System::String> leaderboardID, TimeScope timeScope);

    // Called by the platform layer with the answers.
    static void AuthenticateCallbackWrapper(int32_t result);
    static void ClearFriends(int32_t size);
    static void SetFriends(GcUserProfileData data, int32_t number);
    static void SetFriendImage(Ref<Texture> texture, int32_t number);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    static void ClearUsers(int32_t size);
    static void SetUser(GcUserProfileData data, int32_t number);
    static void SetUserImage(Ref<Texture> texture, int32_t number);
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t size);
    static void SetAchievementDescription(GcAchievementDescriptionData data, int32_t number);
    static void SetAchievementDescriptionImage(Ref<Texture> texture, int32_t number);
    static void TriggerAchievementDescriptionCallback();
    static void AchievementCallbackWrapper(System::ArrayOf<GcAchievementData> result);
    static void ProgressCallbackWrapper(bool success);
    static void ScoreCallbackWrapper(bool success);
    static void ScoreLoaderCallbackWrapper(System::ArrayOf<GcScoreData> result);
    static void LeaderboardCallbackWrapper(bool success);
    static void TriggerResetAchievementCallback(bool result);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GameCenterPlatform>& b);

    // The class's static state, in its order; kept to the end of the process
    // like any static field (never destroyed).
    static inline BoolCallback& s_AuthenticateCallback = *new BoolCallback;
    static inline BoolCallback& s_FriendsCallback = *new BoolCallback;
    static inline Ref<System::Action<AchievementDescriptions>>& s_AchievementDescriptionLoaderCallback = *new Ref<System::Action<AchievementDescriptions>>;
    static inline Ref<System::Action<Achievements>>& s_AchievementLoaderCallback = *new Ref<System::Action<Achievements>>;
    static inline BoolCallback& s_ProgressCallback = *new BoolCallback;
    static inline BoolCallback& s_ScoreCallback = *new BoolCallback;
    static inline Ref<System::Action<Scores>>& s_ScoreLoaderCallback = *new Ref<System::Action<Scores>>;
    static inline BoolCallback& s_LeaderboardCallback = *new BoolCallback;
    static inline Ref<System::Action<UserProfiles>>& s_UsersCallback = *new Ref<System::Action<UserProfiles>>;
    static inline System::ArrayOf<Ref<Impl::AchievementDescription>>& s_adCache = *new System::ArrayOf<Ref<Impl::AchievementDescription>>;
    static inline System::ArrayOf<Ref<Impl::UserProfile>>& s_friends = *new System::ArrayOf<Ref<Impl::UserProfile>>;
    static inline System::ArrayOf<Ref<Impl::UserProfile>>& s_users = *new System::ArrayOf<Ref<Impl::UserProfile>>;
    static inline BoolCallback& s_ResetAchievements = *new BoolCallback;
    static inline Ref<Impl::LocalUser>& m_LocalUser = *new Ref<Impl::LocalUser>;
    static inline Ref<System::Collections::Generic::List<Ref<GcLeaderboard>>>& m_GcBoards = *new Ref<System::Collections::Generic::List<Ref<GcLeaderboard>>>;

    // No callbacks, no local user; the arrays and the list dropped, made empty
    // again at their next use as the static constructor makes them. Run when
    // the class is registered, at each run's start and stop; tests run it
    // between cases.
    static void ResetStatics();

private:
    bool VerifyAuthentication();
    static void PopulateLocalUser();
    static void SafeClearArray(System::ArrayOf<Ref<Impl::UserProfile>>& array, int32_t size);
    static void SafeSetUserImage(System::ArrayOf<Ref<Impl::UserProfile>>& array, Ref<Texture> texture, int32_t number);
};
} // namespace DivivUvozev::SocialPlatforms::GameCenter
