#pragma once
// What light culling last derived for one light, with the inputs it came
// from: while the light's transform, kind, range and cone stay the same, its
// spot pyramid is reused, and while the culling camera stays the same too,
// its screen rectangle.
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

struct LightCullCache
{
    // The light's inputs; kind -1 holds nothing.
    std::uint64_t transformVersion = 0;
    int type = -1;
    float range = 0;
    float spotCotangent = 0;
    Vector3f pyramid[5]; // a spot light's apex and far corners

    // The camera generation the rectangle was worked out for; 0 for none.
    std::uint64_t cameraGeneration = 0;
    bool onScreen = false; // false when nothing of the volume lies in front of the near plane
    Rectf screenRect;

    void Forget() { *this = LightCullCache{}; }
};
