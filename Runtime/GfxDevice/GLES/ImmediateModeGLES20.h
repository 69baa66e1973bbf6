#pragma once
// Immediate-mode geometry of the OpenGL ES 2.0 device: vertices collected
// one by one, a long batch cut at primitive boundaries, each batch drawn
// with one GL call from client memory. Quads go through a static index
// buffer made from the quad index table on first use.
#include <cstdint>

#include "Runtime/GfxDevice/GLES/ImmediateVertexCollector.h"

struct EnabledVertexAttributesGLES;

// 124 bytes, the stride GL is given.
using ImmediateVertexGLES = ImmediateVertex<8>;
static_assert(sizeof(ImmediateVertexGLES) == 124);

class ImmediateModeGLES20 : public ImmediateVertexCollector<ImmediateModeGLES20, 8>
{
public:
    static constexpr int kQuadTableQuads = 2048;

    explicit ImmediateModeGLES20(EnabledVertexAttributesGLES& enabled);
    ~ImmediateModeGLES20();
    ImmediateModeGLES20(const ImmediateModeGLES20&) = delete;
    ImmediateModeGLES20& operator=(const ImmediateModeGLES20&) = delete;

    void TexCoordAll(float x, float y, float z) { TexCoordUnitsUpTo(8, x, y, z); }
    void End(GfxDevice& device);
    // The GL index buffer is gone with the context (nothing deleted).
    void ForgetIndexBuffer() { m_IndexBuffer = 0; }

    const uint16_t* GetQuadIndexTable() const { return m_QuadIndices; }

private:
    EnabledVertexAttributesGLES& m_EnabledAttributes; // the device's
    uint16_t* m_QuadIndices = nullptr; // 6 per quad
    uint32_t m_IndexBuffer = 0;
};
