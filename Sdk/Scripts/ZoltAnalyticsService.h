#pragma once
// Brenvik.Plugins.ZOLT.ZoltAnalyticsService: the public analytics facade
// over the platform's implementation.
#include "Sdk/Scripts/IZoltAnalytics.h"

namespace Brenvik::Plugins::ZOLT
{
// Final: its forwarders read the implementation through Implementation(), so
// an override of GetImplementation() would never be called by them.
class ZoltAnalyticsService final : public System::Object, public IZoltAnalytics
{
public:
    // Raises for an unsupported platform.
    explicit ZoltAnalyticsService(Ref<System::Object> sm) : m_Manager(std::move(sm)) {}

    void LogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters, bool timed) override;
    void EndLogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters) override;
    void LogOneEntryEvent(std::string_view eventName, std::string_view key, std::string_view value, bool timed) override;
    InterfaceRef<IZoltAnalytics> GetImplementation() override { return InterfaceRef<IZoltAnalytics>(_impl); }
    void zoltStartedEvent() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltAnalyticsService>& b);

    Ref<System::Object> _impl;

private:
    void Construct();
    // The implementation a forwarded call goes to, read in place.
    IZoltAnalytics& Implementation() const { return BorrowInterface<IZoltAnalytics>(_impl); }
    Ref<System::Object> m_Manager;  // only read while constructing
};
} // namespace Brenvik::Plugins::ZOLT
