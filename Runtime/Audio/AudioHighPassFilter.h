/*
 * Declares a filter with a cutoff and a resonance on top of AudioFilter, which owns the unit and
 * switches its bypass.
 */
#pragma once
// The high-pass filter (class 165): the kit's resonant high-pass unit (kind 5).
#include "Runtime/Audio/AudioFilter.h"

class AudioHighPassFilter : public AudioFilter
{
public:
    using Super = AudioFilter;
    static constexpr int kClassID = 165;

    AudioHighPassFilter(MemoryLabel label, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioHighPassFilter"; }
    static void RegisterClass();

    void CheckConsistency() override;
    void Reset() override;
    // Sends both fields as they stand; CheckConsistency is where they are limited. Without a unit
    // it changes nothing.
    void Update() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Stored fields, in stored order.
    float m_CutoffFrequency = 5000.0f; // Hz
    // Held to 1 to 10 by CheckConsistency; the default is the lowest allowed value.
    float m_HighpassResonanceQ = 1.0f;
};
