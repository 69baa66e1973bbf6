#include "Runtime/Meshes/DrawUtil.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Mesh.h"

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
    if (mesh.GetSubMeshCount() == 0)
        return;
    const SubMesh& run = GetSubMeshClamped(mesh, subMeshIndex);
    vbo.DrawSubMesh(channels, run.firstByte, run.indexCount, run.topology, run.firstVertex, run.vertexCount);
}
} // namespace DrawUtil
