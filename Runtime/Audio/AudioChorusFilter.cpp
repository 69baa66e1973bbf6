/*
 * Stores, limits and applies the seven settings of a chorus filter. Reset writes the defaults,
 * CheckConsistency forces the values into their ranges, and Update hands them to the audio unit by
 * parameter number. The transfers other than the remap carry all seven after the fields of
 * Behaviour.
 */
#include "Runtime/Audio/AudioChorusFilter.h"

#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

#include <algorithm>

AudioChorusFilter::AudioChorusFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode, 12) {}

void AudioChorusFilter::RegisterClass() { RegisterObjectClass<AudioChorusFilter>("AudioChorusFilter", false); }

void AudioChorusFilter::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void AudioChorusFilter::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
// The filter's own fields are plain numbers without object pointers, so only the base fields need
// remapping.
void AudioChorusFilter::VirtualTransfer(PPtrRemapTransfer& transfer) { Behaviour::Transfer(transfer); }
void AudioChorusFilter::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

template<class TransferFunction> void AudioChorusFilter::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_DryMix, "m_DryMix");
    transfer.Transfer(m_WetMix1, "m_WetMix1");
    transfer.Transfer(m_WetMix2, "m_WetMix2");
    transfer.Transfer(m_WetMix3, "m_WetMix3");
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_Rate, "m_Rate");
    transfer.Transfer(m_Depth, "m_Depth");
}

void AudioChorusFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DryMix = std::clamp(m_DryMix, 0.0f, 1.0f);
    m_WetMix1 = std::clamp(m_WetMix1, 0.0f, 1.0f);
    m_WetMix2 = std::clamp(m_WetMix2, 0.0f, 1.0f);
    m_WetMix3 = std::clamp(m_WetMix3, 0.0f, 1.0f);
    // The lower limit is not zero: a delay of 0 becomes 0.1, and one of 250 becomes 100.
    m_Delay = std::clamp(m_Delay, 0.1f, 100.0f);
    m_Rate = std::clamp(m_Rate, 0.0f, 20.0f);
    m_Depth = std::clamp(m_Depth, 0.0f, 1.0f);
}

void AudioChorusFilter::Reset()
{
    Super::Reset();
    // These defaults repeat the member initializers in the header, so both places have to change
    // together.
    m_DryMix = m_WetMix1 = m_WetMix2 = m_WetMix3 = 0.5f;
    m_Delay = 40.0f;
    m_Rate = 0.8f;
    m_Depth = 0.03f;
}

void AudioChorusFilter::Update()
{
    // The position in this array is the parameter number, so m_Delay is parameter 4. Reordering
    // the entries would send values to the wrong parameters.
    const float values[] = {m_DryMix, m_WetMix1, m_WetMix2, m_WetMix3, m_Delay, m_Rate, m_Depth};
    for (int i = 0; i < 7; ++i)
        SetParameter(i, values[i]);
}
