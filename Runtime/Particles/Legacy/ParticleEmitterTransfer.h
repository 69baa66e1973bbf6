#pragma once
// The stored form of the emitter base, shared by the concrete emitters.
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

template<class TransferFunction> void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kSetting = kLegacyParticleSettingMetaFlag;
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.SetVersion(2);
    Settings& s = m_Settings;
    transfer.Transfer(s.enabled, "m_Enabled", kHideInEditorMetaFlag);
    transfer.Transfer(s.emit, "m_Emit", kSetting);
    transfer.Align();
    transfer.Transfer(s.minSize, "minSize", kSetting);
    transfer.Transfer(s.maxSize, "maxSize", kSetting);
    transfer.Transfer(s.minEnergy, "minEnergy", kSetting);
    transfer.Transfer(s.maxEnergy, "maxEnergy", kSetting);
    transfer.Transfer(s.minEmission, "minEmission", kSetting);
    transfer.Transfer(s.maxEmission, "maxEmission", kSetting);
    transfer.Transfer(s.worldVelocity, "worldVelocity", kSetting);
    transfer.Transfer(s.localVelocity, "localVelocity", kSetting);
    transfer.Transfer(s.rndVelocity, "rndVelocity", kSetting);
    transfer.Transfer(s.emitterVelocityScale, "emitterVelocityScale");
    transfer.Transfer(s.tangentVelocity, "tangentVelocity");
    transfer.Transfer(s.angularVelocity, "angularVelocity", kSetting);
    transfer.Transfer(s.rndAngularVelocity, "rndAngularVelocity", kSetting);
    transfer.Transfer(s.rndRotation, "rndRotation", kSetting);
    transfer.Transfer(s.simulateInWorldSpace, "Simulate in Worldspace?");
    transfer.Transfer(s.oneShot, "m_OneShot");
}
