#pragma once
// A renderer's lights ordered by importance at its centre: highest first,
// equal importances in the set's order (a stable sort).
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Effects/ForwardLightConstants.h"

struct SortedLight
{
    int slot; // position in the light set
    float importance;
};

// Light position minus the centre and its squared length, for a group of
// four lights.
struct LightOffsets
{
    float4 x, y, z, squared;
};

// Fills `offsets` (one per group of `constants`) and `sorted`: one per light,
// then padding up to whole groups, so it needs room for whole groups.
void OrderLightsByImportance(const ForwardLightConstants& constants, const Vector3f& center, LightOffsets* offsets,
                             SortedLight* sorted);
