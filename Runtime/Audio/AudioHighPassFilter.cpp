/*
 * Limits a cutoff frequency and a resonance and passes them to a kit unit of kind 5 as parameters
 * 0 and 1, from fields that Transfer reads and writes.
 */
#include "Runtime/Audio/AudioHighPassFilter.h"

#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

#include <algorithm>

AudioHighPassFilter::AudioHighPassFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode, 5) {}

void AudioHighPassFilter::RegisterClass() { RegisterObjectClass<AudioHighPassFilter>("AudioHighPassFilter", false); }

void AudioHighPassFilter::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void AudioHighPassFilter::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void AudioHighPassFilter::VirtualTransfer(PPtrRemapTransfer& transfer) { Behaviour::Transfer(transfer); }
void AudioHighPassFilter::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

template<class TransferFunction> void AudioHighPassFilter::Transfer(TransferFunction& transfer)
{
    // The same body writes and reads, so the base fields and these two keep one order on both
    // sides; moving a line changes the stored layout.
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_HighpassResonanceQ, "m_HighpassResonanceQ");
}

void AudioHighPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // A cutoff of 30000 becomes 22000 and one of 0 becomes 10; likewise a resonance of 0.5 becomes
    // 1, its lowest value.
    m_CutoffFrequency = std::clamp(m_CutoffFrequency, 10.0f, 22000.0f);
    m_HighpassResonanceQ = std::clamp(m_HighpassResonanceQ, 1.0f, 10.0f);
}

void AudioHighPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_HighpassResonanceQ = 1.0f;
}

void AudioHighPassFilter::Update()
{
    SetParameter(0, m_CutoffFrequency);
    SetParameter(1, m_HighpassResonanceQ);
}
