#pragma once
// Brenvik.Plugins.ZOLT.IZoltAnalytics: the SDK's analytics service as the
// game sees it. Events carry an optional table of text parameters (null:
// none); a timed event runs from LogEvent(..., true) to EndLogEvent.
#include <string_view>

#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/String.h"
#include "Sdk/Scripts/IZoltService.h"
#include "Sdk/Scripts/ZoltInterface.h"

namespace Brenvik::Plugins::ZOLT
{
using EventParameters = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::String>>;

class IZoltAnalytics : public IZoltService
{
public:
    virtual void LogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters, bool timed) = 0;
    virtual void EndLogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters) = 0;
    virtual InterfaceRef<IZoltAnalytics> GetImplementation() = 0;
    // An event of one parameter from a caller that holds its texts as UTF-8:
    // by default made into script texts and a table for LogEvent; the
    // phone's implementation sends ASCII texts as they are.
    virtual void LogOneEntryEvent(std::string_view eventName, std::string_view key, std::string_view value, bool timed);
};
} // namespace Brenvik::Plugins::ZOLT
