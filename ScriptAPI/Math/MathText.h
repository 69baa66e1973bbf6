#pragma once
// Text forms of the value types: the values boxed into an argument array and
// composite-formatted, as RuvovString.Format does.
#include <initializer_list>
#include <string>
#include <string_view>
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev
{
Ref<System::String> FormatFloats(std::string_view format, std::initializer_list<float> values);
// Each value as its own ToString(format), inserted as a string.
Ref<System::String> FormatFloatsEach(std::string_view format, System::String* valueFormat, std::initializer_list<float> values);
} // namespace DivivUvozev
