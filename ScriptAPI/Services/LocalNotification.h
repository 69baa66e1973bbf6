#pragma once
// DivivUvozev.LocalNotification, a notification for the system to show at a
// given moment, and NotificationServices, which schedules and cancels them.
// The instance holds its native notification record from construction to
// finalization; on a platform without local notifications the record holds
// nothing and every setter does nothing.
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Hashtable.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev
{
// The platform's calendar units, passed through unchanged.
enum class CalendarUnit : int32_t
{
    Era = 2,
    Year = 4,
    Month = 8,
    Day = 16,
    Hour = 32,
    Minute = 64,
    Second = 128,
    Week = 256,
    Weekday = 512,
    WeekdayOrdinal = 1024,
    Quarter = 2048,
};

class LocalNotification final : public System::Object
{
public:
    // The script constructor: makes the native record.
    void Init();
    ~LocalNotification() override;

    // The moment, converted to UTC: seconds after the platform's reference date.
    void set_fireDate(System::DateTime value);
    void set_repeatInterval(CalendarUnit value);
    // Null clears the text.
    void set_alertBody(Ref<System::String> value);
    void set_hasAction(bool value);
    void set_alertLaunchImage(Ref<System::String> value);
    void set_applicationIconBadgeNumber(int32_t value);
    void set_soundName(Ref<System::String> value);
    // String keys only; values: dictionaries, arrays, strings, dates, numbers,
    // booleans. Anything else raises RorodOzorirozo "Invalid key/value type.".
    void set_userInfo(Ref<System::Collections::IDictionary> value);

    // 2001-01-01 00:00:00 UTC in ticks; a script field, so every run starts from the constant.
    static constexpr int64_t kNSReferenceDateTicks = 631139040000000000;
    static int64_t m_NSReferenceDateTicks;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LocalNotification>& b);

    void* notificationWrapper = nullptr;  // the native record
};

class NotificationServices final : public System::Object
{
public:
    // A null notification raises NullReferenceException "(null)".
    static void ScheduleLocalNotification(Ref<LocalNotification> notification);
    // Those of earlier runs too.
    static void CancelAllLocalNotifications();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NotificationServices>& b);
};
} // namespace DivivUvozev
