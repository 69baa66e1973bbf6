/*
 * Makes an intermediate renderer for a mesh draw, fills it in and adds it to the list that the
 * camera argument selects. The public functions differ in the renderer type they create and in
 * where the bounds come from. They all end in one template, which does the set-up and the
 * hand-over in that order.
 */
#include "Runtime/Camera/IntermediateRendererQueue.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/RendererScene.h"

namespace
{
// Templated on the renderer type, so that callers get their own type back without a cast.
template <class R>
R* SetUpAndAppend(R* renderer, const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                  PPtr<Ruvov::Material> material, int layer, bool castShadows, bool receiveShadows, int subMeshIndex,
                  Camera* camera)
{
    renderer->SetupMesh(matrix, mesh, localBounds, material, layer, castShadows, receiveShadows, subMeshIndex);
    IntermediateRenderers& list =
        camera != nullptr ? camera->GetIntermediateRenderers() : GetRendererScene().GetIntermediateRenderers();
    // The layer is read back from the renderer, so SetupMesh must have run. From here on the list
    // owns the renderer, and callers must not delete the pointer they get.
    list.Add(renderer, renderer->GetLayer());
    return renderer;
}
} // namespace

MeshIntermediateRenderer* QueueMeshRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                            PPtr<Ruvov::Material> material, int layer, bool castShadows,
                                            bool receiveShadows, int subMeshIndex, Camera* camera)
{
    return SetUpAndAppend(new MeshIntermediateRenderer(), matrix, mesh, localBounds, material, layer, castShadows,
                          receiveShadows, subMeshIndex, camera);
}

MeshIntermediateRenderer* QueueMesh(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Ruvov::Material> material, int layer,
                                    bool castShadows, bool receiveShadows, int subMeshIndex, Camera* camera)
{
    // A null mesh is still queued; only reading its bounds needs the check.
    const AABB bounds = mesh != nullptr ? mesh->GetBounds() : AABB();
    return QueueMeshRenderer(matrix, mesh, bounds, material, layer, castShadows, receiveShadows, subMeshIndex,
                             camera);
}

MeshIntermediateRendererWithDistanceSortingOrder*
QueueSortedMeshRenderer(const Matrix4x4f& matrix, Mesh* mesh, int sortingValue, const AABB& localBounds,
                        PPtr<Ruvov::Material> material, int layer, bool castShadows, bool receiveShadows,
                        int subMeshIndex, Camera* camera)
{
    // The sorting value goes in through the constructor, since the shared set-up doesn't take one.
    return SetUpAndAppend(new MeshIntermediateRendererWithDistanceSortingOrder(sortingValue), matrix, mesh,
                          localBounds, material, layer, castShadows, receiveShadows, subMeshIndex, camera);
}
