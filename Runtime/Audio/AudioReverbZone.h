#pragma once
// A sphere of reverberation in the scene (class 167). The zone owns one 3D
// reverb of the kit, hands it its world position, its two distances and a
// property record (a preset row, or its own fields for any other preset),
// and the kit weighs it against the listener's position. The audio manager
// lists the enabled zones, moves them every frame, releases their reverbs
// when the sound system closes and re-activates them when it restarts.
#include "Platform/AudioKit/ReverbProperties.h"
#include "Runtime/Audio/AudioList.h"
#include "Runtime/Core/Lifecycle/Behaviour.h"

namespace AudioKit
{
class Reverb3D;
}

class AudioReverbZone : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 167;

    AudioReverbZone(MemoryLabel label, ObjectCreationMode mode);
    ~AudioReverbZone() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioReverbZone"; }
    static void RegisterClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Per frame from the audio manager: moves the kit reverb to the zone.
    void Update() override;
    // Creates the kit reverb when there is none, activates it and sends position and properties.
    void ActivateReverb();
    void ReleaseReverb();
    // Sends position, distances and properties; nothing without a kit reverb.
    void UpdateReverb();
    // A preset row (0 to 26), or the record built from the fields.
    AudioKit::ReverbProperties GetReverbProperties(int preset) const;
    // Copies the record of m_ReverbPreset back into the fields; the rolloff factor becomes 0.
    void ApplyPresetToFields();
    AudioKit::Reverb3D* GetReverb() const { return m_ReverbHandle; }

    AudioListNode<AudioReverbZone> m_Node;

    // Stored fields, in stored order.
    float m_MinDistance = 10.0f;
    float m_MaxDistance = 15.0f;
    int m_ReverbPreset = 1;
    int m_Room = -1000;
    int m_RoomHF = -100;
    float m_DecayTime = 1.49f;
    float m_DecayHFRatio = 0.83f;
    int m_Reflections = -2602;
    float m_ReflectionsDelay = 0.007f;
    int m_Reverb = 200;
    float m_ReverbDelay = 0.011f;
    float m_HFReference = 5000.0f;
    float m_RoomRolloffFactor = 0.0f;
    float m_Zarezuruz = 100.0f; // diffusion
    float m_Density = 100.0f;
    float m_LFReference = 250.0f;
    int m_RoomLF = 0;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    void SendPosition();

    AudioKit::Reverb3D* m_ReverbHandle = nullptr;
};
