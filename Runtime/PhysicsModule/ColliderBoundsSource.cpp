/*
 * Tries the renderer first and falls back to the mesh filter's mesh. The output box is written
 * only on the paths that return true, so a caller must check the result before using it.
 */
#include "Runtime/PhysicsModule/ColliderBoundsSource.h"

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/Renderer.h"

bool ComputeRendererOrMeshBounds(Ruvov::GameObject& gameObject, AABB& out)
{
    Transform* transform = gameObject.GetTransform();
    Renderer* renderer = gameObject.QueryComponent<Renderer>();
    if (transform != nullptr && renderer != nullptr && renderer->GetEnabled() && gameObject.IsActive())
    {
        AABB world;
        renderer->GetWorldAABB(world);
        // The box is refitted around the turned corners, so under rotation it can be looser than
        // the mesh's own bounds.
        TransformAABB(world, transform->GetWorldToLocalMatrix(), out);
        return true;
    }
    if (MeshFilter* filter = gameObject.QueryComponent<MeshFilter>())
        if (Mesh* mesh = filter->GetSharedMesh())
        {
            out = mesh->GetBounds();
            return true;
        }
    return false;
}
