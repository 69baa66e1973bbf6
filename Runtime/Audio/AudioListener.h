#pragma once
// The ear of the scene (class 81): each update it gives the kit listener
// its position, velocity and orientation and remembers its position for the
// sources' distance curves. The latest enabled listener counts.
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioList.h"
#include "Runtime/Core/Math/Vector3.h"

class AudioListener : public AudioBehaviour
{
public:
    using Super = AudioBehaviour;
    static constexpr int kClassID = 81;

    AudioListener(MemoryLabel label, ObjectCreationMode mode);
    ~AudioListener() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioListener"; }
    static void RegisterClass();
    static void InitializeClass();

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    void Update() override;
    void FixedUpdate() override;
    // Position, velocity from the position change over the current step,
    // normalized orientation, into kit listener 0.
    void DoUpdate();
    // Moves the filter units of the object into the chain of
    // "FX_IgnoreVol", so they process every source that keeps listener effects.
    void ApplyFilters();
    // At sound-system close: the object's built-in filters release their units.
    void Cleanup();

    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    const Vector3f& GetLastVelocity() const { return m_LastVelocity; }

    AudioListNode<AudioListener> m_Node;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    Vector3f m_LastPosition;
    Vector3f m_LastVelocity;
    int m_VelocityUpdateMode = kVelocityUpdateAutomatic;
};
