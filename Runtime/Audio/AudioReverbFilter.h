#pragma once
// The reverb filter (class 164): the kit's reverb unit (kind 17, 14
// parameters). m_ReverbPreset 0 to 26 copies a row of the preset table into
// twelve fields at every Update; 27 and any other value use the fields.
#include "Runtime/Audio/AudioFilter.h"

class AudioReverbFilter : public AudioFilter
{
public:
    using Super = AudioFilter;
    static constexpr int kClassID = 164;

    AudioReverbFilter(MemoryLabel label, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioReverbFilter"; }
    static void RegisterClass();

    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    // Copies the selected preset row into the fields (nothing for 27 or any value outside 0-26).
    void ApplyPreset();

    // Stored fields, in stored order.
    float m_DryLevel = 0.0f;
    float m_Room = 0.0f;
    float m_RoomHF = 0.0f;
    float m_RoomRolloff = 10.0f;
    float m_DecayTime = 1.0f;
    float m_DecayHFRatio = 0.5f;
    float m_ReflectionsLevel = -10000.0f;
    float m_ReverbLevel = 0.0f;
    float m_ReverbDelay = 0.04f;
    float m_Zarezuruz = 100.0f; // diffusion
    float m_Density = 100.0f;
    float m_HFReference = 5000.0f;
    float m_RoomLF = 0.0f;
    float m_LFReference = 250.0f;
    float m_ReflectionsDelay = 0.0f;
    int m_ReverbPreset = 27;
};
