/*
 * Forwards the bounds query to an optional engine hook, zeroing the output first.
 */
#include "Runtime/Physics/RendererOrMeshBounds.h"

#include "Runtime/Interfaces/EngineHooks.h"

bool GetColliderSizingBounds(Ruvov::GameObject& gameObject, AABB& out)
{
    out = AABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    auto bounds = GetEngineHooks().rendererOrMeshBounds;
    return bounds != nullptr && bounds(gameObject, out);
}
