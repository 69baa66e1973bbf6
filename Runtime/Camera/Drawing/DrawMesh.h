#pragma once
// Drawing a mesh through the device under the current camera's view, with
// the device's view and world matrices put back afterwards.
#include "Runtime/Core/Math/Matrix4x4.h"

class ChannelAssigns;
class Mesh;

namespace DrawUtil
{
// Sub-mesh -1 draws every sub-mesh. The view is restored before the world,
// since setting the view resets the world.
void DrawMesh(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex,
              int transformType);
void DrawMesh(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex);
// The world matrix from a rotation and a translation, drawn with transform type 0.
void DrawMesh(const ChannelAssigns& channels, Mesh& mesh, const Vector3f& position, const Quaternionf& rotation,
              int subMeshIndex);
} // namespace DrawUtil
