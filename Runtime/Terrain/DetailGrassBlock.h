#pragma once
// Four grass instances of one sample cell placed and written at once: each
// value worked out in the lanes of four-float vectors in the order the
// one-instance code takes it, so the vertices, indices and boxes come out
// bit for bit as that code writes them. Only for a mesh whose channels lie
// in one interleaved stream: position, normal, colour, uv0, uv1.
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GfxDevice/Kernels/Float4.h"
#include "Runtime/Terrain/DetailDatabase.h"

#include <cstdint>
#include <vector>

class Heightmap;
class HeightmapNormalCache;
struct VertexData;

// What every block of one prototype reads, worked out once a layer.
struct GrassBlockPrototype
{
    int vertexCount = 0, indexCount = 0;
    float minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0, noiseSpread = 0;
    float4 healthy[4]{}, dry[4]{}; // channel c in every lane of element c
    std::vector<float4> corners;        // vertex j's x, y and z, each in every lane
    std::vector<float4> uvs;            // vertex j's uv in the first two lanes
    std::vector<std::uint16_t> tints;   // vertex j's colour channels, widened
    std::vector<std::uint16_t> indices; // four instances' triangles from vertex 0

    explicit GrassBlockPrototype(const DetailPrototype& prototype);
};

// Where the blocks of one patch go.
struct GrassBlockOutput
{
    std::uint8_t* vertices = nullptr; // the first vertex of the interleaved stream
    std::uint16_t* indices = nullptr;
    MinMaxAABB* vertexBox = nullptr;
    MinMaxAABB* indexBox = nullptr; // grown as well when not null

    static constexpr std::uint32_t kStride = 44;
    // Null vertices when the mesh's channels are laid out otherwise.
    static GrassBlockOutput Of(const VertexData& data, std::uint16_t* indices);
};

// The cell's placement inputs: its corner in the terrain's 0..1 square, the
// cell size and the terrain size.
struct GrassBlockCell
{
    float u = 0, v = 0, size = 0;
    Vector3f terrainSize;
};

// Writes `written` instances as `blocks` blocks of four: two full blocks,
// or one block of which the first 1 to 4 instances are written. Draws their
// random numbers from `random` in the one-instance order (a part-written
// block draws for all four: the generator is reseeded for the next cell)
// and writes their vertices from `firstVertex` and indices from
// `firstIndex`. Two blocks at once let noise, heights and normals run eight
// lanes wide.
void WriteGrassBlocks(const GrassBlockPrototype& prototype, const GrassBlockCell& cell, int blocks, int written,
                      DetailDatabase::Random& random, const Heightmap& heightmap, HeightmapNormalCache& groundNormals,
                      const GrassBlockOutput& out, std::uint32_t firstVertex, std::uint32_t firstIndex);
