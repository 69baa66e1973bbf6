#pragma once
// Registers the natives of the script math types (run by RegisterAllInternalCalls),
// and the look rotation the transform natives share with them.
#include "Runtime/Core/Math/Quaternion.h"

void RegisterMathBindings();
// The natives of DivivUvozev.Random (run by RegisterMathBindings).
void RegisterRandomBindings();

// The rotation that turns (0, 0, 1) onto forward: the look rotation with up,
// else the shortest arc. False, and q untouched, for a forward of length 1e-5 or less.
bool LookRotationOrShortestArc(const Vector3f& forward, const Vector3f& up, Quaternionf& q);
