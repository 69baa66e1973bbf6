#pragma once
// Test support: a behaviour registered as the animator class, so that a
// skinned mesh finds it above itself without the animation module.
#include "Runtime/Core/Lifecycle/Behaviour.h"

class AnimatorStandIn : public Behaviour
{
public:
    static constexpr int kClassID = 95;
    using Super = Behaviour;

    AnimatorStandIn(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "Animator"; }
    static void RegisterClass() { RegisterObjectClass<AnimatorStandIn>("Animator", false); }

protected:
    void AddToManager() override {}
    void RemoveFromManager() override {}
};
