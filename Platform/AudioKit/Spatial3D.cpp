#include "Platform/AudioKit/Spatial3D.h"

#include <algorithm>
#include <cmath>

namespace AudioKit
{
namespace
{
constexpr float kSpeedOfSound = 340.0f; // metres per second
constexpr float kPi = 3.14159265358979f;
// Beyond these the shift would be a squeal or a stop: the mix holds them back.
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 10.0f;

Vector Minus(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(const Vector& v) { return std::sqrt(Dot(v, v)); }
bool Finite(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

float PositionalPan(const ListenerFrame& listener, const Vector& source, float spreadDegrees)
{
    const Vector toSource = Minus(source, listener.position);
    const Vector right = Cross(listener.up, listener.forward);
    const float distance = Length(toSource), rightLength = Length(right);
    if (!(distance > 0.0f) || !(rightLength > 0.0f) || !std::isfinite(distance * rightLength))
        return 0.0f;
    const float side = std::clamp(Dot(toSource, right) / (distance * rightLength), -1.0f, 1.0f);
    // The mean side of an arc of the spread's width around the source: the
    // sides draw towards the middle as the arc widens.
    const float halfArc = 0.5f * std::clamp(spreadDegrees, 0.0f, 360.0f) * kPi / 180.0f;
    return halfArc > 0.0f ? side * std::sin(halfArc) / halfArc : side;
}

float BlendedPan(float pan2D, float positionalPan, float panLevel)
{
    const float level = std::clamp(panLevel, 0.0f, 1.0f);
    return std::clamp(pan2D + level * (positionalPan - pan2D), -1.0f, 1.0f);
}

float DopplerPitch(const ListenerFrame& listener, const Vector& source, const Vector& sourceVelocity, float dopplerLevel)
{
    const float k = dopplerLevel * listener.dopplerScale;
    if (!(k > 0.0f) || !Finite(sourceVelocity) || !Finite(listener.velocity))
        return 1.0f;
    const Vector toSource = Minus(source, listener.position);
    const float distance = Length(toSource);
    if (!(distance > 0.0f) || !std::isfinite(distance))
        return 1.0f;
    const Vector line{toSource.x / distance, toSource.y / distance, toSource.z / distance};
    const float c = kSpeedOfSound * listener.distanceFactor;
    const float listenerTowards = k * Dot(listener.velocity, line); // closing from the listener's side
    const float sourceAway = k * Dot(sourceVelocity, line);         // opening from the source's side
    const float pitch = (c + listenerTowards) / std::max(c + sourceAway, c * kMinPitch);
    return std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
}
} // namespace AudioKit
