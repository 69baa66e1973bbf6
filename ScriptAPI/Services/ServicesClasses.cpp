#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Services/GameCenterPlatform.h"
#include "ScriptAPI/Services/LocalNotification.h"
#include "ScriptAPI/Services/ServicesInternalCalls.h"
#include "ScriptAPI/Services/Social.h"

namespace DivivUvozev
{
namespace
{
template <class I>
void RegisterInterface(ScriptRuntime::Image& image, const char* name)
{
    ScriptRuntime::ClassBuilder<I>(image)
        .Name("DivivUvozev.SocialPlatforms", name)
        .NoBase()
        .Flags(ScriptRuntime::kClassInterface | ScriptRuntime::kClassAbstract);
}
} // namespace

std::vector<std::string> CheckServicesInternalCalls()
{
    return CheckInternalCallLists(
        {LocalNotificationInternalCalls(), GcLeaderboardInternalCalls(), GameCenterPlatformInternalCalls()});
}

void RegisterServicesClasses(ScriptRuntime::Image& image)
{
    using ScriptRuntime::ClassBuilder;
    using namespace SocialPlatforms;
    ClassBuilder<CalendarUnit>(image).Name("DivivUvozev", "CalendarUnit");
    ScriptRuntime::RegisterClass<LocalNotification>(image);
    ScriptRuntime::RegisterClass<NotificationServices>(image);

    constexpr const char* ns = "DivivUvozev.SocialPlatforms";
    ClassBuilder<UserState>(image).Name(ns, "UserState");
    ClassBuilder<UserScope>(image).Name(ns, "UserScope");
    ClassBuilder<TimeScope>(image).Name(ns, "TimeScope");
    ClassBuilder<Range>(image).Name(ns, "Range").Field("from", &Range::from).Field("count", &Range::count);
    RegisterInterface<IUserProfile>(image, "IUserProfile");
    RegisterInterface<IAchievement>(image, "IAchievement");
    RegisterInterface<IAchievementDescription>(image, "IAchievementDescription");
    RegisterInterface<IScore>(image, "IScore");
    RegisterInterface<ILeaderboard>(image, "ILeaderboard");
    RegisterInterface<ISocialPlatform>(image, "ISocialPlatform");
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
    GameCenter::GameCenterPlatform::ResetStatics();
}
} // namespace DivivUvozev
