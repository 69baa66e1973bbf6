/*
 * Feeds one stored distortion level to a kit unit of kind 8: reading or Reset sets the field,
 * CheckConsistency limits it and Update passes it on as parameter 0.
 */
#include "Runtime/Audio/AudioDistortionFilter.h"

#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

#include <algorithm>

AudioDistortionFilter::AudioDistortionFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode, 8) {}

void AudioDistortionFilter::RegisterClass() { RegisterObjectClass<AudioDistortionFilter>("AudioDistortionFilter", false); }

void AudioDistortionFilter::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void AudioDistortionFilter::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
// Remapping concerns object references, and the level is a plain float, so the base fields are
// enough.
void AudioDistortionFilter::VirtualTransfer(PPtrRemapTransfer& transfer) { Behaviour::Transfer(transfer); }
void AudioDistortionFilter::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

template<class TransferFunction> void AudioDistortionFilter::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_DistortionLevel, "m_DistortionLevel");
}

void AudioDistortionFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // A stored 1.7 becomes 1.0 and -0.2 becomes 0.0; Update does no limiting of its own.
    m_DistortionLevel = std::clamp(m_DistortionLevel, 0.0f, 1.0f);
}

void AudioDistortionFilter::Reset()
{
    Super::Reset();
    m_DistortionLevel = 0.5f;
}

void AudioDistortionFilter::Update() { SetParameter(0, m_DistortionLevel); }
