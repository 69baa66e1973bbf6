/*
 * Draws collected vertices straight from client memory through fixed attribute slots: 0 position,
 * 1 color, 2 normal, 3 and up texture coordinates. The constructor builds a quad index table on
 * the CPU, and End copies the first part of it into a GL buffer when a quad batch first needs it.
 * The collector's Vertex also calls End when a batch is full, so End leaves m_Vertices empty and
 * both buffer bindings at zero.
 */
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES20.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>
#include <cstddef>

namespace
{
constexpr int kVertexStrideGLES20 = sizeof(ImmediateVertexGLES);
// Covers 4096 vertices. A quad batch is flushed at 2044 vertices, which is 511 quads, so a draw
// stays inside the buffer.
constexpr int kIndexBufferQuads = 1024;
constexpr uint32_t kIndexBufferStatKey = 0xC0000000;
} // namespace

ImmediateModeGLES20::ImmediateModeGLES20(EnabledVertexAttributesGLES& enabled) : m_EnabledAttributes(enabled)
{
    const size_t bytes = kQuadTableQuads * 6 * sizeof(uint16_t);
    m_QuadIndices = static_cast<uint16_t*>(MallocInternal(bytes, 16, kMemGfxDevice, 0, __FILE__, __LINE__));
    if (!m_QuadIndices)
        return;
    for (int quad = 0; quad < kQuadTableQuads; ++quad)
    {
        const uint16_t first = static_cast<uint16_t>(quad * 4);
        uint16_t* out = m_QuadIndices + quad * 6;
        // Two triangles per quad, both ending on its first corner: quad 1 starts at vertex 4 and
        // gives 5, 6, 4 and 6, 7, 4. The highest index of the last quad is 2047 * 4 + 3 = 8191,
        // which fits 16 bits.
        const uint16_t pattern[6] = {static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2), first,
                                     static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3), first};
        std::copy(pattern, pattern + 6, out);
    }
}

ImmediateModeGLES20::~ImmediateModeGLES20()
{
    if (m_IndexBuffer)
    {
        // The key has to match the one End registered, so both combine the buffer name with the
        // same constant.
        UnregisterExternalGfxAllocation(m_IndexBuffer | kIndexBufferStatKey);
        gGL->DeleteBuffers(1, &m_IndexBuffer);
    }
    if (m_QuadIndices)
        FreeInternal(m_QuadIndices, kMemGfxDevice);
}

void ImmediateModeGLES20::End(GfxDevice& device)
{
    const int n = static_cast<int>(m_Vertices.size());
    if (n == 0)
        return;
    ResetVertexAttributeCacheGLES20(m_EnabledAttributes);
    if (m_Mode == kImmediateQuads && !m_IndexBuffer && m_QuadIndices)
    {
        const int bytes = kIndexBufferQuads * 6 * sizeof(uint16_t);
        gGL->GenBuffers(1, &m_IndexBuffer);
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
        gGL->BufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, m_QuadIndices, GL_STATIC_DRAW);
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        RegisterExternalGfxAllocation(m_IndexBuffer | kIndexBufferStatKey, bytes, this, __FILE__, __LINE__);
    }
    // With no array buffer bound, GL takes the pointers below as client addresses and not as
    // buffer offsets.
    gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
    gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Mode == kImmediateQuads ? m_IndexBuffer : 0);

    const GraphicsCaps& caps = GetGraphicsCaps();
    const uint8_t* base = reinterpret_cast<const uint8_t*>(m_Vertices.data());
    const int maxAttributes = caps.gles.maxVertexAttributes;
    gGL->VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStrideGLES20, base + offsetof(ImmediateVertexGLES, position));
    gGL->VertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, kVertexStrideGLES20, base + offsetof(ImmediateVertexGLES, normal));
    gGL->VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStrideGLES20, base + offsetof(ImmediateVertexGLES, color));
    int attributes = 3;
    // The attribute limit can cut the units short: with 8 units and 8 attributes, units 0 to 4 get
    // slots 3 to 7 and attributes ends at 8.
    for (int unit = 0; unit < std::min(caps.maxTexUnits, 8) && 3 + unit < maxAttributes; ++unit, ++attributes)
        gGL->VertexAttribPointer(3 + unit, 3, GL_FLOAT, GL_FALSE, kVertexStrideGLES20,
                                 base + offsetof(ImmediateVertexGLES, texCoords) + 12 * unit);
    for (int attribute = 0; attribute < attributes; ++attribute)
        gGL->EnableVertexAttribArray(attribute);

    device.BeforeDrawCall(true);
    DrawImmediateVerticesGLES(device, m_Mode, n);
    for (int attribute = 0; attribute < attributes; ++attribute)
        gGL->DisableVertexAttribArray(attribute);
    gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
    gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    ResetVertexAttributeCacheGLES20(m_EnabledAttributes);
    m_Vertices.clear();
}
