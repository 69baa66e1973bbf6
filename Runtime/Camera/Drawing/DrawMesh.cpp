/*
 * Draws a mesh, or one of its sub-meshes, straight through the current device. The shorter
 * overloads end in the full one: a ready matrix goes on with transform type 1, while a position
 * and rotation are first made into a matrix that goes on with type 0. The full one copies the
 * device's view and world matrices, draws, and then writes the copies back.
 */
#include "Runtime/Camera/Drawing/DrawMesh.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Meshes/DrawUtil.h"
#include "Runtime/Meshes/Mesh.h"

namespace DrawUtil
{
void DrawMesh(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex,
              int transformType)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    Camera* camera = GetRenderManager().GetCurrentCamera();
    const Matrix4x4f view = device->GetViewMatrix();
    const Matrix4x4f world = device->GetWorldMatrix();
    // Without a current camera, the view already on the device stays in use for the draw.
    if (camera != nullptr)
        device->SetViewMatrix(camera->GetWorldToCameraMatrix());
    SetupObjectMatrix(*device, matrix, transformType);
    if (subMeshIndex == -1)
        for (int i = 0; i < mesh.GetSubMeshCount(); ++i)
            DrawMeshRaw(channels, mesh, i);
    else
        DrawMeshRaw(channels, mesh, subMeshIndex);
    device->SetViewMatrix(view);
    device->SetWorldMatrix(world);
}

void DrawMesh(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex)
{
    DrawMesh(channels, mesh, matrix, subMeshIndex, 1);
}

void DrawMesh(const ChannelAssigns& channels, Mesh& mesh, const Vector3f& position, const Quaternionf& rotation,
              int subMeshIndex)
{
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    DrawMesh(channels, mesh, matrix, subMeshIndex, 0);
}
} // namespace DrawUtil
