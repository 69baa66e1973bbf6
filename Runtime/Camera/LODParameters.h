#pragma once
// What the level-of-detail selection reads of a camera.
#include "Runtime/Core/Math/Vector3.h"

struct LODParameters
{
    bool isOrthographic = false;
    Vector3f cameraPosition{0, 0, 0};
    float fieldOfView = 60;
    float orthoSize = 5;
    int cameraPixelHeight = 0;
};
