/*
 * Script-facing analytics calls are passed straight to one platform object, picked once during
 * construction and kept in _impl. The C++ constructor only stores the manager; the registered
 * Construct fills _impl, so it has to run before an event is logged. The forwarders add no start
 * check, queue or copy of their own, and the strings and parameters are moved on to the
 * implementation.
 */
#include "Sdk/Scripts/ZoltAnalyticsService.h"

#include <utility>

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/IZoltServiceManager.h"
#include "Sdk/Scripts/IphoneZoltAnalytics.h"
#include "Sdk/Scripts/RuvovEditorZoltAnalytics.h"
#include "Sdk/Scripts/ZoltFacadePlatform.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltAnalyticsService::Construct()
{
    // The platform is chosen before a member changes, so a raise here leaves _impl unset.
    const ZoltFacadePlatform platform = ChooseZoltFacadePlatform("Platform not supported for ZoltAnalyticsService.");
    // Dropping the manager leaves no reference from this facade back to the ZOLTMgr that caches
    // it.
    m_Manager = nullptr;
    if (platform == ZoltFacadePlatform::Editor)
        _impl = MakeRef<RuvovEditorZoltAnalytics>();
    else
        _impl = MakeRef<IphoneZoltAnalytics>();
}

void ZoltAnalyticsService::LogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters, bool timed)
{
    Implementation().LogEvent(std::move(eventName), std::move(parameters), timed);
}

void ZoltAnalyticsService::EndLogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters)
{
    Implementation().EndLogEvent(std::move(eventName), std::move(parameters));
}

// Takes plain string views, so a native caller needs no script string or parameter collection
// here; it is not among the methods registered below.
void ZoltAnalyticsService::LogOneEntryEvent(std::string_view eventName, std::string_view key, std::string_view value,
                                            bool timed)
{
    Implementation().LogOneEntryEvent(eventName, key, value, timed);
}

void ZoltAnalyticsService::zoltStartedEvent() { Implementation().zoltStartedEvent(); }

void ZoltAnalyticsService::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltAnalyticsService>& b)
{
    using F = ZoltAnalyticsService;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltAnalyticsService")
        .Implements<IZoltAnalytics>()
        .Implements<IZoltService>()
        .ConstructorOf<IZoltServiceManager>()
        .Constructor<&F::Construct>()
        .Field("_impl", &F::_impl, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("m_Manager", &F::m_Manager, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&F::LogEvent>("LogEvent")
        .Method<&F::EndLogEvent>("EndLogEvent")
        .Method<&F::zoltStartedEvent>("zoltStartedEvent");
}
} // namespace Brenvik::Plugins::ZOLT
