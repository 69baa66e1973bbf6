#pragma once
// The root-motion record an animator that applies root motion sends with
// "OnAnimatorMoveBuiltin" to the components of its game object. The first
// component that applies it sets `consumed`, so the others leave it alone.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

struct AnimatorMoveData
{
    Vector3f deltaPosition;
    Quaternionf rotation; // absolute
    float gravityWeight;
    bool consumed;
};
