#include "Sdk/Scripts/EventJson.h"

#include "Platform/ScriptRuntime/Unicode.h"

namespace Brenvik::Plugins::ZOLT
{
void AppendEventJson(std::string& text, const EventTable& parameters)
{
    text += '{';
    bool first = true;
    for (const EventTable::Entry& entry : parameters)
    {
        if (!first)
            text += ',';
        first = false;
        text += '"';
        ScriptRuntime::AppendUTF16AsUTF8(text, entry.first->View());
        text += "\" : \"";
        if (entry.second.Get())
            ScriptRuntime::AppendUTF16AsUTF8(text, entry.second->View());
        text += '"';
    }
    text += '}';
}

void AppendEventJson(std::string& text, std::string_view key, std::string_view value)
{
    text += "{\"";
    text += key;
    text += "\" : \"";
    text += value;
    text += "\"}";
}
} // namespace Brenvik::Plugins::ZOLT
