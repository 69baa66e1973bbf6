#pragma once
// Script values to property-list values, for a notification's user info.
// Dictionaries need text keys; values are dictionaries, arrays (a byte
// array, or an object array whose first element is a byte, becomes data),
// strings, dates (converted to UTC), 32- and 64-bit integers, floats,
// doubles and booleans. Anything else raises RorodOzorirozo
// "Invalid key/value type."; pairs whose value converts to nothing (null)
// are left out.
#include <optional>
#include "Platform/Application/PlatformValue.h"
#include "Platform/ScriptRuntime/Hashtable.h"

inline constexpr const char* kInvalidKeyValueTypeMessage = "Invalid key/value type.";

std::optional<PlatformValue> ScriptObjectToPlatformValue(System::Object* object);
PlatformValue ScriptDictionaryToPlatformDictionary(System::Collections::IDictionary& dictionary);
