#pragma once
// Immediate-mode geometry of the OpenGL ES 3.0 device: the OpenGL ES 2.0
// collection and flush rules with 32 texture coordinates per vertex;
// batches of 2 KB and more are drawn from a pooled GL buffer, smaller ones
// from client memory. Quads go through one pooled index buffer.
#include <cstddef>

#include "Runtime/GfxDevice/GLES/ImmediateVertexCollector.h"

class DataBufferGLES30;
class DataBufferPoolGLES30;
struct EnabledVertexAttributesGLES;

// 412 bytes, the stride GL is given.
using ImmediateVertexGLES30 = ImmediateVertex<32>;
static_assert(sizeof(ImmediateVertexGLES30) == 412);

class ImmediateModeGLES30 : public ImmediateVertexCollector<ImmediateModeGLES30, 32>
{
public:
    static constexpr int kQuadBufferQuads = 512;
    static constexpr size_t kBufferThreshold = 2048;

    ImmediateModeGLES30(EnabledVertexAttributesGLES& enabled, DataBufferPoolGLES30& pool)
        : m_EnabledAttributes(enabled), m_Pool(pool)
    {
    }
    ~ImmediateModeGLES30();
    ImmediateModeGLES30(const ImmediateModeGLES30&) = delete;
    ImmediateModeGLES30& operator=(const ImmediateModeGLES30&) = delete;

    // The first coordinates up to the capability's count, at most 32.
    void TexCoordAll(float x, float y, float z);
    void End(GfxDevice& device);
    // What the device's InvalidateState does: no vertices, a zero vertex.
    void Reset();
    // After a context loss: the held buffers are dropped without GL calls.
    void ForgetBuffers();
    // Back to the pool (before the pool is emptied with its context).
    void ReleaseBuffers();

    // Whether the last batch was drawn from a pooled buffer.
    bool LastBatchUsedBuffer() const { return m_LastUsedBuffer; }

private:
    EnabledVertexAttributesGLES& m_EnabledAttributes; // the device's
    DataBufferPoolGLES30& m_Pool;                     // the device's
    DataBufferGLES30* m_QuadIndices = nullptr;
    bool m_LastUsedBuffer = false;
};
