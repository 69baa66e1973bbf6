/*
 * Keeps the state that draws read from a renderer and passes its property block either into a
 * material or straight to the device. Transform information is lazy: GetWorldAABB goes through
 * GetTransformInfo, which calls the derived class's UpdateTransformInfo only while a dirty flag is
 * set. The LOD fade set-up switches a global shader keyword, so its effect outlasts the object it
 * was called for.
 */
#include "Runtime/Renderers/BaseRenderer.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Renderers/CustomPropertiesHash.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/SubShader.h"

#include <algorithm>
#include <cstring>

BaseRenderer::BaseRenderer(RendererType type) : m_RendererType(type) {}

void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
    {
        m_LightmapIndex = kNoLightmap;
        return;
    }
    // The cast turns negative values into huge ones, so one comparison rejects both ends: -5
    // becomes 4294967291. 255 passes without a log but equals kNoLightmap, so it reads back as -1.
    if (std::uint32_t(index) > 255u)
    {
        ErrorString("Lightmap index must be less than 256");
        m_LightmapIndex = kNoLightmap;
        return;
    }
    m_LightmapIndex = std::uint8_t(index);
}

void BaseRenderer::GetWorldAABB(AABB& out)
{
    out = GetTransformInfo().worldAABB;
}

const TransformInfo& BaseRenderer::GetTransformInfo()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        // Cleared only after the update, because an override may read both flags to decide what to
        // recompute.
        m_TransformDirty = false;
        m_BoundsDirty = false;
    }
    return m_TransformInfo;
}

std::uint32_t BaseRenderer::ComputeCustomPropertiesHash()
{
    m_CustomPropertiesHash = m_CustomProperties != nullptr ? HashCustomProperties(*m_CustomProperties) : 0;
    return m_CustomPropertiesHash;
}

void BaseRenderer::ApplyCustomProperties(Ruvov::Material& material, Shader* shader, int subShaderIndex) const
{
    if (m_CustomProperties == nullptr || m_CustomProperties->IsEmpty() || shader == nullptr)
        return;
    const ZudadoDor::ParsedShader* parsed = shader->GetParsedShader();
    if (parsed == nullptr || subShaderIndex < 0 || std::size_t(subShaderIndex) >= parsed->subShaders.size())
        return;
    const auto& used = parsed->subShaders[std::size_t(subShaderIndex)]->propertyNames;
    if (used.empty())
        return;
    const float* values = m_CustomProperties->GetValues().data();
    for (const MaterialPropertyRecord& entry : m_CustomProperties->GetProperties())
    {
        FastPropertyName name;
        name.index = entry.name;
        if (std::find(used.begin(), used.end(), name) == used.end())
            continue;
        // Offsets count floats in the block's single value buffer, so a 4x4 entry at offset 5
        // covers floats 5 to 20. A record of a shape not listed below is skipped.
        const float* v = values + entry.offset;
        if (entry.rows == 1 && entry.columns == 4)
            material.SetColor(name, ColorRGBAf{v[0], v[1], v[2], v[3]});
        else if (entry.rows == 1 && entry.columns == 1)
            material.SetFloat(name, v[0]);
        else if (entry.rows == 4 && entry.columns == 4)
        {
            Matrix4x4f matrix;
            std::memcpy(matrix.GetPtr(), v, 16 * sizeof(float));
            material.SetMatrix(name, matrix);
        }
    }
}

void SetupObjectLODFadeAndScale(GfxDevice& device, float lodFade, float invScale)
{
    const int lodFadeKeyword = ShaderKeywords::Get(EngineShaderKeyword::kLODFade);
    device.SetRuvovScale(invScale);
    device.GetBuiltinParamValues().SetScaleParam({0.0f, 0.0f, lodFade, invScale});
    // The fade is compared by its bits, so a single exact value turns the keyword off; a fade of
    // 1.0 has the bits 0x3F800000 and turns it on.
    std::uint32_t bits;
    std::memcpy(&bits, &lodFade, sizeof bits);
    if (bits == 0x3F7FBE77u)
        GetGlobalShaderKeywordSet().Disable(lodFadeKeyword);
    else
        GetGlobalShaderKeywordSet().Enable(lodFadeKeyword);
}

void BaseRenderer::SetCustomPropertiesOnDevice(GfxDevice& device) const
{
    if (const MaterialPropertyBlock* block = m_CustomProperties)
        device.SetMaterialProperties(block->GetProperties().data(), block->GetProperties().size(),
                                     block->GetValues().data(), block->GetValues().size());
}
