#pragma once
// How strongly wind zones push the particles. Its particle work lands with
// its own change; here is its stored form.
#include "Runtime/Particles/ParticleSystemModule.h"

class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}

    float GetMultiplier() const { return multiplier; }

    static const char* GetTypeString() { return "ExternalForcesModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }

private:
    float multiplier = 1.0f;
};
