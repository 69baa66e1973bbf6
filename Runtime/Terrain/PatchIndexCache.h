#pragma once
// The 16 index strips of a 17 x 17-vertex terrain patch, one per edge mask
// (bit 0 the -x side, bit 1 +x, bit 2 +z, bit 3 -z). A clear bit means the
// neighbour on that side is one level coarser, so the edge uses only its
// even vertices and no crack opens. Vertex v(i, j) is number i * 17 + j.
// Entries are built on first request.
#include <array>
#include <cstdint>
#include <vector>

class PatchIndexCache
{
public:
    static constexpr int kMasks = 16;

    // The strip for the mask (taken modulo 16); empty when the triangles do
    // not make one strip, and then that mask draws nothing.
    const std::vector<uint16_t>& GetIndices(int edgeMask);

    // The triangle list a mask's strip is made from, three indices each.
    static std::vector<int> BuildTriangles(int edgeMask);

private:
    std::array<std::vector<uint16_t>, kMasks> m_Strips;
    std::array<bool, kMasks> m_Built{};
};
