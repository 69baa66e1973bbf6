#pragma once
// Drawing one sub-mesh of a mesh with the current pass, from the mesh's
// shared device buffer or from a buffer the caller already holds.
#include "Runtime/Meshes/MeshTypes.h"

class ChannelAssigns;
class Mesh;
class VBO;

// The sub-mesh at `index`, or the last one when the index is beyond them.
// The mesh must have at least one sub-mesh.
const SubMesh& GetSubMeshClamped(const Mesh& mesh, int index);

namespace DrawUtil
{
// Nothing when the mesh has no sub-mesh or no device buffer for the channels.
void DrawMeshRaw(const ChannelAssigns& channels, Mesh& mesh, int subMeshIndex);
// The last sub-mesh for an index beyond them, negative ones included.
void DrawVBOMeshRaw(VBO& vbo, const Mesh& mesh, const ChannelAssigns& channels, int subMeshIndex);
} // namespace DrawUtil
