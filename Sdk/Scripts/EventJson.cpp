/*
 * Builds event parameters as JSON text in two ways. One appends a whole table to a string; the
 * other measures a single entry and then writes it into memory the caller has sized. Both share
 * the separator between key and value, so their output looks alike.
 */
#include "Sdk/Scripts/EventJson.h"

#include <cstring>

#include "Platform/ScriptRuntime/Unicode.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
constexpr std::string_view kOpen = "{\"";
constexpr std::string_view kBetween = "\" : \"";
constexpr std::string_view kClose = "\"}";

// Copies the piece to `to`, answering where the next one goes.
char* Put(char* to, std::string_view piece)
{
    // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (!piece.empty())
        std::memcpy(to, piece.data(), piece.size());
    return to + piece.size();
}
} // namespace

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
        text += kBetween;
        if (entry.second.Get())
            ScriptRuntime::AppendUTF16AsUTF8(text, entry.second->View());
        text += '"';
    }
    text += '}';
}

size_t EventJsonSize(std::string_view key, std::string_view value)
{
    // Must add up the same five pieces WriteEventJson puts down: key "a" and value "bc" give 2 + 1
    // + 5 + 2 + 2 = 12 bytes, with no terminating zero.
    return kOpen.size() + key.size() + kBetween.size() + value.size() + kClose.size();
}

char* WriteEventJson(char* to, std::string_view key, std::string_view value)
{
    to = Put(to, kOpen);
    to = Put(to, key);
    to = Put(to, kBetween);
    to = Put(to, value);
    return Put(to, kClose);
}
} // namespace Brenvik::Plugins::ZOLT
