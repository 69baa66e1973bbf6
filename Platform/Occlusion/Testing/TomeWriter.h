#pragma once
// Builds tome bytes for tests: objects, clusters and gates in order of
// addition, written with a header that the loader accepts.
#include <cstdint>
#include <vector>

#include "Platform/Occlusion/OcclusionTome.h"

namespace Occlusion
{
class TomeWriter
{
public:
    TomeBox Box(float x0, float y0, float z0, float x1, float y1, float z1) const { return {{x0, y0, z0}, {x1, y1, z1}}; }
    int AddObject(std::uint32_t userIndex, std::uint32_t cluster, const TomeBox& box)
    {
        objects.push_back({userIndex, cluster, box});
        return int(objects.size()) - 1;
    }
    int AddCluster(const TomeBox& box)
    {
        clusters.push_back(box);
        return int(clusters.size()) - 1;
    }
    int AddGate(std::uint32_t userIndex, std::uint32_t a, std::uint32_t b, const TomeBox& box)
    {
        gates.push_back({userIndex, a, b, box});
        return int(gates.size()) - 1;
    }
    std::vector<std::uint8_t> Write() const;

    TomeHeader header{kTomeMagic, kTomeByteOrder, kTomeVersion, 0, 0, 0, 0, 0};
    std::vector<TomeObject> objects;
    std::vector<TomeBox> clusters;
    std::vector<TomeGate> gates;
};
} // namespace Occlusion
