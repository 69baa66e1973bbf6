/*
 * Picks a sub-mesh run and hands its byte offset, counts and topology to a device buffer.
 * DrawMeshRaw gets the mesh's shared buffer and passes it on to DrawVBOMeshRaw, which does the
 * drawing.
 */
#include "Runtime/Meshes/DrawUtil.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Mesh.h"

#include <algorithm>

// A negative index gives the first sub-mesh here but the last one in DrawVBOMeshRaw: with three
// sub-meshes, -1 gives 0 here and 2 there.
const SubMesh& GetSubMeshClamped(const Mesh& mesh, int index)
{
    const int last = mesh.GetSubMeshCount() - 1;
    return mesh.GetSubMesh(index < 0 ? 0 : (index > last ? last : index));
}

namespace DrawUtil
{
void DrawMeshRaw(const ChannelAssigns& channels, Mesh& mesh, int subMeshIndex)
{
    if (mesh.GetSubMeshCount() == 0)
        return;
    if (VBO* vbo = mesh.GetSharedVBO(channels.GetSourceMap()))
        DrawVBOMeshRaw(*vbo, mesh, channels, subMeshIndex);
}

void DrawVBOMeshRaw(VBO& vbo, const Mesh& mesh, const ChannelAssigns& channels, int subMeshIndex)
{
    const uint32_t count = uint32_t(mesh.GetSubMeshCount());
    if (count == 0)
        return;
    // Compared unsigned: a negative index is past every sub-mesh too.
    const SubMesh& run = mesh.GetSubMesh(int(std::min(uint32_t(subMeshIndex), count - 1)));
    vbo.DrawSubMesh(channels, run.firstByte, run.indexCount, run.topology, run.firstVertex, run.vertexCount);
}
} // namespace DrawUtil
