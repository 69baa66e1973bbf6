#pragma once
// Brenvik.Plugins.ZOLT.IphoneZoltAnalytics: analytics events to the native
// SDK, their parameters as JSON object text (none without a table).
#include <atomic>
#include <span>
#include <string>

#include "Sdk/Scripts/IZoltAnalytics.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltNativeSlot;

class IphoneZoltAnalytics : public System::Object, public IZoltAnalytics
{
public:
    void LogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters, bool timed) override;
    void EndLogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters) override;
    // ASCII texts go to the native side as they are; other texts the table's way.
    void LogOneEntryEvent(std::string_view eventName, std::string_view key, std::string_view value, bool timed) override;
    InterfaceRef<IZoltAnalytics> GetImplementation() override
    {
        return InterfaceRef<IZoltAnalytics>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override {}

    static std::span<ZoltNativeSlot* const> NativeCalls();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltAnalytics>& b);

private:
    class EventTexts;

    // The name and JSON text of the event being sent, written one after the
    // other; the room stays for the next event. An event sent while it is
    // taken (from another thread, or by the native side during the call)
    // writes into its own.
    std::string m_Texts;
    std::atomic<bool> m_TextsTaken{false};
};
} // namespace Brenvik::Plugins::ZOLT
