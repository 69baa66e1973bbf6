#pragma once
// The whole-number reading of a configuration value, as the map reads gate
// numbers, levels and key parameters: a whole number within 32 bits, a
// fractional one rounded half to even, a numeric text parsed, a boolean 1
// or 0, null 0. Beyond 32 bits raises OverflowException, other text
// FormatException, any other kind InvalidCastException.
#include <cstdint>
#include "Platform/ScriptRuntime/Object.h"

namespace BrenvikRuvov::Map::MapConvert
{
int32_t ToInt32(System::Object* value);
} // namespace BrenvikRuvov::Map::MapConvert
