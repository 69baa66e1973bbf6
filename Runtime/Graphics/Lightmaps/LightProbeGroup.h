#pragma once
// Marks where light probes were placed; at run time it carries nothing but
// the behaviour's own enabled flag and joins no manager.
#include "Runtime/Core/Lifecycle/Behaviour.h"

class LightProbeGroup : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 220;

    LightProbeGroup(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "LightProbeGroup"; }
    static void RegisterClass();

protected:
    void AddToManager() override {}
    void RemoveFromManager() override {}
};
