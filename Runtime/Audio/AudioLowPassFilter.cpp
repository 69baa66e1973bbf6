/*
 * Keeps the cutoff, resonance and distance curve of a low-pass filter in range and hands the first
 * two to the filter's unit. Loading and saving go through Transfer, Reset restores the defaults
 * and ends in CheckConsistency, and Update pushes the current values.
 */
#include "Runtime/Audio/AudioLowPassFilter.h"

#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Math/AnimationCurveTransfer.h"
#include <algorithm>

AudioLowPassFilter::AudioLowPassFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode, 3) {}

void AudioLowPassFilter::RegisterClass() { RegisterObjectClass<AudioLowPassFilter>("AudioLowPassFilter", false); }

void AudioLowPassFilter::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void AudioLowPassFilter::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
// Only the base part is visited here: the two floats and the curve hold no object references to
// remap.
void AudioLowPassFilter::VirtualTransfer(PPtrRemapTransfer& transfer) { Behaviour::Transfer(transfer); }
void AudioLowPassFilter::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

template<class TransferFunction> void AudioLowPassFilter::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_LowpassResonanceQ, "m_LowpassResonanceQ");
    transfer.Transfer(lowpassLevelCustomCurve, "lowpassLevelCustomCurve");
}

void AudioLowPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_CutoffFrequency = std::clamp(m_CutoffFrequency, 10.0f, 22000.0f);
    m_LowpassResonanceQ = std::clamp(m_LowpassResonanceQ, 1.0f, 10.0f);
    // An empty curve gets the level of the (clamped) cutoff at distance 0.
    if (lowpassLevelCustomCurve.GetKeyCount() == 0)
    {
        // The clamp above has to come first, as it keeps the level between 0 and 1: cutoff 5000
        // gives 1 - 5000 / 22000, about 0.77, and 22000 gives 0.
        Keyframe key(0.0f, 1.0f - m_CutoffFrequency / 22000.0f);
        key.inSlope = key.outSlope = 0.0f;
        lowpassLevelCustomCurve.AddKey(key);
    }
}

void AudioLowPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_LowpassResonanceQ = 1.0f;
    lowpassLevelCustomCurve.GetKeys().clear();
    lowpassLevelCustomCurve.InvalidateCache();
    // The curve was just emptied, so this call gives it one flat key for the default cutoff.
    CheckConsistency();
}

void AudioLowPassFilter::Update()
{
    SetParameter(0, m_CutoffFrequency);
    SetParameter(1, m_LowpassResonanceQ);
}
