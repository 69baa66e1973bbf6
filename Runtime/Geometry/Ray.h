#pragma once
// A ray; its parameters t are in units of the direction, which need not be
// unit length.
#include "Runtime/Core/Math/Vector3.h"

struct Ray
{
    Vector3f origin, direction;
};
