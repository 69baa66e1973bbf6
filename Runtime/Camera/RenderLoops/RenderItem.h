#pragma once
// One draw record per visible renderer and material slot, shared by the
// render loops: what sorting reads, packed, and the node it draws.
#include <cstdint>

struct VisibleRendererRecord;
class Shader;
namespace Ruvov
{
class Material;
}

struct RenderItem
{
    Ruvov::Material* material = nullptr;
    std::int16_t queue = 0;
    std::int16_t subsetIndex = 0;
    std::int16_t subShaderIndex = -1; // -1: the shader's own choice
    std::uint16_t materialIndex = 0;
    std::uint16_t lightmapIndex = 255;
    std::uint16_t distanceSortingOrder = 0;
    std::int32_t staticBatchKey = 0;
    float sortDepth = 0; // larger is nearer; never NaN
    float viewDistance = 0;
    VisibleRendererRecord* node = nullptr;
    Shader* shader = nullptr;
    std::uint32_t sortingKey = 0; // order in the high half, layer in the low half
};

inline std::int16_t SortingLayerOf(const RenderItem& item) { return std::int16_t(item.sortingKey & 0xFFFFu); }
inline std::int16_t SortingOrderOf(const RenderItem& item) { return std::int16_t(item.sortingKey >> 16); }
