#pragma once
// Drawing renderers unlit with another shader, chosen per material by the
// value of a shader tag ("RenderType" for depth textures): every pass of
// the matching subshader, sorted by sorting layer, order, subshader and
// depth; no lights, lightmaps, batching or queues.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Camera/RenderLoops/RenderItem.h"
#include "Runtime/Core/Math/Matrix4x4.h"

class Shader;
class VisibleSet;

struct ReplacementItem
{
    float depth = 0;
    std::int32_t subShaderIndex = 0;
    Ruvov::Material* material = nullptr;
    VisibleRendererRecord* node = nullptr;
    Shader* shader = nullptr;
    std::int32_t materialIndex = 0;
    std::uint32_t sortingKey = 0;
    std::uint16_t distanceSortingOrder = 0;
};

bool ReplacementItemBefore(const ReplacementItem& a, const ReplacementItem& b);
void RenderNodesWithShader(VisibleSet& visible, Shader& shader, const std::string& tagName);
void RenderItemsWithShader(const std::vector<RenderItem>& items, Shader& shader, const std::string& tagName);
void SortAndRenderReplacementItems(const Matrix4x4f& viewMatrix, std::vector<ReplacementItem>& items);
