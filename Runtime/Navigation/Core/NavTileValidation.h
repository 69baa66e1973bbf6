#pragma once
// Baked tiles come from files: before the mesh sets a pointer into a tile it
// checks every count, section, index and coordinate against the blob.
#include "Runtime/Navigation/Core/NavStatus.h"

#include <cstdint>

// Success, or failure with wrong magic, wrong version or invalid parameter.
// maxPolys: how many polygons a reference of the mesh can address.
dtStatusCode validateTileData(const uint8_t* data, int size, uint32_t maxPolys);

// Byte offsets of the sections of a tile whose header passed validation.
struct dtTileSections
{
    int64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMeshLinks, end;
};
dtTileSections tileSectionsOf(const struct dtTileHeader& header);
