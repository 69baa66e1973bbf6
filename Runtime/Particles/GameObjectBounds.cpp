/*
 * Picks one source of bounds by priority and brings its box into the space asked for. Both queries
 * zero the result first and then try the shown renderer; one that is disabled, or whose object is
 * inactive, is passed over and the mesh filter is tried. The world form alone goes on to a sprite.
 */
#include "Runtime/Particles/GameObjectBounds.h"

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Renderers/Sprites/SpriteRenderer.h"

namespace
{
const AABB kZeroBounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};

// The renderer that counts: enabled, on an active game object.
Renderer* FindShownRenderer(Ruvov::GameObject& gameObject)
{
    Renderer* renderer = gameObject.QueryComponent<Renderer>();
    return renderer != nullptr && renderer->GetEnabled() && gameObject.IsActive() ? renderer : nullptr;
}

const Mesh* FindFilterMesh(Ruvov::GameObject& gameObject)
{
    // The mesh counts whatever the state of the renderer or object; null covers both a missing
    // filter and a filter without a mesh.
    MeshFilter* filter = gameObject.QueryComponent<MeshFilter>();
    return filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
}
} // namespace

bool GetRendererOrMeshBounds(Ruvov::GameObject& gameObject, AABB& out)
{
    out = kZeroBounds;
    Transform* transform = gameObject.GetTransform();
    if (Renderer* renderer = FindShownRenderer(gameObject); renderer != nullptr && transform != nullptr)
    {
        // The renderer's box seen from the object's own axes.
        const TransformInfo& info = renderer->GetTransformInfo();
        const Matrix4x4f worldToLocal = transform->GetWorldToLocalMatrix();
        Matrix4x4f rendererToLocal;
        MultiplyMatrices4x4(&worldToLocal, &info.worldMatrix, &rendererToLocal);
        TransformAABB(info.localAABB, rendererToLocal, out);
        return true;
    }
    // Also reached with a shown renderer but no transform. The mesh box is already in the object's
    // space and needs no matrix.
    if (const Mesh* mesh = FindFilterMesh(gameObject))
    {
        out = mesh->GetBounds();
        return true;
    }
    return false;
}

bool GetRendererMeshOrSpriteWorldBounds(Ruvov::GameObject& gameObject, AABB& out)
{
    out = kZeroBounds;
    if (Renderer* renderer = FindShownRenderer(gameObject))
    {
        renderer->GetWorldAABB(out);
        return true;
    }
    // Holds a box in the object's own space. The mesh wins over the sprite, and the sprite is used
    // even if its renderer is disabled.
    AABB local;
    if (const Mesh* mesh = FindFilterMesh(gameObject))
        local = mesh->GetBounds();
    else if (auto* sprite = static_cast<SpriteRenderer*>(gameObject.QueryComponentExactType(SpriteRenderer::kClassID));
             sprite != nullptr && static_cast<Sprite*>(sprite->GetSprite()) != nullptr)
        local = static_cast<Sprite*>(sprite->GetSprite())->GetBounds();
    else
        return false;
    Transform* transform = gameObject.GetTransform();
    if (transform == nullptr)
    {
        out = local;
        return true;
    }
    Matrix4x4f localToWorld;
    transform->CalculateTransformMatrix(localToWorld);
    TransformAABB(local, localToWorld, out);
    return true;
}

// Drops the found flag: a zero box may mean no source or a source of no size.
AABB GetRendererMeshOrSpriteWorldBounds(Ruvov::GameObject& gameObject)
{
    AABB out = kZeroBounds;
    GetRendererMeshOrSpriteWorldBounds(gameObject, out);
    return out;
}
