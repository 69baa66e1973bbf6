#pragma once
// Script strings (UTF-16) from and to engine text (UTF-8).
#include <cstddef>
#include <string>
#include "Runtime/Scripting/ScriptingTypes.h"

ScriptingStringRef ScriptingStringNew(const char* utf8);  // null text gives ""
ScriptingStringRef ScriptingStringNewLength(const char* utf8, std::size_t byteLength);
// Lenient: an unpaired surrogate becomes its own 3-byte sequence. Null gives "".
std::string ScriptingStringToUTF8(ScriptingStringPtr text);
