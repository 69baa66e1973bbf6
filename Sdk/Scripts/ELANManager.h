#pragma once
// Brenvik.Plugins.ZOLT.ELANManager: the local-notification entry point. On
// this platform nothing is scheduled: a send answers -1, the rest return.
#include "Platform/ScriptRuntime/String.h"

namespace Brenvik::Plugins::ZOLT
{
class ELANManager : public System::Object
{
public:
    int64_t SendNotification(Ref<System::String>, Ref<System::String>, int64_t) { return -1; }
    void ScheduleRepeatingNotification(Ref<System::String>, Ref<System::String>, int64_t, int64_t) {}
    void CancelRepeatingNotification() {}
    void CancelAllNotifications() {}
    void CancelLocalNotification(int32_t) {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ELANManager>& b);
};
} // namespace Brenvik::Plugins::ZOLT
