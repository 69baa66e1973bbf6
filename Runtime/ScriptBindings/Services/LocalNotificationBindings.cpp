// Natives of DivivUvozev.LocalNotification and NotificationServices over the
// host's notification centre. The native record holds the notification being
// built, or nothing when the platform has no local notifications; every
// setter then does nothing.
#include <optional>
#include "Platform/Application/LocalNotificationCenter.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Services/ScriptObjectToPlatformValue.h"
#include "Runtime/ScriptBindings/Services/ServicesBindingsList.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "ScriptAPI/Services/LocalNotification.h"

namespace
{
using DivivUvozev::CalendarUnit;
using DivivUvozev::LocalNotification;

// Owned by the script object through its notificationWrapper pointer: InitWrapper allocates it and
// Destroy deletes it.
struct NativeLocalNotification
{
    // Filled or left empty once, in InitWrapper; the setters change the record's fields but never
    // whether there is a record.
    std::optional<LocalNotificationRecord> notification;
};

// Gives null both when there is no wrapper, as after Destroy, and when the wrapper holds no
// record, so callers need a single check. A null `self` raises a script exception instead. The
// pointer refers into the wrapper and must not be kept past Destroy.
LocalNotificationRecord* PlatformNotification(LocalNotification* self)
{
    auto* native = static_cast<NativeLocalNotification*>(RaiseIfNull(self)->notificationWrapper);
    return native && native->notification ? &*native->notification : nullptr;
}

// Keeps null apart from empty text: a null string gives no value, while "" gives a value holding
// an empty string. Setters that use this can therefore clear a field by passing null.
std::optional<std::string> OptionalText(System::String* text)
{
    if (!text)
        return std::nullopt;
    return ScriptingStringArgument{text}.ToUTF8();
}

void InitWrapper(LocalNotification* self)
{
    auto* native = new NativeLocalNotification;
    // The wrapper is attached even without platform support; only its record is missing then.
    if (LocalNotificationsSupported())
        native->notification.emplace();
    RaiseIfNull(self)->notificationWrapper = native;
}

void Destroy(LocalNotification* self)
{
    // Unlike the setters, this accepts a null object, and one whose wrapper is already gone.
    if (!self || !self->notificationWrapper)
        return;
    delete static_cast<NativeLocalNotification*>(self->notificationWrapper);
    // Clearing the pointer makes a second Destroy do nothing and turns later setter calls into
    // no-ops instead of uses of freed memory.
    self->notificationWrapper = nullptr;
}

void SetFireDate(LocalNotification* self, double seconds)
{
    if (LocalNotificationRecord* n = PlatformNotification(self))
        n->fireDate = seconds;
}

void SetRepeatInterval(LocalNotification* self, CalendarUnit unit)
{
    // Stored as the enum's plain number, with no check that it names a defined unit.
    if (LocalNotificationRecord* n = PlatformNotification(self))
        n->repeatInterval = static_cast<int32_t>(unit);
}

void SetAlertBody(LocalNotification* self, System::String* text)
{
    if (LocalNotificationRecord* n = PlatformNotification(self))
        n->alertBody = OptionalText(text);
}

void SetHasAction(LocalNotification* self, bool value)
{
    if (LocalNotificationRecord* n = PlatformNotification(self))
        n->hasAction = value;
}

void SetAlertLaunchImage(LocalNotification* self, System::String* text)
{
    if (LocalNotificationRecord* n = PlatformNotification(self))
        n->alertLaunchImage = OptionalText(text);
}

void SetBadgeNumber(LocalNotification* self, int32_t value)
{
    if (LocalNotificationRecord* n = PlatformNotification(self))
        n->applicationIconBadgeNumber = value;
}

void SetSoundName(LocalNotification* self, System::String* text)
{
    if (LocalNotificationRecord* n = PlatformNotification(self))
        n->soundName = OptionalText(text);
}

// Converted before it is stored: a bad dictionary leaves the previous user
// info in place. Null clears it.
void SetUserInfo(LocalNotification* self, System::Collections::IDictionary* dictionary)
{
    // Looked up before the dictionary is touched, so without a record nothing is converted and a
    // bad dictionary raises no error.
    LocalNotificationRecord* n = PlatformNotification(self);
    if (!n)
        return;
    if (!dictionary)
    {
        n->userInfo.reset();
        return;
    }
    // The conversion goes to a local first, since assigning is the only step that touches the
    // stored value.
    PlatformValue info = ScriptDictionaryToPlatformDictionary(*dictionary);
    n->userInfo = std::move(info);
}

// Passes on the record as the setters have left it so far. With no record nothing is scheduled and
// the script gets no error, but a null notification raises.
void Schedule(LocalNotification* notification)
{
    if (LocalNotificationRecord* n = PlatformNotification(RaiseIfNull(notification)))
        ScheduleLocalNotification(*n);
}

void CancelAll() { CancelAllLocalNotifications(); }
} // namespace

void RegisterLocalNotificationBindings()
{
    // Each entry ties a script member's full name to its native. Property setters carry the set_
    // prefix, so set_applicationIconBadgeNumber reaches SetBadgeNumber, while SetFireDate is
    // registered as an ordinary method. Renaming a script member means changing its string here
    // too.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.LocalNotification::InitWrapper", &InitWrapper},
        {"DivivUvozev.LocalNotification::Destroy", &Destroy},
        {"DivivUvozev.LocalNotification::SetFireDate", &SetFireDate},
        {"DivivUvozev.LocalNotification::set_repeatInterval", &SetRepeatInterval},
        {"DivivUvozev.LocalNotification::set_alertBody", &SetAlertBody},
        {"DivivUvozev.LocalNotification::set_hasAction", &SetHasAction},
        {"DivivUvozev.LocalNotification::set_alertLaunchImage", &SetAlertLaunchImage},
        {"DivivUvozev.LocalNotification::set_applicationIconBadgeNumber", &SetBadgeNumber},
        {"DivivUvozev.LocalNotification::set_soundName", &SetSoundName},
        {"DivivUvozev.LocalNotification::set_userInfo", &SetUserInfo},
        {"DivivUvozev.NotificationServices::ScheduleLocalNotification", &Schedule},
        {"DivivUvozev.NotificationServices::CancelAllLocalNotifications", &CancelAll},
    };
    RegisterInternalCalls(calls);
}
