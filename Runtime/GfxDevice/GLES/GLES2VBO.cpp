/*
 * Uploads mesh vertices and 16-bit indices to GL buffers, or leaves small dynamic data in client
 * memory, and draws from whichever was chosen. An upload first refreshes the client copy, then
 * decides where the data lives; m_UsesVertexBuffer and m_UsesIndexBuffer record that choice, and
 * mapping, drawing and rebuilding follow it. m_Current picks the vertex buffer that draws read. A
 * draw goes through Prepare, which settles device state before attribute pointers are set, and the
 * array and element buffer bindings are put back to 0 afterwards.
 */
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/GfxDevice/GLES/BufferMemoryTagGLES.h"
#include "Runtime/GfxDevice/GLES/GLEnumsGLES.h"
#include "Runtime/GfxDevice/GLES/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

namespace
{
// Vertex inputs 1-3 are locations 0-2; inputs 5-12 locations 3-10.
int LocationOfInput(int input)
{
    if (input >= 1 && input <= 3)
        return input - 1;
    if (input >= 5 && input <= 12)
        return input - 2;
    return -1;
}

bool ColorBound(const ChannelAssigns& channels)
{
    return channels.GetSourceForTarget(kColorInput) == kColorChannel;
}

// Quads are converted into the device's shared scratch; the draw reads it
// from the GL buffer it went to, or from client memory.
void DrawIndices(GfxDeviceGLES20& device, const uint16_t* indices, uint32_t indexCount, int topology,
                 uint32_t vertexCount)
{
    uint32_t buffer = 0;
    if (topology == kPrimitiveQuads)
    {
        // Each quad becomes two triangles, six 16-bit indices or 12 bytes. Ten indices make 2
        // quads and 24 bytes; the two left over are dropped.
        const uint32_t quads = indexCount / 4;
        const uint32_t bytes = quads * 12;
        auto* triangles = static_cast<uint16_t*>(AcquireSharedBufferGLES20(device, GL_ELEMENT_ARRAY_BUFFER, bytes, false));
        if (!triangles)
            return;
        ConvertQuadIndicesToTriangles(triangles, static_cast<int>(bytes), indices, static_cast<int>(quads));
        buffer = SubmitSharedBufferGLES20(device, bytes, false);
        // With a buffer bound, GL takes the pointer as a byte offset, so null means its start;
        // buffer 0 means the triangles are read from client memory.
        indices = buffer ? nullptr : triangles;
        indexCount = quads * 6;
    }
    // Every draw path leaves the element buffer unbound; only a shared
    // buffer needs binding.
    if (buffer)
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    gGL->DrawElements(GetPrimitiveModeGLES(topology), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
    if (buffer)
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Quads are counted as triangles because indexCount was replaced: 8 quad indices are 12 by
    // now, which is 4 triangles.
    device.GetFrameStats().AddDrawCall(GetPrimitiveCount(static_cast<int>(indexCount),
                                                         topology == kPrimitiveQuads ? kPrimitiveTriangles : topology),
                                       static_cast<int>(vertexCount));
}
} // namespace

void ResetVertexAttributeCacheGLES20(EnabledVertexAttributesGLES& enabled)
{
    enabled = EnabledVertexAttributesGLES();
}

bool SetupVertexAttributesGLES20(EnabledVertexAttributesGLES& known, const ChannelAssigns& channels,
                                 const ChannelInfo* channelInfo, const StreamInfo* streams, const uint8_t* base)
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
        case 1: type = GetHalfFloatTypeGLES(); break;
        // Colours are four bytes whatever the dimension says, and normalised, so 255 reaches the
        // shader as 1.0.
        case 2: type = GL_UNSIGNED_BYTE; size = 4; normalized = GL_TRUE; break;
        case 3: type = GL_BYTE; break;
        default:
            // The attribute is left unpointed rather than given an unset type.
            ErrorString("Vertex channel has invalid type for GLES");
            ok = false;
            continue;
        }
        const StreamInfo& stream = streams[info.stream];
        // Prepare passes a null base when a vertex buffer is bound, which turns the sum into an
        // offset in that buffer; otherwise it is an address in client memory. GL captures the
        // array buffer binding here, so it must be set before this call.
        gGL->VertexAttribPointer(location, size, type, normalized, stream.stride, base + stream.offset + info.offset);
        enabled |= 1u << location;
    }
    // XOR leaves the arrays that differ: known 0111 and wanted 0101 give 0010, so only location 1
    // is switched off. Without a known mask every location is set.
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

namespace
{
void RegisterBufferGLES20(uint32_t name, uint32_t size, const void* owner)
{
    UnregisterExternalGfxAllocation(name | kBufferMemoryTag);
    RegisterExternalGfxAllocation(name | kBufferMemoryTag, size, owner, __FILE__, __LINE__);
}

void DeleteBufferGLES20(uint32_t& name)
{
    if (name == 0)
        return;
    UnregisterExternalGfxAllocation(name | kBufferMemoryTag);
    gGL->DeleteBuffers(1, &name);
    name = 0;
}

// Small dynamic data is drawn from client memory where the GPU prefers it.
bool ClientMemoryAllowed()
{
    const GraphicsCapsGLES& caps = GetGraphicsCaps().gles;
    return GetGfxThreadingMode() != 1 && caps.useClientMemoryDynamicGeometry && !caps.noClientMemoryVertices;
}
} // namespace

GLES2VBO::~GLES2VBO()
{
    ReleaseBuffers();
}

void GLES2VBO::ReleaseBuffers()
{
    for (uint32_t& name : m_VertexBuffers)
        DeleteBufferGLES20(name);
    DeleteBufferGLES20(m_IndexBuffer);
    m_BufferCount = 0;
}

int GLES2VBO::GetVertexBufferCount() const
{
    return m_UsesVertexBuffer ? m_BufferCount : 0;
}

int GLES2VBO::GetMemorySize() const
{
    return static_cast<int>(m_CopyAllocatedSize + (m_UsesVertexBuffer ? m_BufferCount * m_VertexBufferSize : 0) +
                            (m_UsesIndexBuffer ? m_IndexBufferSize : 0));
}

void GLES2VBO::UploadVertexBuffers(bool respecify)
{
    const bool dynamic = HasStreamWithMode(2);
    const GLenum usage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    const uint32_t size = GetCopyUsedSize();
    const int count = dynamic ? 3 : 1;
    // Data that has turned from dynamic to static needs one buffer, so the other two are deleted.
    for (int i = count; i < 3; ++i)
        DeleteBufferGLES20(m_VertexBuffers[i]);
    // BufferSubData can't resize, so a new size or buffer count makes every buffer be specified
    // anew.
    if (m_BufferCount != count || size != m_VertexBufferSize)
        respecify = true;
    m_BufferCount = count;
    m_Current = std::min(m_Current, count - 1);
    // A dynamic rewrite goes to the next buffer of the three.
    const int first = respecify ? 0 : (m_Current + 1) % count;
    // A rewrite with m_Current 2 of three wraps to buffer 0 and touches only that one; a respecify
    // of three fills 0 to 2 and ends with m_Current 2.
    const int last = respecify ? count : first + 1;
    for (int i = first; i < last; ++i)
    {
        if (m_VertexBuffers[i] == 0)
        {
            gGL->GenBuffers(1, &m_VertexBuffers[i]);
            // A name just generated has no storage, which BufferSubData needs.
            respecify = true;
        }
        gGL->BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[i]);
        if (respecify || GetGraphicsCaps().gles.useWholeBufferUpdates)
        {
            gGL->BufferData(GL_ARRAY_BUFFER, size, GetCopyData(), usage);
            RegisterBufferGLES20(m_VertexBuffers[i], size, this);
        }
        else
            gGL->BufferSubData(GL_ARRAY_BUFFER, 0, size, GetCopyData());
        GfxDrawCounters& counters = m_Device.GetFrameStats().counters;
        ++counters.vertexUploads;
        counters.vertexUploadBytes += static_cast<int>(size);
    }
    gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
    m_Current = last - 1;
    m_VertexBufferSize = size;
    // The client copy is dropped only when no stream has mode 1 or 2, and only after the loop,
    // which reads GetCopyData.
    if (!HasStreamWithMode(2) && !HasStreamWithMode(1))
        UnloadSourceVertices();
}

void GLES2VBO::UploadVertexData(const SourceVertexData& data)
{
    std::copy(data.streams, data.streams + kMaxVertexStreams, m_Streams);
    CopyAllVertexStreams(data);
    const bool dynamic = HasStreamWithMode(2);
    // Dynamic data of exactly 1024 bytes may still stay in client memory; 1025 bytes go to GL.
    m_UsesVertexBuffer = !(dynamic && ClientMemoryAllowed() && GetCopyUsedSize() <= 1024);
    if (!m_UsesVertexBuffer)
    {
        for (uint32_t& name : m_VertexBuffers)
            DeleteBufferGLES20(name);
        m_BufferCount = 0;
        return;
    }
    if (GetCopyData())
        UploadVertexBuffers(false);
}

void GLES2VBO::UploadIndexData(const SourceIndexData& data)
{
    // The indices are kept even when a GL buffer holds them: quads are converted from them, draws
    // are range-checked against them and RebuildDeviceBuffers uploads them again. A null pointer
    // leaves the list empty.
    m_Indices.assign(data.indices, data.indices + (data.indices ? data.count : 0));
    m_UsesIndexBuffer = !(m_IndexBufferDynamic && ClientMemoryAllowed() && m_Indices.size() <= 512);
    if (!m_UsesIndexBuffer)
    {
        DeleteBufferGLES20(m_IndexBuffer);
        return;
    }
    const uint32_t size = static_cast<uint32_t>(m_Indices.size() * 2);
    if (m_IndexBuffer == 0)
        gGL->GenBuffers(1, &m_IndexBuffer);
    gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    gGL->BufferData(GL_ELEMENT_ARRAY_BUFFER, size, m_Indices.data(),
                    m_IndexBufferDynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    RegisterBufferGLES20(m_IndexBuffer, size, this);
    ++m_Device.GetFrameStats().counters.indexUploads;
    m_Device.GetFrameStats().counters.indexUploadBytes += static_cast<int>(size);
    m_IndexBufferSize = size;
    gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

bool GLES2VBO::MapVertexStream(MappedVertexStream& out, uint32_t stream)
{
    if (stream >= kMaxVertexStreams)
        return false;
    // Dynamic data moves on to the next buffer, so the write avoids the one the latest draws read.
    // Unmapping uses the same m_Current.
    if (m_BufferCount > 0)
        m_Current = HasStreamWithMode(2) ? (m_Current + 1) % m_BufferCount : 0;
    const StreamInfo& info = m_Streams[stream];
    const uint32_t size = uint32_t(info.stride) * GetCopyVertexCount();
    // True when this stream is the whole copy, for example 100 vertices of stride 24 in a
    // 2400-byte copy. MapBuffer maps the whole buffer, so without range mapping only this case
    // goes straight to GL.
    const bool whole = info.offset == 0 && size == GetCopyUsedSize();
    const GraphicsCapsGLES& caps = GetGraphicsCaps().gles;
    const ExtensionFunctionsGLES& ext = GetGLESExtensions();
    const bool ranges = caps.hasMapBufferRange && ext.MapBufferRange;
    const bool buffers = caps.hasMapBuffer && ext.MapBuffer;
    const uint32_t name = m_BufferCount > 0 ? m_VertexBuffers[m_Current] : 0;
    if (!m_UsesVertexBuffer || name == 0 || !(ranges || (whole && buffers)))
        return BufferedVBO::MapVertexStream(out, stream);

    gGL->BindBuffer(GL_ARRAY_BUFFER, name);
    void* pointer = nullptr;
    if (ranges)
    {
        // With several streams in the buffer only this stream's range may be discarded; the others
        // keep their contents.
        const GLbitfield access = GL_MAP_WRITE_BIT | (whole ? GL_MAP_INVALIDATE_BUFFER_BIT : GL_MAP_INVALIDATE_RANGE_BIT);
        pointer = ext.MapBufferRange(GL_ARRAY_BUFFER, info.offset, size, access);
    }
    else if (void* mapped = ext.MapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES))
        pointer = static_cast<uint8_t*>(mapped) + info.offset;
    gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
    if (pointer == nullptr)
        return false;
    out.data = pointer;
    out.channelMask = info.channelMask;
    out.stride = info.stride;
    out.vertexCount = GetCopyVertexCount();
    // Writes through the GL pointer don't reach the client copy, so it is dropped instead of being
    // left out of date.
    UnloadSourceVertices();
    m_StreamMapped[stream] = 1;
    m_MappedThroughGL = whole && buffers;
    return true;
}

void GLES2VBO::UnmapVertexStream(uint32_t stream)
{
    if (stream >= kMaxVertexStreams || !m_StreamMapped[stream])
        return;
    m_StreamMapped[stream] = 0;
    const uint32_t name = m_BufferCount > 0 ? m_VertexBuffers[m_Current] : 0;
    if (!m_UsesVertexBuffer || name == 0)
        return;
    const GraphicsCapsGLES& caps = GetGraphicsCaps().gles;
    const ExtensionFunctionsGLES& ext = GetGLESExtensions();
    gGL->BindBuffer(GL_ARRAY_BUFFER, name);
    // Repeats the choice made when mapping: with range mapping, every stream that gets this far
    // was mapped by GL; with MapBuffer alone only a whole one was, which m_MappedThroughGL tells.
    if ((caps.hasMapBufferRange && ext.MapBufferRange) || (caps.hasMapBuffer && m_MappedThroughGL))
        ext.UnmapBuffer(GL_ARRAY_BUFFER);
    else if (GetCopyData() != nullptr)
    {
        const uint32_t size = GetCopyUsedSize();
        if (caps.useWholeBufferUpdates)
            gGL->BufferData(GL_ARRAY_BUFFER, size, GetCopyData(), HasStreamWithMode(2) ? GL_STREAM_DRAW : GL_STATIC_DRAW);
        else
            gGL->BufferSubData(GL_ARRAY_BUFFER, 0, size, GetCopyData());
        GfxDrawCounters& counters = m_Device.GetFrameStats().counters;
        ++counters.vertexUploads;
        counters.vertexUploadBytes += static_cast<int>(size);
    }
    gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
    m_MappedThroughGL = false;
}

// Deleting old names could hit buffers that a new context has given the same names. The m_Uses
// flags stay as they are, so the HasLost queries can report the loss until a rebuild.
void GLES2VBO::MarkDeviceBuffersLost()
{
    for (uint32_t& name : m_VertexBuffers)
        name = 0;
    m_IndexBuffer = 0;
}

void GLES2VBO::RebuildDeviceBuffers()
{
    MarkDeviceBuffersLost();
    // Where the client copy was dropped there is nothing to upload, and HasLostVertexBuffer stays
    // true until new vertex data arrives.
    if (m_UsesVertexBuffer && GetCopyData() && GetCopyUsedSize() > 0)
        UploadVertexBuffers(true);
    if (m_UsesIndexBuffer && !m_Indices.empty())
    {
        SourceIndexData indices;
        // UploadIndexData assigns to m_Indices, and a vector can't be assigned from a range of its
        // own elements.
        const std::vector<uint16_t> copy = m_Indices;
        indices.indices = copy.data();
        indices.count = static_cast<uint32_t>(copy.size());
        UploadIndexData(indices);
    }
}

bool GLES2VBO::Prepare(const ChannelAssigns& channels, int topology)
{
    if (m_UsesVertexBuffer ? m_VertexBuffers[m_Current] == 0 : !GetCopyData())
        return false;
    // Colour binding and topology go in before BeforeDrawCall because the fixed-function key
    // depends on both.
    m_Device.SetVertexColorBound(ColorBound(channels));
    m_Device.SetTopology(topology);
    m_Device.BeforeDrawCall(false);
    if (!m_Device.CanDraw())
        return false;
    // For client memory 0 has to be bound, or GL would take the addresses as offsets. On success
    // the binding is left for the caller to reset after drawing.
    gGL->BindBuffer(GL_ARRAY_BUFFER, m_UsesVertexBuffer ? m_VertexBuffers[m_Current] : 0);
    SetupVertexAttributesGLES20(m_Device.GetState().enabledVertexAttributes, channels, GetCopyChannels(),
                                GetCopyStreams(), m_UsesVertexBuffer ? nullptr : GetCopyData());
    return true;
}

void GLES2VBO::DrawSubMesh(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                           uint32_t, uint32_t vertexCount)
{
    // firstIndexByte is in bytes, indexCount in indices: byte 12 with 6 indices needs at least 12
    // stored ones.
    if (firstIndexByte / 2 + indexCount > m_Indices.size() || !Prepare(channels, topology))
        return;
    // Quads always start from the client indices, since OpenGL ES has no quad mode.
    if (topology == kPrimitiveQuads || !m_UsesIndexBuffer || m_IndexBuffer == 0)
        DrawIndices(m_Device, m_Indices.data() + firstIndexByte / 2, indexCount, topology, vertexCount);
    else
    {
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
        gGL->DrawElements(GetPrimitiveModeGLES(topology), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndexByte)));
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_Device.GetFrameStats().AddDrawCall(GetPrimitiveCount(static_cast<int>(indexCount), topology),
                                             static_cast<int>(vertexCount));
    }
    gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
}

void GLES2VBO::DrawWithIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                               int topology, uint32_t, uint32_t, uint32_t vertexCount)
{
    if (!indices || !Prepare(channels, topology))
        return;
    DrawIndices(m_Device, indices, indexCount, topology, vertexCount);
    gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
}
