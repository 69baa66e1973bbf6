/*
 * Declares a filter component with seven float settings that are serialized, kept in range and
 * passed on to its audio unit.
 */
#pragma once
// The chorus filter (class 166): the kit's chorus unit (kind 12).
#include "Runtime/Audio/AudioFilter.h"

class AudioChorusFilter : public AudioFilter
{
public:
    using Super = AudioFilter;
    static constexpr int kClassID = 166;

    AudioChorusFilter(MemoryLabel label, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioChorusFilter"; }
    static void RegisterClass();

    // The settings are public fields, so a direct write is neither limited until this runs nor
    // passed to the unit until Update runs.
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    // Defined in the source file, so it can be instantiated only there.
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Stored fields, in stored order.
    float m_DryMix = 0.5f;
    float m_WetMix1 = 0.5f;
    float m_WetMix2 = 0.5f;
    float m_WetMix3 = 0.5f;
    // Kept between 0.1 and 100 by CheckConsistency.
    float m_Delay = 40.0f; // milliseconds
    float m_Rate = 0.8f;   // Hz
    float m_Depth = 0.03f;
};
