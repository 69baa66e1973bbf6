#pragma once
// The common base of the audio components (class 180, abstract): the
// listener, the source and the filters.
#include "Runtime/Core/Lifecycle/Behaviour.h"

// How an audio component derives its velocity and when it updates.
enum VelocityUpdateMode
{
    kVelocityUpdateAutomatic = 0, // not computed yet
    kVelocityUpdateFixed = 1,     // in the fixed step: the object or an ancestor has a rigid body
    kVelocityUpdateFrame = 2,     // once per frame
};

class AudioBehaviour : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 180;

    AudioBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioBehaviour"; }
    static void RegisterClass();
};

// The time manager's inverse delta time of the current step (frame or fixed); 0 without a time manager.
float GetAudioStepInverseDelta();
