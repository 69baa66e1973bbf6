/*
 * Creates meshes for scripts and moves vertex positions, colours and triangles between a mesh and
 * flat arrays.
 */
#include "Runtime/Meshes/MeshScriptOperations.h"

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

Mesh* CreateMeshForScript()
{
    Mesh* mesh = CreateMeshFromCode();
    if (mesh != nullptr)
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return mesh;
}

std::vector<Vector3f> GetMeshVerticesForScript(const Mesh& mesh)
{
    // A mesh without the channel gives an empty vector, and the copy below is then skipped.
    std::vector<Vector3f> out(mesh.GetVertexData().HasChannel(kChannelVertex) ? mesh.GetVertexCount() : 0);
    if (!out.empty())
        mesh.GetVertices(out.data());
    return out;
}

std::vector<ColorRGBA32> GetMeshColors32ForScript(const Mesh& mesh)
{
    std::vector<ColorRGBA32> out(mesh.GetVertexData().HasChannel(kChannelColor) ? mesh.GetVertexCount() : 0);
    if (!out.empty())
        mesh.GetColors32(out.data());
    return out;
}

std::vector<uint32_t> GetMeshTrianglesForScript(const Mesh& mesh)
{
    std::vector<uint32_t> out;
    mesh.GetTriangles(out);
    return out;
}

void SetMeshTrianglesForScript(Mesh& mesh, const uint32_t* triangles, uint32_t count)
{
    // The count is set before the triangles because they go into sub-mesh 0.
    mesh.SetSubMeshCount(1, true);
    mesh.SetTriangles(triangles, count, 0, kPrimitiveTriangles);
}
