/*
 * Saves, loads, remaps and describes a particle system through one template, so the order of its
 * calls is itself the stored layout. Moving, adding or dropping a call changes that layout for all
 * kinds of transfer at once. A read also renews the flags derived from the loaded settings.
 */
#pragma once
// The stored form of a particle system: the component's fields, the timing
// settings, then one node per module in a fixed order. Each part's clamps
// run right after it, in every kind of transfer.
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Particles/ClampVelocityModule.h"
#include "Runtime/Particles/CollisionModule.h"
#include "Runtime/Particles/ColorModules.h"
#include "Runtime/Particles/ExternalForcesModule.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/RotationModules.h"
#include "Runtime/Particles/SizeModules.h"
#include "Runtime/Particles/SubModule.h"
#include "Runtime/Particles/UVModule.h"
#include "Runtime/Particles/VelocityModule.h"

namespace ParticleSystemTransferDetail
{
template <class Module, class TransferFunction>
void TransferModule(Module& module, TransferFunction& transfer)
{
    transfer.Transfer(module, Module::GetTypeString());
    // The clamp is optional: a module without CheckConsistency compiles too and is just
    // transferred.
    if constexpr (requires { module.CheckConsistency(); })
        module.CheckConsistency();
}
} // namespace ParticleSystemTransferDetail

template <class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer)
{
    using ParticleSystemTransferDetail::TransferModule;
    Super::Transfer(transfer);
    m_Settings.Transfer(transfer);
    TransferModule(m_InitialModule, transfer);
    TransferModule(m_ShapeModule, transfer);
    TransferModule(m_EmissionModule, transfer);
    TransferModule(*m_SizeModule, transfer);
    TransferModule(*m_RotationModule, transfer);
    TransferModule(*m_ColorModule, transfer);
    TransferModule(*m_UVModule, transfer);
    TransferModule(*m_VelocityModule, transfer);
    TransferModule(*m_ForceModule, transfer);
    TransferModule(*m_ExternalForcesModule, transfer);
    TransferModule(*m_ClampVelocityModule, transfer);
    TransferModule(*m_SizeBySpeedModule, transfer);
    TransferModule(*m_RotationBySpeedModule, transfer);
    TransferModule(*m_ColorBySpeedModule, transfer);
    TransferModule(*m_CollisionModule, transfer);
    TransferModule(*m_SubModule, transfer);
    // Must stay last: ComputeProceduralAllowed looks at the settings and many of the modules,
    // which hold their loaded values only now. The block then makes CanSimulateProcedurally answer
    // false until it is lifted, even if the settings allow the closed form.
    if constexpr (TransferFunction::IsReading())
    {
        m_State.proceduralAllowed = ComputeProceduralAllowed();
        m_State.proceduralBlocked = true;
    }
}
