#include "Game/Kit/ZQUFlurrySc.h"

#include <exception>

#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Unicode.h"

namespace
{
// Appends the parameter text of one entry; a null key or value raises the
// null-reference error, as concatenating a missing text does.
void AppendEntryText(std::string& text, const Ref<System::String>& key, const Ref<System::String>& value)
{
    const std::u16string_view keyText = key->View();
    const std::u16string_view valueText = value->View();
    ScriptRuntime::AppendUTF16AsUTF8(text, keyText);
    text += ',';
    ScriptRuntime::AppendUTF16AsUTF8(text, valueText);
    text += ". ";
}
} // namespace

template <class HandOff>
void ZQUFlurrySc::Deliver(const char* prefix, const Ref<System::String>& flurryEvent, const Ref<EventParameters>& dict,
                          HandOff handOff)
{
    try
    {
        if (dict.Get())
        {
            std::string text = prefix;
            if (flurryEvent.Get())
                ScriptRuntime::AppendUTF16AsUTF8(text, flurryEvent->View());
            text += '(';
            for (const auto& [key, value] : *dict)
                AppendEntryText(text, key, value);
            text += ')';
            DivivUvozev::Debug::Log(System::String::New(text));
        }
        handOff();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        DivivUvozev::Debug::LogException(e.GetException());
    }
    catch (const std::exception& e)
    {
        DivivUvozev::Debug::LogException(ScriptRuntime::NewException<System::Exception>(e.what()));
    }
}

void ZQUFlurrySc::LogEvent(Ref<System::String> flurryEvent, Ref<EventParameters> dict, bool timed)
{
    Deliver("Flurry event:", flurryEvent, dict, [&] { ZOLTWrapper::LogEvent(flurryEvent, dict, timed); });
}

void ZQUFlurrySc::LogTimedEvent(Ref<System::String> flurryEvent, Ref<EventParameters> dict)
{
    Deliver("Flurry start timed event:", flurryEvent, dict, [&] { ZOLTWrapper::LogEvent(flurryEvent, dict, true); });
}

void ZQUFlurrySc::EndTimedEvent(Ref<System::String> flurryEvent, Ref<EventParameters> dict)
{
    Deliver("Flurry end timed event:", flurryEvent, dict, [&] { ZOLTWrapper::LogEventEnd(flurryEvent, dict); });
}

void ZQUFlurrySc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUFlurrySc>& b)
{
    b.Name("", "ZQUFlurrySc")
        .Base<ZQUSingleton<ZQUFlurrySc>>()
        .Method<&ZQUFlurrySc::LogEvent>("LogEvent")
        .Method<&ZQUFlurrySc::LogTimedEvent>("LogTimedEvent")
        .Method<&ZQUFlurrySc::EndTimedEvent>("EndTimedEvent");
}
