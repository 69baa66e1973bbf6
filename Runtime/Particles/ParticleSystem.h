#pragma once
// The component that owns a particle effect: its timing settings, sixteen
// modules, the live particles and the playback state. Every frame the
// playing systems are prepared on the main thread, simulated by one job each
// (steps of at most 0.03 s), then finished on the main thread; readers of
// the particles call SyncJobs first.
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Particles/EmissionModule.h"
#include "Runtime/Particles/InitialModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/ShapeModule.h"

#include <cstdint>
#include <memory>
#include <vector>

class SizeModule;
class RotationModule;
class ColorModule;
class UVModule;
class VelocityModule;
class ForceModule;
class ExternalForcesModule;
class ClampVelocityModule;
class SizeBySpeedModule;
class RotationBySpeedModule;
class ColorBySpeedModule;
class CollisionModule;
class SubModule;
struct ParticleRenderArrays;

class ParticleSystem : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 198;
    // Steps are at most this long.
    static constexpr float kMaxStep = 0.03f;

    ParticleSystem(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleSystem() override;
    static const char* GetTypeString() { return "ParticleSystem"; }
    static void RegisterClass();
    // The mesh messages the shape follows.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Gives the game object a particle renderer when it has none.
    void ResetToDefaultSetup() override;
    void Deactivate(DeactivateOperation operation) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The frame: preparation and jobs, the wait for them, the finish.
    static void BeginUpdateAll();
    static void SyncJobs();
    static void EndUpdateAll();

    void Play(bool allowPrewarm = true);
    // Advances the system by t seconds at once and leaves it not playing;
    // with restart from a fresh cycle, as if it had run for its longest
    // lifetime chain first when it prewarms.
    void Simulate(float t, bool restart = true);
    // Where a simulation of t seconds starts: sets the cycle time and the
    // emission remainder, gives the span to simulate. False (an error is
    // logged for a precision failure) when there is nothing to simulate.
    bool ComputePrewarmStartTime(float t, float& span);
    // The longest lifetime chain through the sub-emitters, each system
    // visited once.
    float GetMaxSubEmitterLifetime(float base) const;
    // Whether the motion may be computed in closed form now.
    bool CanSimulateProcedurally() const;
    // Whether the settings allow closed-form motion at all.
    bool ComputeProceduralAllowed() const;
    // Culling hooks of the renderer: an invisible system that can be
    // recomputed later drops its particles; once visible again it is
    // simulated over the time it missed and plays on.
    void OnRendererBecameInvisible();
    void OnRendererBecameVisible();
    // No more emission; the system leaves the playing list once its
    // particles are gone, and the next Play starts a new cycle.
    void Stop();
    void Clear(bool finish = false);
    enum class UpdateMode
    {
        kStepped,    // every step moves the particles
        kProcedural, // steps only record emissions; the particles are rebuilt in closed form at the end
    };
    // The job body: advances the system by dt (scaled by its speed) in
    // steps of at most kMaxStep, or of the fixed time step when asked.
    void Update(float dt, bool fixedStep, int raycastBudget, UpdateMode mode = UpdateMode::kStepped);

    bool IsPlaying() const { return m_State.playing; }
    bool IsStopping() const { return m_State.playing && m_State.stopEmitting; }
    size_t GetParticleCount() const { return m_Particles.GetCount(); }
    int GetPlayingListIndex() const { return m_PlayingIndex; }
    void SetPlayingListIndex(int index) { m_PlayingIndex = index; }
    void GetTileCounts(int& outX, int& outY) const;
    bool HasSheetAnimation() const;
    // Emits a sub-emission's particles at its place, looking along its
    // velocity, into the staging or the main buffer; an empty system starts
    // playing as a sub-emitter. A system already emitting one refuses
    // another, so cycles of sub-emitters end.
    void EmitSubEmission(const SubEmissionRequest& request, bool intoStaging);
    // Mesh drawing needs rotation axes: both buffers keep them from then on.
    void EnableRotationAxes();
    // The colours, sizes and (when arrays.sheetFrame is given) sheet frames
    // of [first, end) as drawn: the particles' own values through the
    // enabled colour, size and sheet modules. Call after SyncJobs.
    void FillRenderData(ParticleRenderArrays& arrays, size_t first, size_t end) const;

    ParticleSystemMainSettings& GetSettings() { return m_Settings; }
    const ParticleSystemMainSettings& GetSettings() const { return m_Settings; }
    // Applies the stored clamps after a change from outside a transfer.
    void SettingsChanged() { m_Settings.CheckConsistency(); }
    const ParticleSystemState& GetState() const { return m_State; }
    ParticleSystemState& GetState() { return m_State; }
    const ParticleBuffer& GetParticles() const { return m_Particles; }
    ParticleBuffer& GetParticles() { return m_Particles; }
    InitialModule& GetInitialModule() { return m_InitialModule; }
    ShapeModule& GetShapeModule() { return m_ShapeModule; }
    EmissionModule& GetEmissionModule() { return m_EmissionModule; }
    SizeModule& GetSizeModule() { return *m_SizeModule; }
    ColorModule& GetColorModule() { return *m_ColorModule; }
    ColorBySpeedModule& GetColorBySpeedModule() { return *m_ColorBySpeedModule; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return *m_SizeBySpeedModule; }
    UVModule& GetUVModule() { return *m_UVModule; }
    RotationModule& GetRotationModule() { return *m_RotationModule; }
    VelocityModule& GetVelocityModule() { return *m_VelocityModule; }
    ForceModule& GetForceModule() { return *m_ForceModule; }
    ExternalForcesModule& GetExternalForcesModule() { return *m_ExternalForcesModule; }
    ClampVelocityModule& GetClampVelocityModule() { return *m_ClampVelocityModule; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return *m_RotationBySpeedModule; }
    CollisionModule& GetCollisionModule() { return *m_CollisionModule; }
    SubModule& GetSubModule() { return *m_SubModule; }

    // Frame bookkeeping the playing list runs.
    void PrepareForUpdate(float dt, bool fixedStep);
    void FinishUpdate();
    // This frame's sub-emitter records, each sub-emitter marked as one; how many.
    int PrepareSubEmitters();
    // The particles a frame of dt may emit (plus the count), which sizes the queue.
    int EstimateEmissionCount(float dt, bool fixedStep) const;
    float GetJobStepTime() const { return m_JobStepTime; }
    void SetJobStepTime(float dt) { m_JobStepTime = dt; }
    int GetRaycastBudget() const { return m_RaycastBudget; }
    // Whether this frame's collision spends world ray casts, after the
    // countdown of the low-quality period.
    bool NeedsWorldCollision();
    void UpdateCollisionPeriod();
    void SetRaycastBudget(int budget) { m_RaycastBudget = budget; }
    void AdvanceCollisionCountdown();

private:
    void UpdateFixedSteps(float step, UpdateMode mode);
    // The closed-form simulation: one batch per emitting step, and the
    // particles rebuilt from all batches at their ages.
    void RecordEmissionBatch(float t, float step, int continuous, int total);
    void RegenerateFromBatches();
    // Bounds of every place a particle can reach in its lifetime, for a
    // system whose particles are not stepped.
    void UpdateProceduralBounds();
    // Bounds of the particles' positions (and stretched tails).
    void UpdateParticleBounds();
    void UpdateStep(size_t first, float dt);
    // No module but gravity changes velocities and no death is watched.
    bool OnlyGravityMoves() const;
    void UpdatePhase(ParticleBuffer& buffer, size_t first, size_t end, float dt);
    void EmitForStep(float t, float step, int continuous, int total, float remaining);
    // Starts [start, count) of buffer, born at cycle time t from an emitter
    // at `emitter` moving at emitterVelocity, spread over the step by pair.
    void StartParticles(ParticleBuffer& buffer, const Matrix4x4f& emitter, const Vector3f& emitterVelocity,
                        const EmissionState& pair, size_t start, float t, float step, int continuous, float remaining);
    // The start speed of particle i born at normalizedTime, from its seed.
    float DrawStartSpeed(const ParticleBuffer& buffer, size_t i, float normalizedTime) const;
    // Death sub-emissions, then the last particle moves into index.
    void KillParticle(ParticleBuffer& buffer, size_t index);
    void PlayQueuedSubEmissions();
    void PlayAsSubEmitter();
    void ReleaseSubEmitters();
    void SimulateSynchronously(float t, bool procedural);
    // Suspends an unseen system: no particles, off the playing list, the
    // time noted for the catch-up.
    void Cull();
    float GetMaxSubEmitterLifetime(float base, std::vector<const ParticleSystem*>& visited) const;
    void UpdateBounds();
    void HandBoundsToRenderer();
    void MergeStagingBuffer();
    void AdvanceTime(float dt);
    EmissionCount ComputeEmission(float t0, float t1, float dt);
    float GetLargestStartSize() const;
    void RemoveFromPlayingList();
    bool IsGameObjectActive() const;

    ParticleBuffer m_Particles;
    ParticleBuffer m_Staging;
    ParticleSystemMainSettings m_Settings;
    ParticleSystemState m_State;
    InitialModule m_InitialModule;
    ShapeModule m_ShapeModule;
    EmissionModule m_EmissionModule;
    std::unique_ptr<SizeModule> m_SizeModule;
    std::unique_ptr<RotationModule> m_RotationModule;
    std::unique_ptr<ColorModule> m_ColorModule;
    std::unique_ptr<UVModule> m_UVModule;
    std::unique_ptr<VelocityModule> m_VelocityModule;
    std::unique_ptr<ForceModule> m_ForceModule;
    std::unique_ptr<ExternalForcesModule> m_ExternalForcesModule;
    std::unique_ptr<ClampVelocityModule> m_ClampVelocityModule;
    std::unique_ptr<SizeBySpeedModule> m_SizeBySpeedModule;
    std::unique_ptr<RotationBySpeedModule> m_RotationBySpeedModule;
    std::unique_ptr<ColorBySpeedModule> m_ColorBySpeedModule;
    std::unique_ptr<CollisionModule> m_CollisionModule;
    std::unique_ptr<SubModule> m_SubModule;
    float m_JobStepTime = 1.0f;
    std::int32_t m_LastCollisionQuality = 0;
    std::int32_t m_CollisionFramePeriod = 0;
    std::int32_t m_CollisionFrameCountdown = 0;
    std::int32_t m_RaycastBudget = 0;
    std::int32_t m_PlayingIndex = -1;
    bool m_EmittingSubEmission = false;
};
