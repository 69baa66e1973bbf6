#pragma once
// One fuzz input: a TerrainData's stored form read, checked and queried the
// way loading and the height queries do, then destroyed. Needs the terrain
// classes started.
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Terrain/TerrainData.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline void FuzzTerrainDataInput(const std::uint8_t* data, std::size_t size)
{
    // A stored object is never empty (the reader is given no block to read).
    if (size == 0)
        return;
    auto* terrain = static_cast<TerrainData*>(Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ByteSource reader(std::vector<unsigned char>(data, data + size), 64);
    BinaryReadTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedReader().InitRead(reader, 0, size);
    terrain->VirtualTransfer(transfer);
    transfer.GetCachedReader().End();
    terrain->CheckConsistency();
    Heightmap& heightmap = terrain->GetHeightmap();
    if (!heightmap.CheckLayout().empty())
        heightmap.Clear();
    std::vector<int> recomputed;
    heightmap.RecomputeDirtyPatches(recomputed);
    for (float u : {-0.5f, 0.0f, 0.3f, 1.0f, 2.0f})
    {
        volatile float height = heightmap.GetInterpolatedHeight(u, 1.0f - u);
        (void)height;
    }
    // The detail patches as the wake-up leaves them, counted for every
    // mode with every prototype given the grass quad, so that each stored
    // count a layer names is read.
    DetailDatabase& details = terrain->GetDetailDatabase();
    details.CheckPatches("fuzz");
    details.PackPreloadedAtlas(); // the loading thread's half, over whatever the list names
    for (DetailPrototype& prototype : details.m_DetailPrototypes)
    {
        prototype.vertices.assign(4, Vector3f(0.0f, 0.0f, 0.0f));
        prototype.triangles = {0, 1, 2, 2, 3, 0};
    }
    for (const DetailPatch& patch : details.GetPatches())
        for (int mode = kDetailBillboard; mode <= kDetailGrass; ++mode)
        {
            int vertices = 0, indices = 0;
            details.CountPatchGeometry(patch, mode, 1.0f, vertices, indices);
        }
    DestroySingleObject(terrain);
}
