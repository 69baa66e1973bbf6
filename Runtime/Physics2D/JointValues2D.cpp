/*
 * Limits joint settings to their ranges; NaN is tested first because std::clamp would return it
 * unchanged.
 */
#include "Runtime/Physics2D/JointValues2D.h"

#include <algorithm>
#include <cmath>

float ClampJointValue(float value, float low, float high) { return std::isnan(value) ? low : std::clamp(value, low, high); }

void JointMotor2D::Clamp()
{
    m_MotorSpeed = ClampJointValue(m_MotorSpeed, -1e6f, 1e6f);
    m_MaximumMotorForce = ClampJointValue(m_MaximumMotorForce, 0.0f, 1e6f);
}
