#pragma once
// LocalNotificationService: schedules local notifications and cancels them
// all. The fire date is drawn around the requested date: a fraction from
// one fresh generator picks later (above 0.5) or earlier, a whole number of
// seconds from 0 to half the range (exclusive) from another sets how far.
// A range of -2 or less raises ArgumentOutOfRangeException; a null record
// raises NullReferenceException.
#include "Game/Data/BrenvikLocalNotification.h"

namespace BrenvikSocialServices
{
class LocalNotificationService : public System::Object
{
public:
    virtual void UnscheduleAll() = 0;
    virtual void ScheduleNotification(const Ref<BrenvikLocalNotification>& notif) = 0;

    System::DateTime GetFireDate(const Ref<BrenvikLocalNotification>& notif);
    System::DateTime GetFireDate(System::DateTime fireDate, int32_t fireRangeSeconds);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LocalNotificationService>& b);
};

// The phone's service over the engine's notification services.
class IOSLocalNotificationService final : public LocalNotificationService
{
public:
    // Cancels every notification of the application, then schedules one
    // that fires at once, shows nothing and clears the icon's number.
    void UnscheduleAll() override;
    void ScheduleNotification(const Ref<BrenvikLocalNotification>& notif) override;
    // The engine's calendar unit: Week 256, Day 16, Weekday 512, else Day.
    static int32_t GetRepeatInterval(BrenvikLocalNotification::RepeatUnit repeatInterval);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IOSLocalNotificationService>& b);
};

// A service that only logs what it would have done.
class GenericLocalNotificationService final : public LocalNotificationService
{
public:
    void UnscheduleAll() override;
    void ScheduleNotification(const Ref<BrenvikLocalNotification>& notif) override;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GenericLocalNotificationService>& b);
};

class BrenvikLocalNotificationService final : public System::Object
{
public:
    // A new phone service on every call.
    static Ref<LocalNotificationService> GetImplementation();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BrenvikLocalNotificationService>& b);
};
} // namespace BrenvikSocialServices
