#pragma once
// The systems fired when this system's particles are born, collide or die,
// two of each, and the birth pass that emits along every living particle's
// path as if a system started at its birth ran on the particle's clock.
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleSystem;
class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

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

    // The systems the set references of one kind resolve to, in order; how many.
    int GetSubEmittersOfKind(int kind, ParticleSystem* out[kPerKind]) const;
    int GetBirthSubEmitters(ParticleSystem* out[kPerKind]) const { return GetSubEmittersOfKind(kBirth, out); }
    int GetCollisionSubEmitters(ParticleSystem* out[kPerKind]) const { return GetSubEmittersOfKind(kCollision, out); }
    int GetDeathSubEmitters(ParticleSystem* out[kPerKind]) const { return GetSubEmittersOfKind(kDeath, out); }
    // All six kinds' systems in stored order.
    int GetSubEmitters(ParticleSystem* out[3 * kPerKind]) const;
    // Set references of kind 0, 1 or 2; 0 for any other kind.
    int CountSubEmitters(int kind) const;

    // The birth pass over [first, end) after a step of dt.
    void Update(const ParticleSystemMainSettings& settings, ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t end, float dt) const;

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
