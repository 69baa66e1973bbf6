#pragma once
// The systems fired when this system's particles are born, collide or die,
// two of each. Sub-emission lands with its own change; here is the stored
// form.
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class ParticleSystem;

class SubModule : public ParticleSystemModule
{
public:
    enum Kind
    {
        kBirth = 0,
        kCollision = 1,
        kDeath = 2,
    };
    static constexpr int kPerKind = 2;

    SubModule() : ParticleSystemModule(false) {}

    const PPtr<ParticleSystem>& GetSubEmitter(int kind, int i) const { return emitters[kind][i]; }
    void SetSubEmitter(int kind, int i, const PPtr<ParticleSystem>& system) { emitters[kind][i] = system; }

    static const char* GetTypeString() { return "SubModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(emitters[kBirth][0], "subEmitterBirth");
        transfer.Transfer(emitters[kBirth][1], "subEmitterBirth1");
        transfer.Transfer(emitters[kCollision][0], "subEmitterCollision");
        transfer.Transfer(emitters[kCollision][1], "subEmitterCollision1");
        transfer.Transfer(emitters[kDeath][0], "subEmitterDeath");
        transfer.Transfer(emitters[kDeath][1], "subEmitterDeath1");
    }

private:
    PPtr<ParticleSystem> emitters[3][kPerKind];
};
