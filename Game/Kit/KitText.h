#pragma once
// Script string concatenation for the kit's log lines: text, and numbers in
// the script text form the log gives them (0, 1, 0.5, 160).
#include <string>
#include "Platform/ScriptRuntime/String.h"

namespace KitText
{
std::string Of(float value);
std::string Of(double value);
inline std::string Of(int32_t value) { return std::to_string(value); }
inline std::string Of(const std::string& text) { return text; }
inline std::string Of(const char* text) { return text; }
inline std::string Of(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }

template <class... Parts>
Ref<System::String> Join(const Parts&... parts)
{
    return System::String::New((std::string() + ... + Of(parts)));
}
} // namespace KitText
