// Immediate mode on the Metal device: vertices collect on the CPU and go
// through the dynamic buffer in one draw per batch; a long batch is cut at
// a primitive boundary once it holds 2044 vertices.
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/VBO.h"

#include <algorithm>

namespace
{
constexpr size_t kMetalImmediateCutVertices = 2044;

// The channels of a shader pass bound without its vertex inputs (the
// threaded device's render side passes none): every channel the immediate
// vertex carries, each on its own input.
ChannelAssigns MetalImmediateShaderChannels()
{
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, 1);
    channels.Bind(kChannelNormal, 3);
    channels.Bind(kChannelColor, kColorInput);
    channels.Bind(kChannelTexCoord0, 5);
    channels.Bind(kChannelTexCoord1, 6);
    return channels;
}
} // namespace

uint8_t MetalImmediateColorByte(float channel)
{
    if (channel > 1.0f)
        return 255;
    return uint8_t(std::max(channel, 0.0f) * 255.0f + 0.5f);
}

void GfxDeviceMetal::ImmediateBegin(int topology)
{
    m_ImmediateTopology = topology;
    std::vector<MetalImmediateVertex>().swap(m_ImmediateVertices);
    m_ImmediateColorSet = false;
}

void GfxDeviceMetal::ImmediateVertex(float x, float y, float z)
{
    const size_t count = m_ImmediateVertices.size();
    const size_t primitive = m_ImmediateTopology == kPrimitiveTriangles ? 3 : 4;
    if (count >= kMetalImmediateCutVertices && count % primitive == 0)
    {
        const bool colorSet = m_ImmediateColorSet;
        ImmediateEnd();
        ImmediateBegin(m_ImmediateTopology);
        m_ImmediateColorSet = colorSet;
    }
    m_ImmediateCurrent.position[0] = x;
    m_ImmediateCurrent.position[1] = y;
    m_ImmediateCurrent.position[2] = z;
    m_ImmediateVertices.push_back(m_ImmediateCurrent);
}

void GfxDeviceMetal::ImmediateNormal(float x, float y, float z)
{
    m_ImmediateCurrent.normal[0] = x;
    m_ImmediateCurrent.normal[1] = y;
    m_ImmediateCurrent.normal[2] = z;
}

void GfxDeviceMetal::ImmediateColor(float r, float g, float b, float a)
{
    const float channels[4] = {r, g, b, a};
    for (int c = 0; c < 4; ++c)
        m_ImmediateCurrent.color[c] = MetalImmediateColorByte(channels[c]);
    m_ImmediateColorSet = true;
}

void GfxDeviceMetal::ImmediateTexCoordAll(float x, float y, float z)
{
    for (int unit = 0; unit < MetalImmediateVertex::kTexCoordUnits; ++unit)
        ImmediateTexCoord(unit, x, y, z);
}

void GfxDeviceMetal::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit >= MetalImmediateVertex::kTexCoordUnits)
    {
        ErrorString(Format("Invalid unit for GL texcoord (got %i but only 0..%i valid)", unit,
                           MetalImmediateVertex::kTexCoordUnits - 1));
        return;
    }
    float* coords = m_ImmediateCurrent.texCoords[unit];
    coords[0] = x;
    coords[1] = y;
    coords[2] = z;
}

void GfxDeviceMetal::ImmediateEnd()
{
    if (m_ImmediateVertices.empty())
        return;
    int unitCount = 0;
    if (!IsShaderActive(kShaderVertex))
    {
        m_Channels = ChannelAssigns();
        m_Channels.Bind(kChannelVertex, 1);
        unitCount = m_FF.unitCount;
    }
    else if (m_Channels.GetTargetMap() == 0)
        m_Channels = MetalImmediateShaderChannels();
    // Else the pass's own assignment, copied when its programs were bound.
    static_cast<DynamicMetalVBO&>(GetDynamicVBO())
        .DrawImmediate(m_ImmediateTopology, unitCount, m_Channels, int(m_ImmediateVertices.size()),
                       m_ImmediateVertices.data());
    m_ImmediateVertices.clear();
}
