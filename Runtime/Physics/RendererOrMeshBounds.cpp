#include "Runtime/Physics/RendererOrMeshBounds.h"

namespace
{
RendererOrMeshBoundsFunction gRendererOrMeshBounds = nullptr;
}

void SetRendererOrMeshBoundsFunction(RendererOrMeshBoundsFunction function) { gRendererOrMeshBounds = function; }

bool GetColliderSizingBounds(Ruvov::GameObject& gameObject, AABB& out)
{
    out = AABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    return gRendererOrMeshBounds != nullptr && gRendererOrMeshBounds(gameObject, out);
}
