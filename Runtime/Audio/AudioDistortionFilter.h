/*
 * Declares a filter that adds a single level to the shared unit handling in AudioFilter, which
 * creates, bypasses and releases the unit.
 */
#pragma once
// The distortion filter (class 170): the kit's distortion unit (kind 8).
#include "Runtime/Audio/AudioFilter.h"

class AudioDistortionFilter : public AudioFilter
{
public:
    using Super = AudioFilter;
    static constexpr int kClassID = 170;

    AudioDistortionFilter(MemoryLabel label, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioDistortionFilter"; }
    static void RegisterClass();

    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    // The body is in the .cpp beside the VirtualTransfer overloads that use it; code elsewhere
    // cannot instantiate it from this declaration.
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Stored fields, in stored order.
    float m_DistortionLevel = 0.5f;
};
