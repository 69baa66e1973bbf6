/*
 * Turns a notification record into a scheduled phone notification, or into a log line in the
 * logging variant. Both variants check the record for null, draw a final fire date around the
 * requested one with GetFireDate, and then hand the result on. The services keep no state between
 * calls, so a second call for the same record draws a new date.
 */
#include "Game/Data/LocalNotificationService.h"

#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "Platform/ScriptRuntime/Hashtable.h"
#include "Platform/ScriptRuntime/SystemRandom.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Services/LocalNotification.h"

namespace BrenvikSocialServices
{
namespace
{
// Gives a plain reference into the record, valid as long as the caller's handle keeps it alive.
// Callers run it first, so a null record raises before anything is logged or scheduled.
const BrenvikLocalNotification& Required(const Ref<BrenvikLocalNotification>& notif)
{
    if (!notif.Get())
        ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
    return *notif;
}

std::string DateText(System::DateTime date) { return date.ToString()->ToUTF8(); }

void LogText(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }

// Copies the entries into the untyped table that the engine's notification takes; the keys and
// values themselves are not cloned. Null metadata stays null rather than becoming an empty table.
Ref<System::Collections::Hashtable> UserInfo(const Ref<BrenvikLocalNotification::MetadataTable>& metadata)
{
    if (!metadata.Get())
        return nullptr;
    auto table = MakeRef<System::Collections::Hashtable>();
    for (const auto& [key, value] : *metadata)
        table->Add(key, value);
    return table;
}
} // namespace

System::DateTime LocalNotificationService::GetFireDate(const Ref<BrenvikLocalNotification>& notif)
{
    // Unpacks the record and leaves the drawing to the overload below, so both entry points follow
    // the same rule.
    const BrenvikLocalNotification& n = Required(notif);
    return GetFireDate(n.FireDate(), n.FireRangeSeconds());
}

System::DateTime LocalNotificationService::GetFireDate(System::DateTime fireDate, int32_t fireRangeSeconds)
{
    const double fraction = System::Random().NextDouble();
    // The integer division drops the remainder: a range of 7 gives 3, so the offset is 0, 1 or 2
    // seconds. Ranges from -1 to 3 give an offset of 0 and leave the date as requested.
    const int32_t offset = System::Random().Next(fireRangeSeconds / 2);
    // With a range of 20 and a drawn offset of 6, a fraction of 0.8 moves the date 6 seconds later
    // and 0.5 moves it 6 seconds earlier.
    return fireDate.AddSeconds(fraction > 0.5 ? offset : -offset);
}

void LocalNotificationService::DescribeScriptClass(ScriptRuntime::ClassBuilder<LocalNotificationService>& b)
{
    // The class is registered as abstract because it leaves both scheduling calls to its
    // subclasses.
    b.Name("BrenvikSocialServices", "LocalNotificationService").Flags(ScriptRuntime::kClassAbstract);
}

void IOSLocalNotificationService::ScheduleNotification(const Ref<BrenvikLocalNotification>& notif)
{
    const BrenvikLocalNotification& n = Required(notif);
    // The date is drawn once and kept, since another call would give a different one; the log and
    // the notification must show the same date.
    const System::DateTime final = GetFireDate(n.FireDate(), n.FireRangeSeconds());
    LogText("Schedule Date: " + DateText(n.FireDate()) + " , Range: " + std::to_string(n.FireRangeSeconds()) +
            " Seconds , Final Fire Date: " + DateText(final));
    auto notification = MakeRef<DivivUvozev::LocalNotification>();
    notification->set_applicationIconBadgeNumber(n.BadgeNumber());
    notification->set_alertBody(n.Body());
    notification->set_alertLaunchImage(n.Image());
    notification->set_fireDate(final);
    // GetRepeatInterval answers a plain integer, so it is cast back to the engine's enum here.
    notification->set_repeatInterval(DivivUvozev::CalendarUnit(GetRepeatInterval(n.RepeatInterval())));
    notification->set_soundName(n.Sound());
    notification->set_userInfo(UserInfo(n.Metadata()));
    DivivUvozev::NotificationServices::ScheduleLocalNotification(notification);
}

void IOSLocalNotificationService::UnscheduleAll()
{
    // Cancelling has to come first: done after the scheduling below, it would also remove the
    // notification that clears the badge.
    DivivUvozev::NotificationServices::CancelAllLocalNotifications();
    auto clearBadge = MakeRef<DivivUvozev::LocalNotification>();
    clearBadge->set_applicationIconBadgeNumber(-1);
    // The current time makes it due at once instead of at some later date.
    clearBadge->set_fireDate(System::DateTime::Now());
    clearBadge->set_hasAction(false);
    DivivUvozev::NotificationServices::ScheduleLocalNotification(clearBadge);
}

int32_t IOSLocalNotificationService::GetRepeatInterval(BrenvikLocalNotification::RepeatUnit repeatInterval)
{
    using Unit = BrenvikLocalNotification::RepeatUnit;
    switch (repeatInterval)
    {
    case Unit::Week: return int32_t(DivivUvozev::CalendarUnit::Week);
    case Unit::Weekday: return int32_t(DivivUvozev::CalendarUnit::Weekday);
    // Day leaves the switch and meets the final return, which also catches a value outside the
    // enum, so the method has an answer for any input.
    case Unit::Day: break;
    }
    return int32_t(DivivUvozev::CalendarUnit::Day);
}

void IOSLocalNotificationService::DescribeScriptClass(ScriptRuntime::ClassBuilder<IOSLocalNotificationService>& b)
{
    b.Name("BrenvikSocialServices", "IOSLocalNotificationService").Base<LocalNotificationService>();
}

void GenericLocalNotificationService::ScheduleNotification(const Ref<BrenvikLocalNotification>& notif)
{
    const BrenvikLocalNotification& n = Required(notif);
    const System::DateTime final = GetFireDate(n.FireDate(), n.FireRangeSeconds());
    const std::string now = DateText(System::DateTime::Now());
    // Seconds from now to the drawn date, with fractions; negative when that date has already
    // passed. For a date 60 seconds ahead and a range of 20 it lies between about 51 and 69.
    const double delay = (final - System::DateTime::Now()).TotalSeconds();
    // A missing body is logged as empty text, because it cannot be converted when null. The delay
    // is boxed so that the runtime's own number formatting writes it.
    LogText(now + " - If it was supported a notification with the following details would have been scheduled: Message - " +
            (n.Body().Get() ? n.Body()->ToUTF8() : std::string()) + " , Requested Date & Time: " + DateText(n.FireDate()) +
            " , Requested Time Range: " + std::to_string(n.FireRangeSeconds()) + " , Date & Time: " + DateText(final) +
            ", delay: " + ScriptRuntime::ObjectToText(ScriptRuntime::Box(delay).Get(), ""));
}

void GenericLocalNotificationService::UnscheduleAll() { LogText("Bam! Unscheduled All Notification!"); }

void GenericLocalNotificationService::DescribeScriptClass(ScriptRuntime::ClassBuilder<GenericLocalNotificationService>& b)
{
    b.Name("BrenvikSocialServices", "GenericLocalNotificationService").Base<LocalNotificationService>();
}

Ref<LocalNotificationService> BrenvikLocalNotificationService::GetImplementation()
{
    // Callers receive the abstract type, so this line alone decides which variant they work with.
    return MakeRef<IOSLocalNotificationService>();
}

void BrenvikLocalNotificationService::DescribeScriptClass(ScriptRuntime::ClassBuilder<BrenvikLocalNotificationService>& b)
{
    b.Name("BrenvikSocialServices", "BrenvikLocalNotificationService");
}
} // namespace BrenvikSocialServices
