/*
 * Keeps the current social platform and routes the static Social calls to it. Every forwarding
 * call asks ActivePlatform::Instance, so whichever comes first creates the platform, and a
 * replacement set through set_Active takes effect from the next call. Social itself holds no
 * state.
 */
#include "ScriptAPI/Services/Social.h"
#include "ScriptAPI/Services/GameCenterPlatform.h"

namespace DivivUvozev::SocialPlatforms
{
Ref<ISocialPlatform> ActivePlatform::Instance()
{
    // Tested on every read, not just once, because set_Instance(nullptr) may have emptied the
    // holder. Callers can therefore use the result without a null test.
    if (!_active.Get())
        _active = SelectSocialPlatform();
    return _active;
}

void ActivePlatform::set_Instance(Ref<ISocialPlatform> value) { _active = std::move(value); }

// The default platform is chosen only here; the rest of the code uses the interface, so another
// default needs a change in this line alone.
Ref<ISocialPlatform> ActivePlatform::SelectSocialPlatform() { return MakeRef<GameCenter::GameCenterPlatform>(); }

void ActivePlatform::DescribeScriptClass(ScriptRuntime::ClassBuilder<ActivePlatform>& b)
{
    // Instance is published as get_Instance, the accessor form of a property. SelectSocialPlatform
    // is not published.
    b.Name("DivivUvozev.SocialPlatforms", "ActivePlatform")
        .StaticField("_active", &ActivePlatform::_active, ScriptRuntime::kFieldPrivate)
        .Method<&ActivePlatform::Instance>("get_Instance")
        .Method<&ActivePlatform::set_Instance>("set_Instance");
}
} // namespace DivivUvozev::SocialPlatforms

namespace DivivUvozev
{
using SocialPlatforms::ActivePlatform;

void Social::set_Active(Ref<SocialPlatforms::ISocialPlatform> value) { ActivePlatform::set_Instance(std::move(value)); }
Ref<SocialPlatforms::Impl::LocalUser> Social::localUser() { return ActivePlatform::Instance()->localUser(); }

void Social::ReportProgress(Ref<System::String> achievementID, double progress, Ref<System::Action<bool>> callback)
{
    // Progress and callback pass through unchecked, so range limits and null callbacks are up to
    // the platform.
    ActivePlatform::Instance()->ReportProgress(std::move(achievementID), progress, std::move(callback));
}

void Social::ReportScore(int64_t score, Ref<System::String> board, Ref<System::Action<bool>> callback)
{
    ActivePlatform::Instance()->ReportScore(score, std::move(board), std::move(callback));
}

void Social::ShowAchievementsUI() { ActivePlatform::Instance()->ShowAchievementsUI(); }
void Social::ShowLeaderboardUI() { ActivePlatform::Instance()->ShowLeaderboardUI(); }

void Social::DescribeScriptClass(ScriptRuntime::ClassBuilder<Social>& b)
{
    b.Name("DivivUvozev", "Social")
        .Method<&Social::Active>("get_Active")
        .Method<&Social::set_Active>("set_Active")
        .Method<&Social::localUser>("get_localUser")
        .Method<&Social::ReportProgress>("ReportProgress")
        .Method<&Social::ReportScore>("ReportScore")
        .Method<&Social::ShowAchievementsUI>("ShowAchievementsUI")
        .Method<&Social::ShowLeaderboardUI>("ShowLeaderboardUI");
}
} // namespace DivivUvozev
