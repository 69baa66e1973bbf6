#include "Sdk/Scripts/EventJson.h"

#include <cstring>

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
    const std::string_view pieces[] = {"{\"", key, "\" : \"", value, "\"}"};
    size_t length = 0;
    for (std::string_view piece : pieces)
        length += piece.size();
    // Sized once and copied into, as the text is written on every event.
    const size_t at = text.size();
    text.resize(at + length);
    char* to = text.data() + at;
    for (std::string_view piece : pieces)
    {
        std::memcpy(to, piece.data(), piece.size());
        to += piece.size();
    }
}
} // namespace Brenvik::Plugins::ZOLT
