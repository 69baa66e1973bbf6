#pragma once
// The stored form of a compressed mesh: positions, texture coordinates,
// normals and tangents quantised by level, signs, colours, skin and indices
// in packed bit vectors. A mesh stored uncompressed writes it empty.
#include "Runtime/Meshes/PackedBitVector.h"

#include <cstdint>
#include <vector>

class Mesh;

struct CompressedMesh
{
    PackedFloatVector m_Vertices, m_UV, m_BindPoses, m_Normals, m_Tangents;
    PackedIntVector m_Weights, m_NormalSigns, m_TangentSigns, m_BoneIndices, m_Triangles, m_Colors;

    // Level 1 to 3 (1 keeps the most); other levels store no positions,
    // texture coordinates, normals or tangents.
    void Compress(const Mesh& mesh, int level);
    // Null when the mesh was rebuilt, else why the data cannot be used; the
    // mesh is then to be refused.
    const char* Decompress(Mesh& mesh) const;

    static const char* GetTypeString() { return "CompressedMesh"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        transfer.Transfer(m_BindPoses, "m_BindPoses");
        transfer.Transfer(m_Normals, "m_Normals");
        transfer.Transfer(m_Tangents, "m_Tangents");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_NormalSigns, "m_NormalSigns");
        transfer.Transfer(m_TangentSigns, "m_TangentSigns");
        transfer.Transfer(m_BoneIndices, "m_BoneIndices");
        transfer.Transfer(m_Triangles, "m_Triangles");
        transfer.Transfer(m_Colors, "m_Colors");
    }
};
