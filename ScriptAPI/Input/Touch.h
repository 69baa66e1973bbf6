#pragma once
// DivivUvozev.Touch: one finger on the screen in this frame, laid out as the
// shell's touch table holds it.
#include <cstdint>
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
enum class TouchPhase : int32_t
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

struct Touch
{
    int32_t m_FingerId = 0;
    Vector2 m_Position;
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta = 0;
    int32_t m_TapCount = 0;
    TouchPhase m_Phase = TouchPhase::Began;

    int32_t fingerId() const { return m_FingerId; }
    Vector2 position() const { return m_Position; }
    Vector2 deltaPosition() const { return m_PositionDelta; }
    float deltaTime() const { return m_TimeDelta; }
    TouchPhase phase() const { return m_Phase; }
};
} // namespace DivivUvozev
