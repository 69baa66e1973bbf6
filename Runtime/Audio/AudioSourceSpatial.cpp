// The source's per-update 3D work and its distance rolloff.
#include "Platform/AudioKit/AudioSystem.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Scene/GameObject.h"

#include <algorithm>
#include <cstdint>

namespace
{
// A single key's value, or the curve at t clamped to its key-time range.
float EvaluateDistanceCurve(const AnimationCurve& curve, float t)
{
    // A lone key makes a constant, returned without evaluating the curve. Otherwise t is held
    // within the keys: with keys from 0 to 1, a source at 2.5 times the maximum distance reads the
    // value at 1.
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    const auto [first, last] = curve.GetRange();
    return curve.Evaluate(std::clamp(t, first, last));
}
} // namespace

// The automatic mode is resolved on the first call, here or in FixedUpdate, and the answer is
// stored. After that one of the two does the work, so a position change is divided by the step it
// took place in.
void AudioSource::Update()
{
    if (m_VelocityUpdateMode == kVelocityUpdateAutomatic)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_VelocityUpdateMode == kVelocityUpdateFrame)
        UpdateChannels();
}

void AudioSource::FixedUpdate()
{
    if (m_VelocityUpdateMode == kVelocityUpdateAutomatic)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_VelocityUpdateMode == kVelocityUpdateFixed)
        UpdateChannels();
}

// Collects finished one-shots, then places the main channel. The result speaks for the main
// channel alone: 0 when it is missing, dead or paused.
int AudioSource::UpdateChannels()
{
    if (!GetEnabled() || !IsGameObjectActive())
        return 0;
    for (auto it = m_OneShots.begin(); it != m_OneShots.end();)
    {
        OneShot& oneShot = **it;
        bool playing = false;
        if (oneShot.channel.IsPlaying(&playing) == AudioKit::kOK && playing &&
            Update3DAttributes(oneShot.channel, &oneShot) == 1)
        {
            ++it;
            continue;
        }
        // Finished, invalid or unplaceable one-shots end here. The record is freed by erase, whose
        // result continues the loop.
        oneShot.channel.Stop();
        it = m_OneShots.erase(it);
    }
    if (!m_Channel)
    {
        UnlinkWhenSilent();
        return 0;
    }
    bool paused = false;
    // The kit no longer knows this handle, so there is nothing to stop; the source forgets it and
    // leaves the manager if no one-shot remains.
    if (m_Channel.GetPaused(&paused) == AudioKit::kErrInvalidHandle)
    {
        SetHasScheduledStart(false);
        m_Channel = AudioKit::Channel();
        UnlinkWhenSilent();
        return 0;
    }
    if (paused)
        return 0;
    return Update3DAttributes(m_Channel, nullptr);
}

// Returns 1 when the channel was placed and 0 when its handle is empty or invalid, which makes
// UpdateChannels discard a one-shot.
int AudioSource::Update3DAttributes(AudioKit::Channel channel, OneShot*)
{
    bool playing = false;
    if (!channel || channel.IsPlaying(&playing) == AudioKit::kErrInvalidHandle)
        return 0;
    const Vector3f p = GetWorldPosition();
    // No 3D physics module registers a rigid body's velocity yet, so every
    // source derives it from its position change over the step.
    const Vector3f velocity = (p - m_LastPosition) * GetAudioStepInverseDelta();
    const AudioKit::Vector position{p.x, p.y, p.z}, kitVelocity{velocity.x, velocity.y, velocity.z};
    channel.Set3DAttributes(&position, &kitVelocity);
    AudioManager* manager = GetAudioManagerPtr();
    if (const AudioListener* listener = manager != nullptr ? manager->GetAudioListener() : nullptr)
    {
        // Distance as a share of the maximum: 125 away with a maximum of 500 gives 0.25. The
        // curves below are all read at this t.
        const float t = Magnitude(p - listener->GetLastPosition()) / m_MaxDistance;
        channel.Set3DPanLevel(EvaluateDistanceCurve(m_PanLevelCustomCurve, t));
        // The curve's 0..1 maps to degrees, so 0.25 spreads the sound over 90.
        if (GetAudioClip() != nullptr)
            channel.Set3DSpread(360.0f * EvaluateDistanceCurve(m_SpreadCustomCurve, t));
        // A low-pass filter's level curve lowers its cutoff with distance.
        Ruvov::GameObject* gameObject = GetGameObjectPtr();
        // Fewer than two keys means no distance curve, and the filter's own cutoff is left alone.
        if (auto* lowPass = gameObject != nullptr ? gameObject->QueryComponent<AudioLowPassFilter>() : nullptr;
            lowPass != nullptr && lowPass->GetCustomLowpassLevelCurve().GetKeyCount() >= 2)
        {
            // Level 0 gives 22000, level 0.5 gives 11005 and level 1 gives 10. Update is called
            // after the field is written to hand on the new cutoff.
            lowPass->m_CutoffFrequency = 22000.0f - 21990.0f * EvaluateDistanceCurve(lowPass->GetCustomLowpassLevelCurve(), t);
            lowPass->Update();
        }
    }
    m_LastPosition = p;
    return 1;
}

// The gain starts at 1, which is what an unknown mode or an unusable distance range returns, and
// the final clamp keeps it in 0..1.
float AudioSource::EvaluateRolloff(float distance) const
{
    const AudioManager* manager = GetAudioManagerPtr();
    const float scale = manager != nullptr ? manager->m_RolloffScale : 1.0f;
    const float minimum = m_MinDistance, maximum = m_MaxDistance;
    float gain = 1.0f;
    switch (m_RolloffMode)
    {
    case kRolloffLogarithmic:
        // The scale stretches only the part beyond the minimum. With minimum 1, scale 2 and
        // distance 3, the distance becomes 5 and the gain 0.2 instead of 0.33. Closer than the
        // minimum, the quotient exceeds 1 and is clamped.
        if (minimum < distance && scale != 1.0f)
            distance = minimum + scale * (distance - minimum);
        gain = minimum / std::max(0.000001f, distance);
        break;
    case kRolloffLinear:
        // With minimum 10 and maximum 110, a distance of 60 gives 0.5. Nearer than 10 exceeds 1
        // and farther than 110 goes negative, both settled by the clamp.
        if (maximum - minimum > 0.0f)
            gain = (maximum - distance) / (maximum - minimum);
        break;
    case kRolloffCustom:
        if (maximum > 0.0f)
            gain = m_RolloffCustomCurve.Evaluate(distance / maximum);
        break;
    default:
        break;
    }
    return std::clamp(gain, 0.0f, 1.0f);
}

AudioSource* AudioSource::FromChannel(const AudioKit::Channel& channel)
{
    // The kit's own user-data read, inline: the rolloff callback runs this for
    // every 3D channel the mixer attenuates.
    void* userData = nullptr;
    const AudioKit::System* system = channel.GetSystem();
    if (system == nullptr || system->ReadUserData(channel, &userData) != AudioKit::kOK || userData == nullptr)
        return nullptr;
    const std::uintptr_t bits = reinterpret_cast<std::uintptr_t>(userData);
    // A set bit 0 marks a one-shot record, whose source field names the owner; the tag must be
    // masked off before the pointer is used.
    if ((bits & 1u) != 0)
        return reinterpret_cast<OneShot*>(bits & ~std::uintptr_t(1))->source;
    return static_cast<AudioSource*>(userData);
}

// Flattened: the user-data read and the rolloff run inside the callback,
// which the mixer calls for every 3D channel it attenuates.
[[gnu::flatten]] float AudioSourceRolloffCallback(AudioKit::Channel channel, float distance)
{
    const AudioSource* source = AudioSource::FromChannel(channel);
    return source != nullptr ? source->EvaluateRolloff(distance) : 0.0f;
}
