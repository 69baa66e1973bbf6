#pragma once
// One collider met by a 2D ray: where, with which normal, how far along.
#include "Runtime/Core/Math/Vector2.h"

class Collider2D;

struct RaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance;
    float fraction;
    Collider2D* collider;
};
