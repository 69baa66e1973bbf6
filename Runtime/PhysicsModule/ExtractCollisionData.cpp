/*
 * Gathers positions, appends the triangles of each sub-mesh to one list, then welds both arrays
 * together as the last step. A failure inside the sub-mesh loop returns with the arrays partly
 * filled, so their contents count only when the result is true.
 */
#include "Runtime/PhysicsModule/ExtractCollisionData.h"

#include <vector>

#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/TriangleStrips.h"
#include "Runtime/Utilities/VertexWeld.h"

bool ExtractCollisionData(Mesh& mesh, DynamicArray<Vector3f>& vertices, DynamicArray<uint16_t>& indices,
                          DynamicArray<uint16_t>& remap)
{
    const uint32_t count = mesh.GetVertexCount();
    if (count == 0)
        return false;
    if (!mesh.GetIsReadable())
    {
        ErrorString("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible",
                    mesh.GetInstanceID());
        return false;
    }
    // The array is sized first because GetVertices writes through a raw pointer.
    vertices.resize(count);
    mesh.GetVertices(vertices.data());
    indices.clear();
    for (int subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh)
    {
        const SubMesh& range = mesh.GetSubMesh(subMesh);
        const uint16_t* buffer = mesh.GetSubMeshBuffer(uint32_t(subMesh));
        // Indices are appended with no offset, so each sub-mesh must already index the whole
        // mesh's vertex array.
        if (range.topology == kPrimitiveTriangles)
            indices.insert(indices.end(), buffer, buffer + range.indexCount);
        else if (range.topology == kPrimitiveTriangleStrip)
        {
            // The list needs three indices per triangle before Destripify fills it: 2 counted
            // triangles give room for 6.
            std::vector<uint16_t> list(size_t(CountTrianglesInStrip(buffer, range.indexCount)) * 3);
            Destripify(buffer, range.indexCount, list.data());
            indices.insert(indices.end(), list.begin(), list.end());
        }
        else
        {
            ErrorString("Failed to extract collision data: non-triangle mesh.");
            return false;
        }
    }
    WeldVertices(vertices, indices, remap);
    return true;
}
