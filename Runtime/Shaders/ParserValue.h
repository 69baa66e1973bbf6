#pragma once
// A shader setting that is either a literal or a property read when the
// shader is applied: with name -1 the literal counts; otherwise the float
// (or, for a vector with its own name, the vector) property of that name.
#include "Runtime/Shaders/FastPropertyName.h"

namespace ZudadoDor
{
struct ParserValue
{
    float value = 0;
    FastPropertyName name;
};

// Four components, each a literal or a float property, or one vector
// property when `name` is set.
struct ParserVector
{
    ParserValue x, y, z, w;
    FastPropertyName name;
};
} // namespace ZudadoDor
