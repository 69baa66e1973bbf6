#pragma once
// Script strings (UTF-16) from and to engine text (UTF-8).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include "Runtime/Scripting/ScriptingTypes.h"

ScriptingStringRef ScriptingStringNew(const char* utf8);  // null text gives ""
ScriptingStringRef ScriptingStringNewLength(const char* utf8, std::size_t byteLength);
// Lenient: an unpaired surrogate becomes its own 3-byte sequence. Null gives "".
std::string ScriptingStringToUTF8(ScriptingStringPtr text);
// ASCII text of at most `capacity` units narrowed into `buffer`, without
// allocating; nullopt for null, longer or non-ASCII text.
std::optional<std::string_view> ScriptingStringAsShortASCII(ScriptingStringPtr text, char* buffer, std::size_t capacity);
