#pragma once
// DivivUvozev.SocialPlatforms.ActivePlatform, the holder of the platform
// social calls go to (the Game Center platform, made on first use), and
// DivivUvozev.Social, the static facade over it.
#include "ScriptAPI/Services/SocialRecords.h"

namespace DivivUvozev::SocialPlatforms
{
class ActivePlatform final : public System::Object
{
public:
    static Ref<ISocialPlatform> Instance();
    // Null makes the next read select a new platform.
    static void set_Instance(Ref<ISocialPlatform> value);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ActivePlatform>& b);
    static inline Ref<ISocialPlatform>& _active = *new Ref<ISocialPlatform>;  // never destroyed

private:
    static Ref<ISocialPlatform> SelectSocialPlatform();
};
} // namespace DivivUvozev::SocialPlatforms

namespace DivivUvozev
{
class Social final : public System::Object
{
public:
    static Ref<SocialPlatforms::ISocialPlatform> Active() { return SocialPlatforms::ActivePlatform::Instance(); }
    static void set_Active(Ref<SocialPlatforms::ISocialPlatform> value);
    static Ref<SocialPlatforms::Impl::LocalUser> localUser();
    static void ReportProgress(Ref<System::String> achievementID, double progress, Ref<System::Action<bool>> callback);
    static void ReportScore(int64_t score, Ref<System::String> board, Ref<System::Action<bool>> callback);
    static void ShowAchievementsUI();
    static void ShowLeaderboardUI();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Social>& b);
};
} // namespace DivivUvozev
