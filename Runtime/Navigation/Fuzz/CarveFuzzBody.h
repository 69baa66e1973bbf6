#pragma once
// One fuzz input for carving: ten floats of a box (position, half extents,
// turn about y, scale) followed by a tile set. Whatever tiles load are
// carved with the box and then searched. Needs no engine classes.
#include "Runtime/Navigation/CarveMesh.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"
#include "Runtime/Navigation/NavMeshCarving.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

inline void FuzzCarveTileSetInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kBoxBytes = 10 * sizeof(float);
    if (size < kBoxBytes || size > (1u << 24))
        return;
    float box[10];
    std::memcpy(box, data, kBoxBytes);
    // Tiles are read in place, so they need the alignment of their records.
    const std::size_t setSize = size - kBoxBytes;
    std::vector<std::uint32_t> aligned((setSize + 3) / 4);
    if (setSize > 0)
        std::memcpy(aligned.data(), data + kBoxBytes, setSize);
    navtest::MeshPtr mesh(dtNavMesh::create());
    mesh->loadTileSet(reinterpret_cast<const std::uint8_t*>(aligned.data()), int(setSize));

    Matrix4x4f transform;
    const float c = std::cos(box[6]), s = std::sin(box[6]);
    transform[0] = c * box[7], transform[2] = -s * box[7];
    transform[5] = box[8];
    transform[8] = s * box[9], transform[10] = c * box[9];
    transform[12] = box[0], transform[13] = box[1], transform[14] = box[2];
    const Vector3f halfExtents(box[3], box[4], box[5]);
    const Vector3f position(box[0], box[1], box[2]);
    const CarveBounds bounds{position - halfExtents, position + halfExtents};
    for (int i = 0; i < mesh->maxTiles(); ++i)
    {
        const dtMeshTile& tile = *mesh->tileAt(i);
        if (tile.header == nullptr)
            continue;
        CarveTile(*mesh, tile, 1, &transform, &halfExtents, &bounds);
        if (tile.header == nullptr)
            continue;
        navtest::QueryPtr query(dtNavMeshQuery::create(mesh.get(), 64));
        dtQueryFilter filter;
        const float extents[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float nearest[3];
        if (query)
            query->findNearestPoly(tile.header->bmin, extents, &filter, &ref, nearest);
    }
}

// Seeds: builder tile sets (with and without connections) and a few boxes.
inline std::vector<std::vector<std::uint8_t>> CarveFuzzSeeds()
{
    dtNavMeshSetup setup = navtest::StandardSetup();
    setup.maxPolys = 1024;
    const NavMeshTileBuilder builder(setup);
    const std::vector<std::vector<std::uint8_t>> sets = {
        builder.buildTileSet({navtest::GridTile(setup, 0, 0, 5)}),
        builder.buildTileSet({navtest::WallTile(setup, true), navtest::GridTile(setup, 1, 0, 3)}),
    };
    const float boxes[][10] = {{5, 0, 5, 0.5f, 1, 0.5f, 0, 1, 1, 1},
                               {3, 0, 7, 1.5f, 1, 0.3f, 0.7f, 1, 1, 2},
                               {10, 0, 5, 2, 1, 2, 0, 1, 1, 1}};
    std::vector<std::vector<std::uint8_t>> seeds;
    for (const std::vector<std::uint8_t>& set : sets)
        for (const float* box : boxes)
        {
            std::vector<std::uint8_t> seed(sizeof(float) * 10);
            std::memcpy(seed.data(), box, seed.size());
            seed.insert(seed.end(), set.begin(), set.end());
            seeds.push_back(seed);
        }
    return seeds;
}
