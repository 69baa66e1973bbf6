#include "Game/Kit/ZQUFlurrySc.h"

#include <cstring>
#include <exception>

#include "Game/Kit/ShortText.h"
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
// Room for the logged line when every text is ASCII, so it is built without
// growing; a null key or value counts nothing here and raises when appended.
size_t LineLength(const char* prefix, const Ref<System::String>& flurryEvent, const ZQUFlurrySc::EventParameters& dict)
{
    size_t length = std::strlen(prefix) + 2 + (flurryEvent.Get() ? flurryEvent->View().size() : 0);
    for (const auto& [key, value] : dict)
        length += (key.Get() ? key->View().size() : 0) + (value.Get() ? value->View().size() : 0) + 3;
    return length;
}
} // namespace

template <class Send>
void ZQUFlurrySc::Guarded(Send send)
{
    try
    {
        send();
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

template <class HandOff>
void ZQUFlurrySc::Deliver(const char* prefix, const Ref<System::String>& flurryEvent, const Ref<EventParameters>& dict,
                          HandOff handOff)
{
    Guarded([&] {
        if (dict.Get())
        {
            std::string text;
            text.reserve(LineLength(prefix, flurryEvent, *dict));
            text = prefix;
            if (flurryEvent.Get())
                ScriptRuntime::AppendUTF16AsUTF8(text, flurryEvent->View());
            text += '(';
            for (const auto& [key, value] : *dict)
                AppendEntryText(text, key, value);
            text += ')';
            DivivUvozev::Debug::LogUTF8(text);
        }
        handOff();
    });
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

void ZQUFlurrySc::LogOneEntryEvent(std::string_view flurryEvent, std::string_view key, std::string_view value,
                                   bool timed)
{
    // The line is the table's: a line that is not ASCII is logged through a
    // script text made from it, which reads each text as the table's own
    // script texts would (ASCII stands between them).
    Guarded([&] {
        ShortText<256> line;
        line += "Flurry event:";
        line += flurryEvent;
        line += "(";
        line += key;
        line += ",";
        line += value;
        line += ". )";
        DivivUvozev::Debug::LogUTF8(line.View());
        ZOLTWrapper::LogOneEntryEvent(flurryEvent, key, value, timed);
    });
}

void ZQUFlurrySc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUFlurrySc>& b)
{
    b.Name("", "ZQUFlurrySc")
        .Base<ZQUSingleton<ZQUFlurrySc>>()
        .Method<&ZQUFlurrySc::LogEvent>("LogEvent")
        .Method<&ZQUFlurrySc::LogTimedEvent>("LogTimedEvent")
        .Method<&ZQUFlurrySc::EndTimedEvent>("EndTimedEvent");
}
