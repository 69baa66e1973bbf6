/*
 * Keeps the four settings of an echo within range and passes them to a kit unit of kind 6.
 * Transfer fills the fields on reading, CheckConsistency limits them and Update sends them through
 * SetParameter, which drops them while there is no unit. The fields are therefore the lasting
 * copy, from which a new unit can be set up.
 */
#include "Runtime/Audio/AudioEchoFilter.h"

#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

#include <algorithm>

AudioEchoFilter::AudioEchoFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode, 6) {}

void AudioEchoFilter::RegisterClass() { RegisterObjectClass<AudioEchoFilter>("AudioEchoFilter", false); }

void AudioEchoFilter::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void AudioEchoFilter::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void AudioEchoFilter::VirtualTransfer(PPtrRemapTransfer& transfer) { Behaviour::Transfer(transfer); }
void AudioEchoFilter::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

template<class TransferFunction> void AudioEchoFilter::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_DecayRatio, "m_DecayRatio");
    transfer.Transfer(m_WetMix, "m_WetMix");
    transfer.Transfer(m_DryMix, "m_DryMix");
}

void AudioEchoFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // Compared as signed: stored values of 2^31 and above read as negative and become 10.
    m_Delay = std::uint32_t(std::clamp(std::int32_t(m_Delay), 10, 5000));
    m_DecayRatio = std::clamp(m_DecayRatio, 0.0f, 1.0f);
    m_WetMix = std::clamp(m_WetMix, 0.0f, 1.0f);
    m_DryMix = std::clamp(m_DryMix, 0.0f, 1.0f);
}

void AudioEchoFilter::Reset()
{
    Super::Reset();
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_WetMix = m_DryMix = 1.0f;
}

void AudioEchoFilter::Update()
{
    // The delay is at most 5000 after CheckConsistency, so the float holds it exactly. Index 2 is
    // not written here, and the dry mix comes before the wet mix, unlike in the stored order.
    SetParameter(0, float(m_Delay));
    SetParameter(1, m_DecayRatio);
    SetParameter(3, m_DryMix);
    SetParameter(4, m_WetMix);
}
