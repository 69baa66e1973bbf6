/*
 * Registers the social and notification types with the script image, gathers the module's
 * internal-call lists for checking, and resets its static state. RegisterServicesClasses also
 * performs the first reset and hooks the same function up for later ones. A new class with static
 * script state therefore needs a registration and a line in ResetServicesStatics.
 */
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Services/GameCenterPlatform.h"
#include "ScriptAPI/Services/LocalNotification.h"
#include "ScriptAPI/Services/ServicesInternalCalls.h"
#include "ScriptAPI/Services/Social.h"

namespace DivivUvozev
{
std::vector<std::string> CheckServicesInternalCalls()
{
    // A list not named here is left out of the check, so a further class with its own slots has to
    // be added.
    return CheckInternalCallLists(
        {LocalNotificationInternalCalls(), GcLeaderboardInternalCalls(), GameCenterPlatformInternalCalls()});
}

void RegisterServicesClasses(ScriptRuntime::Image& image)
{
    using ScriptRuntime::ClassBuilder;
    using namespace SocialPlatforms;
    // Enums, Range and the interfaces are described in place, while classes such as
    // LocalNotification supply their own DescribeScriptClass.
    ClassBuilder<CalendarUnit>(image).Name("DivivUvozev", "CalendarUnit");
    ScriptRuntime::RegisterClass<LocalNotification>(image);
    ScriptRuntime::RegisterClass<NotificationServices>(image);

    constexpr const char* ns = "DivivUvozev.SocialPlatforms";
    ClassBuilder<UserState>(image).Name(ns, "UserState");
    ClassBuilder<UserScope>(image).Name(ns, "UserScope");
    ClassBuilder<TimeScope>(image).Name(ns, "TimeScope");
    ClassBuilder<Range>(image).Name(ns, "Range").Field("from", &Range::from).Field("count", &Range::count);
    // The interfaces get a name and the interface mark only; no methods are listed for them.
    ClassBuilder<IUserProfile>(image).Name("DivivUvozev.SocialPlatforms", "IUserProfile").Interface();
    ClassBuilder<IAchievement>(image).Name("DivivUvozev.SocialPlatforms", "IAchievement").Interface();
    ClassBuilder<IAchievementDescription>(image).Name("DivivUvozev.SocialPlatforms", "IAchievementDescription").Interface();
    ClassBuilder<IScore>(image).Name("DivivUvozev.SocialPlatforms", "IScore").Interface();
    ClassBuilder<ILeaderboard>(image).Name("DivivUvozev.SocialPlatforms", "ILeaderboard").Interface();
    ClassBuilder<ISocialPlatform>(image).Name("DivivUvozev.SocialPlatforms", "ISocialPlatform").Interface();
    ScriptRuntime::RegisterClass<Impl::UserProfile>(image);
    ScriptRuntime::RegisterClass<Impl::LocalUser>(image);
    ScriptRuntime::RegisterClass<Impl::Achievement>(image);
    ScriptRuntime::RegisterClass<Impl::AchievementDescription>(image);
    ScriptRuntime::RegisterClass<Impl::Score>(image);
    ScriptRuntime::RegisterClass<Impl::Leaderboard>(image);
    ScriptRuntime::RegisterClass<ActivePlatform>(image);
    ScriptRuntime::RegisterClass<Social>(image);

    GameCenter::RegisterGameCenterRecords(image);
    ScriptRuntime::RegisterClass<GameCenter::GcLeaderboard>(image);
    ScriptRuntime::RegisterClass<GameCenter::GameCenterPlatform>(image);
    // The direct call puts the statics into their first state at registration; the hook on the
    // next line covers later image resets.
    ResetServicesStatics();
    AddEngineImageReset(&ResetServicesStatics);
}

void ResetServicesStatics()
{
    LocalNotification::m_NSReferenceDateTicks = LocalNotification::kNSReferenceDateTicks;
    // Dropping the instance creates nothing here: the next ActivePlatform::Instance call makes the
    // new platform.
    SocialPlatforms::ActivePlatform::set_Instance(nullptr);
    SocialPlatforms::GameCenter::GameCenterPlatform::ResetStatics();
}
} // namespace DivivUvozev
