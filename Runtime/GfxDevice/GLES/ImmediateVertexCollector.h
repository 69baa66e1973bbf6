#pragma once
// What both OpenGL ES immediate modes share: the current vertex's
// attributes and the batch collected so far. A long batch is drawn (the
// device's End) and started again when it is full at a primitive boundary.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Base/Log.h"

class GfxDevice;

enum ImmediateModeGLES
{
    kImmediateTriangles = 0,
    kImmediateTriangleStrip = 1,
    kImmediateQuads = 2,
    kImmediateLines = 3,
};

// Draws the collected vertices from the bound attributes (quads through the
// bound element buffer of the shared quad pattern) and counts the draw;
// nothing for an unknown mode.
void DrawImmediateVerticesGLES(GfxDevice& device, int mode, int vertexCount);

template <int TexCoordUnits>
struct ImmediateVertex
{
    float position[3];
    float normal[3];
    uint8_t color[4]; // red first
    float texCoords[TexCoordUnits][3];
};

// Mode is the device's immediate mode (it provides End(GfxDevice&)).
template <class Mode, int TexCoordUnits>
class ImmediateVertexCollector
{
public:
    using VertexType = ImmediateVertex<TexCoordUnits>;
    static constexpr int kFlushVertexCount = 2044;

    void Begin(int mode)
    {
        m_Mode = mode;
        m_Vertices.clear();
    }
    // Draws the batch first when it is full at a primitive boundary.
    void Vertex(GfxDevice& device, float x, float y, float z)
    {
        const size_t count = m_Vertices.size();
        if (count >= kFlushVertexCount && count % (m_Mode == kImmediateTriangles ? 3 : 4) == 0)
        {
            const int mode = m_Mode;
            static_cast<Mode*>(this)->End(device);
            Begin(mode);
        }
        m_Current.position[0] = x;
        m_Current.position[1] = y;
        m_Current.position[2] = z;
        m_Vertices.push_back(m_Current);
    }
    void Normal(float x, float y, float z)
    {
        m_Current.normal[0] = x;
        m_Current.normal[1] = y;
        m_Current.normal[2] = z;
    }
    // Each channel clamped to 0..1, times 255, truncated.
    void Color(float r, float g, float b, float a)
    {
        m_Current.color[0] = ToByte(r);
        m_Current.color[1] = ToByte(g);
        m_Current.color[2] = ToByte(b);
        m_Current.color[3] = ToByte(a);
    }
    void TexCoord(int unit, float x, float y, float z)
    {
        if (unit < 0 || unit >= TexCoordUnits)
        {
            ErrorString("Invalid unit for texcoord");
            return;
        }
        m_Current.texCoords[unit][0] = x;
        m_Current.texCoords[unit][1] = y;
        m_Current.texCoords[unit][2] = z;
    }
    // The first count units.
    void TexCoordUnitsUpTo(int count, float x, float y, float z)
    {
        for (int unit = 0; unit < std::clamp(count, 0, TexCoordUnits); ++unit)
            TexCoord(unit, x, y, z);
    }

    const VertexType& GetCurrentVertex() const { return m_Current; }
    size_t GetVertexCount() const { return m_Vertices.size(); }

protected:
    static uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

    std::vector<VertexType> m_Vertices;
    VertexType m_Current = {};
    int m_Mode = kImmediateTriangles;
};
