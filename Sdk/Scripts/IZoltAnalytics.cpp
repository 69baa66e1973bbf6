/*
 * Packs one UTF-8 name, key and value into script texts and a one-row table, then hands them to
 * the virtual LogEvent, so the implementing class does the sending.
 */
#include "Sdk/Scripts/IZoltAnalytics.h"

#include <utility>

#include "Platform/ScriptRuntime/New.h"

namespace Brenvik::Plugins::ZOLT
{
void IZoltAnalytics::LogOneEntryEvent(std::string_view eventName, std::string_view key, std::string_view value,
                                      bool timed)
{
    Ref<EventParameters> parameters = MakeRef<EventParameters>();
    parameters->Add(System::String::New(key), System::String::New(value));
    LogEvent(System::String::New(eventName), std::move(parameters), timed);
}
} // namespace Brenvik::Plugins::ZOLT
