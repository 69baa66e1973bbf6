#pragma once
// int.Parse and float.Parse of the core library, with the invariant
// culture: surrounding white space, an optional sign, ASCII digits; floats
// also take "," group separators in the integer part, one "." and an
// exponent, and the symbols "Infinity", "-Infinity" and "NaN". Null raises
// ArgumentNullException, other text FormatException, a value outside the
// type's range OverflowException.
#include <cstdint>
#include "Platform/ScriptRuntime/String.h"

namespace System
{
class Int32 final
{
public:
    static int32_t Parse(const String* s);
    // False (and 0) where Parse would raise.
    static bool TryParse(const String* s, int32_t& result);
};

class Single final
{
public:
    static float Parse(const String* s);
    static bool TryParse(const String* s, float& result);
};
} // namespace System
