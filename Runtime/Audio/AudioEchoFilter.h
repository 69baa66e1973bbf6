/*
 * Declares the settings of an echo filter and the hooks that store, limit, reset and apply them;
 * the unit itself is held by the AudioFilter base.
 */
#pragma once
// The echo filter (class 168): the kit's echo unit (kind 6).
#include "Runtime/Audio/AudioFilter.h"

#include <cstdint>
class AudioEchoFilter : public AudioFilter
{
public:
    using Super = AudioFilter;
    static constexpr int kClassID = 168;

    AudioEchoFilter(MemoryLabel label, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioEchoFilter"; }
    static void RegisterClass();

    void CheckConsistency() override;
    // Restores the same values as the field initialisers below, so a change to one needs the
    // other.
    void Reset() override;
    void Update() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Stored fields, in stored order.
    std::uint32_t m_Delay = 500; // milliseconds
    // CheckConsistency holds this and both mixes to 0 to 1, so 1.5 becomes 1.0.
    float m_DecayRatio = 0.5f;
    float m_WetMix = 1.0f;
    float m_DryMix = 1.0f;
};
