#pragma once
// DivivUvozev.RuvovString: composite formatting in the invariant culture
// ("{0}", "{1:F1}", doubled braces); boxed values print by their own ToString.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev
{
struct RuvovString
{
    // Raises System.ArgumentException for a malformed format or a missing argument.
    static Ref<System::String> Format(System::String* format, System::ArrayOf<Ref<System::Object>> args);
};
} // namespace DivivUvozev
