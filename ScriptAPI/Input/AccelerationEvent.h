#pragma once
// DivivUvozev.AccelerationEvent: one accelerometer sample of this frame, in
// g, with the time since the sample before it; laid out as the engine keeps it.
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
struct AccelerationEvent
{
    Vector3 m_Acceleration;
    float m_TimeDelta = 0;

    Vector3 acceleration() const { return m_Acceleration; }
    float deltaTime() const { return m_TimeDelta; }
};
} // namespace DivivUvozev
