/*
 * Passes notification settings from script to the native layer through internal-call slots. Init
 * has the native side set up its record, the setters each forward one value for it, and the
 * destructor asks for its release. Nothing set is kept in C++ members, so there are no getters
 * here. NotificationServices then schedules a prepared instance or cancels them all. The fire date
 * is the one value converted on the way; the others are passed as given.
 */
#include "ScriptAPI/Services/LocalNotification.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Services/ServicesInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(LocalNotification*)> s_InitWrapper{"DivivUvozev.LocalNotification::InitWrapper()"};
InternalCall<void(LocalNotification*)> s_Destroy{"DivivUvozev.LocalNotification::Destroy()"};
InternalCall<void(LocalNotification*, double)> s_SetFireDate{"DivivUvozev.LocalNotification::SetFireDate(System.Double)"};
// Property setters are bound under their script accessor names, with the set_ prefix, while
// SetFireDate is a plain method taking a double, because set_fireDate does its conversion in C++
// first.
InternalCall<void(LocalNotification*, CalendarUnit)> s_SetRepeatInterval{
    "DivivUvozev.LocalNotification::set_repeatInterval(DivivUvozev.CalendarUnit)"};
InternalCall<void(LocalNotification*, System::String*)> s_SetAlertBody{
    "DivivUvozev.LocalNotification::set_alertBody(System.String)"};
InternalCall<void(LocalNotification*, bool)> s_SetHasAction{"DivivUvozev.LocalNotification::set_hasAction(System.Boolean)"};
InternalCall<void(LocalNotification*, System::String*)> s_SetAlertLaunchImage{
    "DivivUvozev.LocalNotification::set_alertLaunchImage(System.String)"};
InternalCall<void(LocalNotification*, int32_t)> s_SetBadgeNumber{
    "DivivUvozev.LocalNotification::set_applicationIconBadgeNumber(System.Int32)"};
InternalCall<void(LocalNotification*, System::String*)> s_SetSoundName{
    "DivivUvozev.LocalNotification::set_soundName(System.String)"};
InternalCall<void(LocalNotification*, System::Collections::IDictionary*)> s_SetUserInfo{
    "DivivUvozev.LocalNotification::set_userInfo(System.Collections.IDictionary)"};
// This is a static method of NotificationServices, so the notification is an ordinary argument and
// does appear in the signature string. In the instance slots above, the same leading pointer is
// left out of it.
InternalCall<void(LocalNotification*)> s_Schedule{
    "DivivUvozev.NotificationServices::ScheduleLocalNotification(DivivUvozev.LocalNotification)"};
InternalCall<void()> s_CancelAll{"DivivUvozev.NotificationServices::CancelAllLocalNotifications()"};

// The self-test reaches these slots through LocalNotificationInternalCalls; one missing from the
// array would not be checked.
InternalCallSlot* const kLocalNotificationSlots[] = {&s_InitWrapper, &s_Destroy, &s_SetFireDate, &s_SetRepeatInterval,
                                                     &s_SetAlertBody, &s_SetHasAction, &s_SetAlertLaunchImage,
                                                     &s_SetBadgeNumber, &s_SetSoundName, &s_SetUserInfo, &s_Schedule,
                                                     &s_CancelAll};
} // namespace

InternalCallList LocalNotificationInternalCalls() { return kLocalNotificationSlots; }

// This is a writable copy of the constant, exposed as a script static field. set_fireDate reads
// the copy, so a changed value shifts later fire dates until ResetServicesStatics restores it.
int64_t LocalNotification::m_NSReferenceDateTicks = kNSReferenceDateTicks;

// Registered as the script constructor. Creating the C++ object alone leaves notificationWrapper
// null, so code that makes an instance natively has to call Init before using the setters.
void LocalNotification::Init() { s_InitWrapper(this); }

LocalNotification::~LocalNotification()
{
    // A finalizer raises into nothing.
    try
    {
        s_Destroy(this);
    }
    catch (const ScriptRuntime::ScriptException&)
    {
    }
}

void LocalNotification::set_fireDate(System::DateTime value)
{
    // A tick is 100 nanoseconds, so 10000000 ticks make one second. Midnight UTC on 2001-01-02 is
    // 864000000000 ticks past the reference and is sent as 86400.0; earlier moments come out
    // negative.
    const int64_t ticks = value.ToUniversalTime().Ticks();
    // The subtraction is done in 64-bit integers before the conversion to double. Absolute tick
    // counts near 6.3e17 are beyond 2^53, the limit up to which a double holds every integer, so
    // converting first would lose low digits.
    s_SetFireDate(this, static_cast<double>(ticks - m_NSReferenceDateTicks) / 10000000.0);
}

void LocalNotification::set_repeatInterval(CalendarUnit value) { s_SetRepeatInterval(this, value); }
void LocalNotification::set_alertBody(Ref<System::String> value) { s_SetAlertBody(this, value.Get()); }
void LocalNotification::set_hasAction(bool value) { s_SetHasAction(this, value); }
void LocalNotification::set_alertLaunchImage(Ref<System::String> value) { s_SetAlertLaunchImage(this, value.Get()); }
void LocalNotification::set_applicationIconBadgeNumber(int32_t value) { s_SetBadgeNumber(this, value); }
void LocalNotification::set_soundName(Ref<System::String> value) { s_SetSoundName(this, value.Get()); }
// The dictionary is handed over whole; no key or value is inspected on this side, so the type
// rules are applied by the native call.
void LocalNotification::set_userInfo(Ref<System::Collections::IDictionary> value) { s_SetUserInfo(this, value.Get()); }

void LocalNotification::DescribeScriptClass(ScriptRuntime::ClassBuilder<LocalNotification>& b)
{
    // Init is attached as the constructor and not as a named method, so scripts reach it by
    // creating an instance.
    b.Name("DivivUvozev", "LocalNotification")
        .Flags(ScriptRuntime::kClassSealed)
        .Constructor<&LocalNotification::Init>()
        .Field("notificationWrapper", &LocalNotification::notificationWrapper, ScriptRuntime::kFieldPrivate)
        .StaticField("m_NSReferenceDateTicks", &LocalNotification::m_NSReferenceDateTicks, ScriptRuntime::kFieldPrivate)
        .Method<&LocalNotification::set_fireDate>("set_fireDate")
        .Method<&LocalNotification::set_repeatInterval>("set_repeatInterval")
        .Method<&LocalNotification::set_alertBody>("set_alertBody")
        .Method<&LocalNotification::set_hasAction>("set_hasAction")
        .Method<&LocalNotification::set_alertLaunchImage>("set_alertLaunchImage")
        .Method<&LocalNotification::set_applicationIconBadgeNumber>("set_applicationIconBadgeNumber")
        .Method<&LocalNotification::set_soundName>("set_soundName")
        .Method<&LocalNotification::set_userInfo>("set_userInfo");
}

void NotificationServices::ScheduleLocalNotification(Ref<LocalNotification> notification)
{
    // No null test is made here: a null Ref becomes a null pointer, and the error is raised from
    // within the native call.
    s_Schedule(notification.Get());
}

void NotificationServices::CancelAllLocalNotifications() { s_CancelAll(); }

void NotificationServices::DescribeScriptClass(ScriptRuntime::ClassBuilder<NotificationServices>& b)
{
    b.Name("DivivUvozev", "NotificationServices")
        .Flags(ScriptRuntime::kClassSealed)
        .Method<&NotificationServices::ScheduleLocalNotification>("ScheduleLocalNotification")
        .Method<&NotificationServices::CancelAllLocalNotifications>("CancelAllLocalNotifications");
}
} // namespace DivivUvozev
