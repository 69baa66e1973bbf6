#pragma once
// The JSON object text of an analytics event's parameters, {"k" : "v",...},
// keys and values written as given, without escaping; a null value is
// written empty. Appended to the caller's buffer, so a sender can write it
// beside the event's name in room it keeps.
#include <cstddef>
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/String.h"

namespace Brenvik::Plugins::ZOLT
{
using EventTable = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::String>>;

// A null key raises the null-reference error.
void AppendEventJson(std::string& text, const EventTable& parameters);
// One entry given as UTF-8 texts, written at `to`, which has room for
// EventJsonSize(key, value) bytes (a sender sizes its text once); answers
// the end of what was written.
size_t EventJsonSize(std::string_view key, std::string_view value);
char* WriteEventJson(char* to, std::string_view key, std::string_view value);
} // namespace Brenvik::Plugins::ZOLT
