#pragma once
// The low-pass filter (class 169): the kit's resonant low-pass unit (kind 3),
// and the curve by which an audio source lowers the cutoff with distance
// (the distance over the source's maximum distance to a level: 0 no
// filtering, cutoff 22000 Hz; 1 the strongest, 10 Hz).
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Core/Math/AnimationCurve.h"

class AudioLowPassFilter : public AudioFilter
{
public:
    using Super = AudioFilter;
    static constexpr int kClassID = 169;

    AudioLowPassFilter(MemoryLabel label, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioLowPassFilter"; }
    static void RegisterClass();

    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    const AnimationCurve& GetCustomLowpassLevelCurve() const { return lowpassLevelCustomCurve; }

    // Stored fields, in stored order.
    float m_CutoffFrequency = 5000.0f; // Hz
    float m_LowpassResonanceQ = 1.0f;
    AnimationCurve lowpassLevelCustomCurve;
};
