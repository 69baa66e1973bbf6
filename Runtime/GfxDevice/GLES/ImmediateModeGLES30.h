#pragma once
// Immediate-mode geometry of the OpenGL ES 3.0 device: the OpenGL ES 2.0
// collection and flush rules with 32 texture coordinates per vertex;
// batches of 2 KB and more are drawn from a pooled GL buffer, smaller ones
// from client memory. Quads go through one pooled index buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

class DataBufferGLES30;
class GfxDevice;

// 412 bytes, the stride GL is given.
struct ImmediateVertexGLES30
{
    float position[3];
    float normal[3];
    uint8_t color[4]; // red first
    float texCoords[32][3];
};
static_assert(sizeof(ImmediateVertexGLES30) == 412);

class ImmediateModeGLES30
{
public:
    static constexpr int kFlushVertexCount = 2044;
    static constexpr int kQuadBufferQuads = 512;
    static constexpr size_t kBufferThreshold = 2048;

    ImmediateModeGLES30() = default;
    ~ImmediateModeGLES30();
    ImmediateModeGLES30(const ImmediateModeGLES30&) = delete;
    ImmediateModeGLES30& operator=(const ImmediateModeGLES30&) = delete;

    void Begin(int mode);
    void Vertex(GfxDevice& device, float x, float y, float z);
    void Normal(float x, float y, float z);
    void Color(float r, float g, float b, float a);
    void TexCoord(int unit, float x, float y, float z);
    // The first coordinates up to the capability's count, at most 32.
    void TexCoordAll(float x, float y, float z);
    void End(GfxDevice& device);
    // What the device's InvalidateState does: no vertices, a zero vertex.
    void Reset();
    // After a context loss: the held buffers are dropped without GL calls.
    void ForgetBuffers();
    // Back to the pool (before the pool is emptied with its context).
    void ReleaseBuffers();

    const ImmediateVertexGLES30& GetCurrentVertex() const { return m_Current; }
    size_t GetVertexCount() const { return m_Vertices.size(); }
    // Whether the last batch was drawn from a pooled buffer.
    bool LastBatchUsedBuffer() const { return m_LastUsedBuffer; }

private:
    std::vector<ImmediateVertexGLES30> m_Vertices;
    ImmediateVertexGLES30 m_Current = {};
    int m_Mode = 0;
    DataBufferGLES30* m_QuadIndices = nullptr;
    bool m_LastUsedBuffer = false;
};
