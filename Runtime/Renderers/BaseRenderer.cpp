#include "Runtime/Renderers/BaseRenderer.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/MurmurHash.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

BaseRenderer::BaseRenderer(RendererType type) : m_RendererType(type) {}

void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
    {
        m_LightmapIndex = kNoLightmap;
        return;
    }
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
        m_TransformDirty = false;
        m_BoundsDirty = false;
    }
    return m_TransformInfo;
}

std::uint32_t BaseRenderer::ComputeCustomPropertiesHash()
{
    m_CustomPropertiesHash = 0;
    if (m_CustomProperties != nullptr)
    {
        const DynamicArray<float>& values = m_CustomProperties->GetValues();
        m_CustomPropertiesHash = MurmurHash2A(values.data(), values.size() * sizeof(float), kCustomPropertiesHashSeed);
    }
    return m_CustomPropertiesHash;
}
