/*
 * Carries a particle system through loading, playback, stopping and teardown. Loading readies the
 * modules and the emitter matrix and may start playback; Play normally puts the system on the
 * shared playing list, Stop ends emission only, and Clear empties the buffers. The playing,
 * stopEmitting and needRestart flags in m_State decide whether the next Play resumes or begins a
 * new cycle. Jobs work on the same data, so Play, Stop, Clear and Deactivate call SyncJobs before
 * changing it.
 */
#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystemTransfer.h"
#include "Runtime/Particles/PlayingParticleSystems.h"

namespace
{
// Handlers are registered under this class's ID, which is what lets them cast the receiver to
// ParticleSystem.
template <class Handler>
void HandleParticleSystemMessage(const MessageIdentifier& message, Handler handler, int parameter)
{
    Ruvov::GameObject::RegisterMessageHandler(ParticleSystem::kClassID, message, handler, parameter);
}
} // namespace

// The header only forward-declares the modules held by pointer, so the constructor and destructor
// belong here, where those types are complete.
ParticleSystem::ParticleSystem(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode),
      m_ShapeModule(this),
      m_SizeModule(std::make_unique<SizeModule>()),
      m_RotationModule(std::make_unique<RotationModule>()),
      m_ColorModule(std::make_unique<ColorModule>()),
      m_UVModule(std::make_unique<UVModule>()),
      m_VelocityModule(std::make_unique<VelocityModule>()),
      m_ForceModule(std::make_unique<ForceModule>()),
      m_ExternalForcesModule(std::make_unique<ExternalForcesModule>()),
      m_ClampVelocityModule(std::make_unique<ClampVelocityModule>()),
      m_SizeBySpeedModule(std::make_unique<SizeBySpeedModule>()),
      m_RotationBySpeedModule(std::make_unique<RotationBySpeedModule>()),
      m_ColorBySpeedModule(std::make_unique<ColorBySpeedModule>()),
      m_CollisionModule(std::make_unique<CollisionModule>()),
      m_SubModule(std::make_unique<SubModule>())
{
}

ParticleSystem::~ParticleSystem()
{
    // A job may still be simulating this system.
    if (m_PlayingIndex >= 0)
    {
        SyncJobs();
        GetPlayingParticleSystems().Remove(*this);
    }
    ExternalForcesModule::ReleaseWindZones(m_State);
}

void ParticleSystem::RegisterClass()
{
    RegisterObjectClass<ParticleSystem>("ParticleSystem", false);
}

void ParticleSystem::InitializeClass()
{
    // The shape's mesh changes between frames; no job reads it meanwhile.
    HandleParticleSystemMessage(
        kOnDidModifyMeshDelete,
        [](Object* receiver, int, MessageData&) {
            SyncJobs();
            static_cast<ParticleSystem*>(receiver)->m_ShapeModule.ForgetMesh();
        },
        Mesh::kClassID);
    HandleParticleSystemMessage(
        kOnDidModifyMesh,
        [](Object* receiver, int, MessageData&) {
            SyncJobs();
            static_cast<ParticleSystem*>(receiver)->m_ShapeModule.BuildMeshCache();
        },
        kNoParameter);
}

void ParticleSystem::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void ParticleSystem::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void ParticleSystem::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void ParticleSystem::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

bool ParticleSystem::IsGameObjectActive() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}

void ParticleSystem::ResetToDefaultSetup()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // An existing renderer is left as it is, with its materials.
    if (gameObject == nullptr || gameObject->QueryComponent<ParticleSystemRenderer>() != nullptr)
        return;
    std::string error;
    Ruvov::Component* added = AddComponent(*gameObject, ParticleSystemRenderer::kClassID, nullptr, &error);
    if (added == nullptr)
    {
        LogString(error);
        return;
    }
    auto* renderer = static_cast<ParticleSystemRenderer*>(added);
    // Slot 0 must exist before it is assigned; the material put there is a null reference.
    if (renderer->GetMaterialCount() < 1)
        renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Ruvov::Material>(), 0);
}

void ParticleSystem::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_InitialModule.AwakeFromLoad(m_Settings);
    m_ShapeModule.AwakeFromLoad(m_Settings);
    // Passing this test also proves that the game object exists, so it is used below without a
    // null check.
    if (mode == kDefaultAwakeFromLoad || !IsGameObjectActive())
        return;
    if (Transform* transform = GetGameObjectPtr()->GetTransform())
    {
        // Must come before Play, which may prewarm at once and needs the emitter's place.
        m_State.SetLocalToWorld(transform->GetLocalToWorldMatrixNoScale());
    }
    m_State.proceduralBlocked = false;
    if (IsWorldPlaying() && m_Settings.playOnAwake && mode != kAnimationAwakeFromLoad)
        Play(true);
    // Also covers a system that Play was not called for but that is playing or still holds
    // particles.
    if (GetParticleCount() > 0 || m_State.playing)
        GetPlayingParticleSystems().Add(*this);
}

void ParticleSystem::Play(bool allowPrewarm)
{
    if (!IsGameObjectActive())
        return;
    SyncJobs();
    // A sub-emitter only joins the list; its delay, clock and prewarm are left alone.
    if (m_State.isSubEmitter)
    {
        if (!m_State.playing)
        {
            m_State.playing = true;
            m_State.needRestart = true;
            GetPlayingParticleSystems().Add(*this);
        }
        return;
    }
    m_State.stopEmitting = false;
    m_State.playing = true;
    // Without a pending restart, Play carries on with the current cycle and its clock.
    if (m_State.needRestart)
    {
        // A prewarming system never waits for its start delay.
        if (!m_Settings.prewarm)
            m_State.delayRemaining = m_Settings.startDelay;
        else if (allowPrewarm && m_Settings.looping)
            Simulate(0.0f, true);
        // Simulate leaves the system not playing, so the flag is set again. The clock and emission
        // carry-over are reset after it, which keeps the prewarmed particles but starts the cycle
        // at 0.
        m_State.playing = true;
        m_State.needRestart = false;
        m_State.time = 0.0f;
        m_State.loopCount = 0;
        m_State.proceduralBlocked = false;
        m_State.stepTimeAccumulator = 0.0f;
        m_State.emissionSpacing = 0.0f;
        m_State.emissionRemainder = 0.0f;
    }
    // Still unseen: it stays suspended until its renderer is seen again.
    if (m_State.culled && CanSimulateProcedurally())
    {
        // Culling takes the system off the playing list, so it must not reach the Add below.
        Cull();
        return;
    }
    GetPlayingParticleSystems().Add(*this);
}

void ParticleSystem::Stop()
{
    SyncJobs();
    if (!m_State.playing)
        return;
    // The playing flag stays set so that the live particles can finish.
    m_State.stopEmitting = true;
    m_State.needRestart = true;
}

void ParticleSystem::Clear(bool finish)
{
    SyncJobs();
    m_Particles.SetCount(0);
    m_Staging.SetCount(0);
    // The batches go with the particles, or a closed-form rebuild would bring them back.
    m_State.emissionBatches.clear();
    m_State.emissionBatchParticles = 0;
    // A stopping system has nothing left to wait for once empty, so it ends here; one still
    // emitting plays on.
    if (m_State.stopEmitting)
    {
        m_State.playing = false;
        GetPlayingParticleSystems().Remove(*this);
    }
    if (finish)
    {
        UpdateBounds();
        FinishUpdate();
    }
}

void ParticleSystem::Deactivate(DeactivateOperation)
{
    SyncJobs();
    m_State.needRestart = true;
    // Set before Clear, so that Clear takes its stopping branch and resets the playing flag.
    m_State.stopEmitting = true;
    Clear(false);
    GetPlayingParticleSystems().Remove(*this);
}

void ParticleSystem::GetTileCounts(int& outX, int& outY) const
{
    // With the sheet module off, the whole texture counts as one tile.
    outX = outY = 1;
    if (m_UVModule->GetEnabled())
        m_UVModule->GetTileCounts(outX, outY);
}
