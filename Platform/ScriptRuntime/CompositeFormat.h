#pragma once
// Composite formatting in the invariant culture: "{n}" and "{n:format}"
// placeholders over an argument array, "{{" and "}}" for literal braces.
// Boxed numbers print themselves; other boxed values print through their
// class's valueText, everything else by its class's full name.
#include <span>
#include <string>
#include <string_view>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"

namespace ScriptRuntime
{
// The text of an object as "{0:format}" prints it; null prints as "".
std::string ObjectToText(System::Object* value, std::string_view format);

// float.ToString(format): "F<n>" fixed-point with n decimals (two by
// default), anything else the shortest form of up to seven significant digits.
std::string FloatToText(float value, std::string_view format);

// Raises System.ArgumentException for a malformed
// format string or an index outside the arguments.
std::string FormatComposite(std::string_view format, std::span<System::Object* const> arguments);
Ref<System::String> FormatComposite(std::string_view format, System::ArrayOf<Ref<System::Object>> arguments);
} // namespace ScriptRuntime
