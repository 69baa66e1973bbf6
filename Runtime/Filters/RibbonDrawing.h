#pragma once
// What the line and trail renderers share: the world points of one draw in
// a scratch array (on the stack for short lines), and the camera-facing
// ribbon built into a dynamic-buffer chunk and drawn in camera space.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Fonts/StripVertices.h"

#include <cstddef>

class BaseRenderer;
class ChannelAssigns;

class RibbonPoints
{
public:
    static constexpr std::size_t kStackBytes = 2000;

    explicit RibbonPoints(int count);
    ~RibbonPoints();
    RibbonPoints(const RibbonPoints&) = delete;
    RibbonPoints& operator=(const RibbonPoints&) = delete;

    Vector3f* data() { return m_Points; }
    bool OnStack() const { return m_Heap == nullptr; }

private:
    alignas(16) unsigned char m_Stack[kStackBytes];
    void* m_Heap = nullptr;
    Vector3f* m_Points = nullptr;
};

// Builds 2 x count vertices (count of at least 2) with the current camera's
// view and draws them with the renderer's custom properties. False, drawing
// nothing, without a device, a current camera or a chunk.
bool DrawRibbon(const BaseRenderer& renderer, LineParameters& parameters, const Vector3f* points, int count,
                const ChannelAssigns& channels);
