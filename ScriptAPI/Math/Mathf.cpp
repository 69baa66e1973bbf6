/*
 * Computes single-precision maths for scripts. The int conversions round first and then share
 * SaturatingToInt, and the smoothing functions build on the header's Clamp, Clamp01 and Max.
 */
#include "ScriptAPI/Math/Mathf.h"
#include <cmath>
#include <limits>

namespace DivivUvozev
{
namespace
{
// Float to int without undefined conversions: the nearest end of the range
// beyond it, 0 for NaN.
int32_t SaturatingToInt(float f)
{
    // True for NaN alone. It has to be tested here, since NaN fails both range tests below and
    // would reach the cast.
    if (f != f)
        return 0;
    // This is 2^31, one above the largest int, which a float cannot hold exactly. The lower bound
    // -2^31 is itself a valid int, so that test is strict.
    if (f >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (f < -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}
} // namespace

float Mathf::Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
float Mathf::Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
float Mathf::Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
float Mathf::Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
float Mathf::Pow(float f, float p) { return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p))); }

float Mathf::Log(float f, float p)
{
    // The quotient is formed in double and rounded once: Log(8, 2) gives 3.
    float r = static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
    // -0 compares equal to 0, so Log(1, 0.5), whose quotient is -0, returns +0.
    return r == 0 ? 0.0f : r;
}

float Mathf::Sqrt(float f) { return std::sqrt(f); }
float Mathf::Abs(float f) { return std::fabs(f); }

float Mathf::Max(System::ArrayOf<float> values)
{
    std::size_t count = values.Length();
    if (count == 0)
        return 0;
    // A NaN in first place stays, because no value compares greater than it; a later NaN is
    // skipped.
    float m = values[0];
    for (std::size_t i = 1; i < count; ++i)
        if (values[i] > m)
            m = values[i];
    return m;
}

float Mathf::InverseLerp(float from, float to, float value)
{
    if (from < to)
    {
        if (value < from)
            return 0;
        if (value > to)
            return 1;
        return (value - from) / (to - from);
    }
    // With from > to already left for below, this catches equal ends and avoids dividing by zero.
    if (from <= to)
        return 0;
    if (value < to)
        return 1;
    if (value > from)
        return 0;
    // Handles a falling range: from 10, to 0 and value 7 give 1 - 7/10, about 0.3.
    return 1.0f - (value - to) / (from - to);
}

float Mathf::SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    // The curve 3t^2 - 2t^3 is flat at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    // Keeps the division below away from zero and negative times.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1/2.715, about 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Saved because target is overwritten below with a point no further than maxChange from
    // current.
    float goal = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Detects a step that passes the goal, from either side, and snaps the output to it.
    if ((goal - current > 0.0f) == (output > goal))
    {
        output = goal;
        currentVelocity = (output - goal) / deltaTime;
    }
    return output;
}

// Floor, unlike truncation, wraps negative input upwards: Repeat(-1, 3) is -1 + 3 = 2.
float Mathf::Repeat(float t, float length) { return t - std::floor(t / length) * length; }

bool Mathf::Approximately(float a, float b)
{
    // The tolerance grows with the larger magnitude, about 0.001 near 1000. The tiny constant lets
    // 0 match 0 under the strict comparison.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), 9.40395481e-38f);
}

float Mathf::Floor(float f) { return std::floor(f); }
float Mathf::Round(float f) { return std::round(f); }
// Rounds before converting, so -0.5 becomes -1 where a bare cast would give 0.
int32_t Mathf::FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
int32_t Mathf::CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }
int32_t Mathf::RoundToInt(float f) { return SaturatingToInt(std::round(f)); }
} // namespace DivivUvozev
