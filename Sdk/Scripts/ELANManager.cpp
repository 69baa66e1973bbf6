/*
 * Registers ELANManager with the script runtime under its namespace and class name; the method
 * bodies are inline in the header.
 */
#include "Sdk/Scripts/ELANManager.h"

#include "Platform/ScriptRuntime/Registration.h"

namespace Brenvik::Plugins::ZOLT
{
void ELANManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<ELANManager>& b)
{
    using E = ELANManager;
    // Each string is the name scripts see, so it stays put if the C++ method is renamed.
    b.Name("Brenvik.Plugins.ZOLT", "ELANManager")
        .Method<&E::SendNotification>("SendNotification")
        .Method<&E::ScheduleRepeatingNotification>("ScheduleRepeatingNotification")
        .Method<&E::CancelRepeatingNotification>("CancelRepeatingNotification")
        .Method<&E::CancelAllNotifications>("CancelAllNotifications")
        .Method<&E::CancelLocalNotification>("CancelLocalNotification");
}
} // namespace Brenvik::Plugins::ZOLT
