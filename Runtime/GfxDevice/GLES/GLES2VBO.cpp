#include "Runtime/GfxDevice/GLES/GLES2VBO.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kColorChannel = 2;
constexpr int kColorInput = 2;



// Vertex inputs 1-3 are locations 0-2; inputs 5-12 locations 3-10.
int LocationOfInput(int input)
{
    if (input >= 1 && input <= 3)
        return input - 1;
    if (input >= 5 && input <= 12)
        return input - 2;
    return -1;
}

GLenum PrimitiveMode(int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip: return GL_TRIANGLE_STRIP;
    case kPrimitiveLines: return GL_LINES;
    case kPrimitiveLineStrip: return GL_LINE_STRIP;
    case kPrimitivePoints: return GL_POINTS;
    default: return GL_TRIANGLES;
    }
}

bool ColorBound(const ChannelAssigns& channels)
{
    return channels.GetSourceForTarget(kColorInput) == kColorChannel;
}

// Prepares the draw; false when nothing may be drawn.
bool Prepare(GfxDeviceGLES20& device, const ChannelAssigns& channels, int topology)
{
    device.SetVertexColorBound(ColorBound(channels));
    device.SetTopology(topology);
    device.BeforeDrawCall(false);
    return device.CanDraw();
}

void DrawIndices(GfxDeviceGLES20& device, const uint16_t* indices, uint32_t indexCount, int topology,
                 uint32_t vertexCount)
{
    std::vector<uint16_t> triangles;
    if (topology == kPrimitiveQuads)
    {
        const uint32_t quads = indexCount / 4;
        triangles.resize(quads * 6);
        ConvertQuadIndicesToTriangles(triangles.data(), static_cast<int>(triangles.size() * 2), indices,
                                      static_cast<int>(quads));
        indices = triangles.data();
        indexCount = quads * 6;
    }
    gGL->DrawElements(PrimitiveMode(topology), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
    device.GetFrameStats().AddDrawCall(GetPrimitiveCount(static_cast<int>(indexCount),
                                                         topology == kPrimitiveQuads ? kPrimitiveTriangles : topology),
                                       static_cast<int>(vertexCount));
}
} // namespace

EnabledVertexAttributesGLES& GetEnabledVertexAttributesGLES()
{
    static EnabledVertexAttributesGLES enabled;
    return enabled;
}

void ResetVertexAttributeCacheGLES20()
{
    GetEnabledVertexAttributesGLES() = EnabledVertexAttributesGLES();
}

bool SetupVertexAttributesGLES20(const ChannelAssigns& channels, const ChannelInfo* channelInfo,
                                 const StreamInfo* streams, const uint8_t* base)
{
    bool ok = true;
    uint32_t enabled = 0;
    const int maxAttributes = std::min(GetGraphicsCaps().gles.maxVertexAttributes, 32);
    for (int input = 1; input <= 12; ++input)
    {
        const int channel = channels.GetSourceForTarget(input);
        const int location = LocationOfInput(input);
        if (channel == kNoChannel || channel >= kShaderChannelCount || location < 0 || location >= maxAttributes)
            continue;
        const ChannelInfo& info = channelInfo[channel];
        if (info.dimension == 0)
            continue;
        GLenum type;
        GLint size = info.dimension;
        GLboolean normalized = GL_FALSE;
        switch (info.format)
        {
        case 0: type = GL_FLOAT; break;
        case 1: type = GL_HALF_FLOAT_OES; break;
        case 2: type = GL_UNSIGNED_BYTE; size = 4; normalized = GL_TRUE; break;
        case 3: type = GL_BYTE; break;
        default:
            ErrorString("Unknown vertex channel format");
            ok = false;
            continue;
        }
        const StreamInfo& stream = streams[info.stream];
        gGL->VertexAttribPointer(location, size, type, normalized, stream.stride, base + stream.offset + info.offset);
        enabled |= 1u << location;
    }
    EnabledVertexAttributesGLES& known = GetEnabledVertexAttributesGLES();
    const uint32_t changed = known.known ? (enabled ^ known.mask) : 0xFFFFFFFFu;
    for (int location = 0; location < maxAttributes; ++location)
    {
        const uint32_t bit = 1u << location;
        if (!(changed & bit))
            continue;
        if (enabled & bit)
            gGL->EnableVertexAttribArray(location);
        else
            gGL->DisableVertexAttribArray(location);
    }
    known.mask = enabled;
    known.known = true;
    return ok;
}

void GLES2VBO::UploadVertexData(const SourceVertexData& data)
{
    std::copy(data.streams, data.streams + kMaxVertexStreams, m_Streams);
    CopyAllVertexStreams(data);
}

void GLES2VBO::UploadIndexData(const SourceIndexData& data)
{
    m_Indices.assign(data.indices, data.indices + data.count);
}

void GLES2VBO::DrawSubMesh(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                           uint32_t, uint32_t vertexCount)
{
    if (firstIndexByte / 2 + indexCount > m_Indices.size() || !GetCopyData())
        return;
    if (!Prepare(m_Device, channels, topology))
        return;
    SetupVertexAttributesGLES20(channels, GetCopyChannels(), GetCopyStreams(), GetCopyData());
    DrawIndices(m_Device, m_Indices.data() + firstIndexByte / 2, indexCount, topology, vertexCount);
}

void GLES2VBO::DrawWithIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                               int topology, uint32_t, uint32_t, uint32_t vertexCount)
{
    if (!indices || !GetCopyData() || !Prepare(m_Device, channels, topology))
        return;
    SetupVertexAttributesGLES20(channels, GetCopyChannels(), GetCopyStreams(), GetCopyData());
    DrawIndices(m_Device, indices, indexCount, topology, vertexCount);
}
