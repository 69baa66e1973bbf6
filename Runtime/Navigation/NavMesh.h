#pragma once
// The baked navigation mesh of a level (an asset): the tile set bytes and the
// terrains it was baked over. Loading builds the live mesh, its own query
// and, where the mesh needs one, the height query.
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Navigation/HeightMeshQuery.h"

#include <cstdint>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

class NavMesh : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 194;
    static constexpr int kQueryNodes = 2048;

    NavMesh(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~NavMesh() override;
    static const char* GetTypeString() { return "NavMesh"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // (Re)builds the live objects; "Creating NavMesh failed" when the data
    // does not load. Empty data or a set without tiles leaves none, silently.
    void Create();
    void Cleanup();

    dtNavMesh* GetNavMesh() const { return m_DtNavMesh; }
    dtNavMeshQuery* GetNavMeshQuery() const { return m_DtNavMeshQuery; }
    const HeightMeshQuery* GetHeightMeshQuery() const { return m_HeightMeshQuery; }

    std::vector<uint8_t> m_MeshData;
    std::vector<HeightmapData> m_Heightmaps;

private:
    dtNavMesh* m_DtNavMesh = nullptr;
    dtNavMeshQuery* m_DtNavMeshQuery = nullptr;
    HeightMeshQuery* m_HeightMeshQuery = nullptr;
};
