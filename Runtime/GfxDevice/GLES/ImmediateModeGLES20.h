#pragma once
// Immediate-mode geometry of the OpenGL ES 2.0 device: vertices collected
// one by one, a long batch cut at primitive boundaries, each batch drawn
// with one GL call from client memory. Quads go through a static index
// buffer made from the quad index table on first use.
#include <cstddef>
#include <cstdint>
#include <vector>

class GfxDevice;

// 124 bytes, the stride GL is given.
struct ImmediateVertexGLES
{
    float position[3];
    float normal[3];
    uint8_t color[4]; // red first
    float texCoords[8][3];
};
static_assert(sizeof(ImmediateVertexGLES) == 124);

enum ImmediateModeGLES
{
    kImmediateTriangles = 0,
    kImmediateTriangleStrip = 1,
    kImmediateQuads = 2,
    kImmediateLines = 3,
};

class ImmediateModeGLES20
{
public:
    static constexpr int kQuadTableQuads = 2048;
    static constexpr int kFlushVertexCount = 2044;

    ImmediateModeGLES20();
    ~ImmediateModeGLES20();
    ImmediateModeGLES20(const ImmediateModeGLES20&) = delete;
    ImmediateModeGLES20& operator=(const ImmediateModeGLES20&) = delete;

    void Begin(int mode);
    // Draws the batch first when it is full at a primitive boundary.
    void Vertex(GfxDevice& device, float x, float y, float z);
    void Normal(float x, float y, float z);
    // Each channel clamped to 0..1, times 255, truncated.
    void Color(float r, float g, float b, float a);
    void TexCoord(int unit, float x, float y, float z);
    void TexCoordAll(float x, float y, float z);
    void End(GfxDevice& device);
    // The GL index buffer is gone with the context (nothing deleted).
    void ForgetIndexBuffer() { m_IndexBuffer = 0; }

    const ImmediateVertexGLES& GetCurrentVertex() const { return m_Current; }
    size_t GetVertexCount() const { return m_Vertices.size(); }
    const uint16_t* GetQuadIndexTable() const { return m_QuadIndices; }

private:
    std::vector<ImmediateVertexGLES> m_Vertices;
    ImmediateVertexGLES m_Current = {};
    int m_Mode = kImmediateTriangles;
    uint16_t* m_QuadIndices = nullptr; // 6 per quad
    uint32_t m_IndexBuffer = 0;
};
