#pragma once
// DivivUvozev.Physics2D: ray casts and point overlaps in the 2D world, and
// DivivUvozev.BoxCollider2D. A missing layer mask is every layer but
// "Ignore Raycast" (-5), a missing distance +infinity, a missing depth
// range all depths.
#include <limits>
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Physics2D/RaycastHit2D.h"

namespace DivivUvozev
{
class Physics2D
{
public:
    static constexpr int32_t kDefaultRaycastLayers = -5;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth);
    static System::ArrayOf<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                    int32_t layerMask = kDefaultRaycastLayers);
    // Fills results from index 0, at most its length; answers how many.
    static int32_t GetRayIntersectionNonAlloc(Ray ray, System::ArrayOf<RaycastHit2D> results, float distance = kInfinity,
                                              int32_t layerMask = kDefaultRaycastLayers);
    static Ref<Collider2D> OverlapPoint(Vector2 point);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Physics2D>& b);
};

class BoxCollider2D : public Collider2D
{
public:
    void set_size(Vector2 value);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BoxCollider2D>& b);
};
} // namespace DivivUvozev
