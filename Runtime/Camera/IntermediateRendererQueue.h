#pragma once
// Queueing mesh draws as intermediate renderers for this frame: on a
// camera's own list, or on the renderer scene's list (seen by every camera)
// when the camera is null. The list owns the renderer returned.
#include "Runtime/Renderers/IntermediateRenderer.h"

class Camera;

MeshIntermediateRenderer* QueueMeshRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                            PPtr<Ruvov::Material> material, int layer, bool castShadows,
                                            bool receiveShadows, int subMeshIndex, Camera* camera);
// With the mesh's own bounds; zero bounds without a mesh.
MeshIntermediateRenderer* QueueMesh(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Ruvov::Material> material, int layer,
                                    bool castShadows, bool receiveShadows, int subMeshIndex, Camera* camera);
MeshIntermediateRendererWithDistanceSortingOrder*
QueueSortedMeshRenderer(const Matrix4x4f& matrix, Mesh* mesh, int sortingValue, const AABB& localBounds,
                        PPtr<Ruvov::Material> material, int layer, bool castShadows, bool receiveShadows,
                        int subMeshIndex, Camera* camera);
