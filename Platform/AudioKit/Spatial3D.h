#pragma once
// Where a 3D channel sits in the stereo image and how its pitch shifts, from
// the channel's and the listener's positions and velocities (left-handed:
// the listener's right is up x forward).
#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
// The listener's position, velocity and orientation, and the 3D settings.
struct ListenerFrame
{
    Vector position, velocity, forward{0, 0, 1}, up{0, 1, 0};
    float dopplerScale = 1.0f;
    float distanceFactor = 1.0f; // units per metre
};

// -1 (left) to 1 (right): how far to the listener's side the source is,
// narrowed by the spread (degrees, 0 a point, 360 all around); 0 when the
// source is at the listener or the orientation is degenerate.
float PositionalPan(const ListenerFrame& listener, const Vector& source, float spreadDegrees);

// The 2D pan blended with the positional one by the pan level (0 as 2D, 1
// fully positional).
float BlendedPan(float pan2D, float positionalPan, float panLevel);

// The pitch factor of a source moving relative to the listener along the line
// between them; dopplerLevel 0, a Doppler scale of 0, a source at the
// listener or velocities that are not finite give exactly 1.
float DopplerPitch(const ListenerFrame& listener, const Vector& source, const Vector& sourceVelocity, float dopplerLevel);
} // namespace AudioKit
