#pragma once
// The JSON object text of an analytics event's parameters, {"k" : "v",...},
// keys and values written as given, without escaping; a null value is
// written empty. Appended to the caller's buffer, so a sender can write it
// beside the event's name in room it keeps.
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/String.h"

namespace Brenvik::Plugins::ZOLT
{
using EventTable = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::String>>;

// A null key raises the null-reference error.
void AppendEventJson(std::string& text, const EventTable& parameters);
// One entry given as UTF-8 texts.
void AppendEventJson(std::string& text, std::string_view key, std::string_view value);
} // namespace Brenvik::Plugins::ZOLT
