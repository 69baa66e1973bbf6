#pragma once
// A 3D reverb: a sphere of reverberation at a position. The mixer weighs
// each active reverb by the listener's distance d from its position: full
// (1) within the minimum distance, none (0) beyond the maximum, and
// (max - d) / (max - min) between. Every active reverb with a weight above
// 0 reverberates the reverb send of the channels (each channel sends by its
// reverb room level, Channel::SetReverbProperties) with its own properties,
// and adds its wet output, scaled by its weight, to the mix; overlapping
// zones therefore add up.
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Platform/AudioKit/ReverbEffect.h"

namespace AudioKit
{
class Reverb3D
{
public:
    int Set3DAttributes(const Vector* position, float minDistance, float maxDistance);
    int Get3DAttributes(Vector* position, float* minDistance, float* maxDistance) const;
    int SetProperties(const ReverbProperties* properties);
    int GetProperties(ReverbProperties* properties) const;
    int SetActive(bool active);
    int GetActive(bool* active) const;
    int Release();

    // The kit's own use.
    explicit Reverb3D(System& system);
    // The weight of this reverb for a listener position.
    float Weight(const Vector& listener) const;

    System& m_System;
    ReverbEffect m_Effect;

private:
    Vector m_Position;
    float m_MinDistance = 0.0f, m_MaxDistance = 0.0f;
    ReverbProperties m_Properties;
    bool m_Active = true;
};
} // namespace AudioKit
