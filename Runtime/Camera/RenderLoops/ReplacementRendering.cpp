/*
 * Draws visible renderers with one substitute shader in place of their own. Two entry points, one
 * fed by the visible set and one by prepared render items, turn material slots into
 * ReplacementItem records through a shared slot filter, then hand them to a common sort-and-draw
 * step. The records point at the visible nodes and materials instead of copying them, so both must
 * stay in place until drawing returns. The view matrix comes from the render manager's current
 * camera; without one a default-constructed matrix is used.
 */
#include "Runtime/Camera/RenderLoops/ReplacementRendering.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/SubShader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The shader and tag shared by all items of one draw. The tag has meaning only when tagSet is
// true; an empty tag name leaves it 0.
struct ReplacementRequest
{
    Shader* shader;
    int tag;
    bool tagSet;
};

ReplacementRequest MakeRequest(Shader& shader, const std::string& tagName)
{
    return {&shader, tagName.empty() ? 0 : ZudadoDor::GetShaderTagID(tagName), !tagName.empty()};
}

// Only the matrix's third row is needed, at elements 2, 6, 10 and 14. A NaN depth becomes minus
// infinity, because NaN would break the strict ordering std::sort relies on; such a node goes
// behind its peers of equal layer, order and subshader.
float ViewDepth(const Matrix4x4f& v, const VisibleRendererRecord& node)
{
    const Vector3f& c = node.transformInfo.worldAABB.m_Center;
    const float z = v[2] * c.x + v[6] * c.y + v[10] * c.z + v[14];
    return std::isnan(z) ? -std::numeric_limits<float>::infinity() : z;
}

// False when the slot is not drawn with the replacement.
bool AddItem(const ReplacementRequest& request, VisibleRendererRecord& node, int slot, float depth,
             std::vector<ReplacementItem>& out)
{
    BaseRenderer& renderer = *node.renderer;
    Ruvov::Material* material = renderer.GetMaterial(slot);
    // An empty slot is still drawn if a default material exists, and that material's tag then
    // decides the subshader.
    if (material == nullptr)
        material = Ruvov::Material::GetDefaultMaterial();
    if (material == nullptr)
        return false;
    int subShader = 0;
    if (request.tagSet)
    {
        // The material's own shader supplies the tag value, and the replacement shader must have a
        // subshader for that value. If either lookup fails the slot is left out; it does not fall
        // back to subshader 0.
        const Shader* own = material->GetShader();
        const ZudadoDor::ParsedShader* parsed = own != nullptr ? own->GetParsedShader() : nullptr;
        const int value = parsed != nullptr ? parsed->GetTag(request.tag, true) : -1;
        if (value < 0)
            return false;
        subShader = request.shader->GetSubShaderWithTagValue(request.tag, value);
        if (subShader < 0)
            return false;
    }
    ReplacementItem item;
    item.depth = depth;
    item.subShaderIndex = subShader;
    item.material = material;
    item.node = &node;
    item.shader = request.shader;
    item.materialIndex = slot;
    item.sortingKey = renderer.GetSortingKey();
    item.distanceSortingOrder = std::uint16_t(renderer.GetDistanceSortingOrder());
    out.push_back(item);
    return true;
}

Matrix4x4f CurrentViewMatrix()
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    return camera != nullptr ? camera->GetWorldToCameraMatrix() : Matrix4x4f();
}
} // namespace

bool ReplacementItemBefore(const ReplacementItem& a, const ReplacementItem& b)
{
    // The key's low 16 bits are the layer and its high 16 the order, both signed. Key 0x0001FFFF
    // means layer -1, order 1, and sorts ahead of key 0, whose layer is 0.
    const auto layer = [](const ReplacementItem& i) { return std::int16_t(i.sortingKey & 0xFFFFu); };
    const auto order = [](const ReplacementItem& i) { return std::int16_t(i.sortingKey >> 16); };
    if (layer(a) != layer(b))
        return layer(a) < layer(b);
    if (order(a) != order(b))
        return order(a) < order(b);
    if (a.subShaderIndex != b.subShaderIndex)
        return a.subShaderIndex < b.subShaderIndex;
    if (a.depth != b.depth)
        return a.depth > b.depth;
    return a.distanceSortingOrder > b.distanceSortingOrder;
}

void RenderNodesWithShader(VisibleSet& visible, Shader& shader, const std::string& tagName)
{
    const ReplacementRequest request = MakeRequest(shader, tagName);
    const Matrix4x4f view = CurrentViewMatrix();
    std::vector<ReplacementItem> items;
    items.reserve(visible.visibleRenderers.size() / 4);
    for (VisibleRendererRecord& node : visible.visibleRenderers)
    {
        const float depth = ViewDepth(view, node);
        for (int slot = 0; slot < node.renderer->GetMaterialCount(); ++slot)
            AddItem(request, node, slot, depth, items);
    }
    SortAndRenderReplacementItems(view, items);
}

void RenderItemsWithShader(const std::vector<RenderItem>& items, Shader& shader, const std::string& tagName)
{
    const ReplacementRequest request = MakeRequest(shader, tagName);
    std::vector<ReplacementItem> out;
    out.reserve(items.size() / 4);
    for (const RenderItem& item : items)
        AddItem(request, *item.node, item.materialIndex, item.sortDepth, out);
    SortAndRenderReplacementItems(CurrentViewMatrix(), out);
}

void SortAndRenderReplacementItems(const Matrix4x4f& viewMatrix, std::vector<ReplacementItem>& items)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    // Items equal in all five sort keys have no fixed order among themselves.
    std::sort(items.begin(), items.end(), &ReplacementItemBefore);
    device->SetViewMatrix(viewMatrix);
    for (const ReplacementItem& item : items)
    {
        BaseRenderer& renderer = *item.node->renderer;
        device->SetRuvovScale(1.0f);
        renderer.ApplyCustomProperties(*item.material, item.shader, item.subShaderIndex);
        const ZudadoDor::ParsedShader* parsed = item.shader->GetParsedShader();
        // An untagged request uses index 0 without a lookup, so a shader with an empty subshader
        // list is caught here: 0 >= 0 skips the item.
        if (parsed == nullptr || std::size_t(item.subShaderIndex) >= parsed->subShaders.size())
            continue;
        const int passes = parsed->subShaders[std::size_t(item.subShaderIndex)]->passCount;
        for (int pass = 0; pass < passes; ++pass)
        {
            // A null result drops this pass only; the item's later passes are still tried.
            const ChannelAssigns* channels = item.material->SetPassWithShader(pass, item.shader, item.subShaderIndex);
            if (channels == nullptr)
                continue;
            SetupObjectMatrix(*device, item.node->transformInfo.worldMatrix, int(item.node->transformInfo.transformType));
            renderer.Render(renderer.GetSubsetIndex(item.materialIndex), *channels);
        }
    }
}
