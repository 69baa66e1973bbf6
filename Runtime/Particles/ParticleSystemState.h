#pragma once
// The playback state of a particle system that its modules read.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Particles/EmissionBatch.h"
#include "Runtime/Particles/ParticleWindZone.h"
#include "Runtime/Particles/SubEmission.h"

#include <cstdint>
#include <vector>

struct ParticleSystemState
{
    ParticleSystemState()
    {
        localToWorld.SetIdentity();
        worldToLocal.SetIdentity();
    }

    float stepTimeAccumulator = 0.0f;
    float delayRemaining = 0.0f;
    bool playing = false;
    bool needRestart = true;
    bool stopEmitting = false;
    std::int32_t raycastBudget = 0;
    std::int32_t raycastCursor = 0;
    bool isSubEmitter = false;
    bool deferSubEmission = false;
    bool proceduralAllowed = true;
    bool proceduralBlocked = false;
    bool culled = false;
    double cullTime = 0.0;
    std::int32_t loopCount = 0;
    // Sets the emitter's matrix (without scale) and keeps its inverse, which
    // the modules read instead of inverting it again.
    void SetLocalToWorld(const Matrix4x4f& matrix)
    {
        localToWorld = matrix;
        InvertAffineMatrix(localToWorld, worldToLocal);
    }

    Matrix4x4f localToWorld; // without scale; set through SetLocalToWorld
    Matrix4x4f worldToLocal; // its inverse
    Vector3f emitterVelocity{0, 0, 0};
    Vector3f emitterScale{1, 1, 1};
    Vector3f boundsMin{0, 0, 0};
    Vector3f boundsMax{0, 0, 0};
    float time = 0.0f; // position in the current cycle
    float emissionSpacing = 0.0f;
    float emissionRemainder = 0.0f;
    // The wind zones of one update, from its preparation to its finish.
    ParticleWindZone* windZones = nullptr;
    std::int32_t windZoneCount = 0;
    // This frame's sub-emitters by kind (birth, collision, death) and the
    // requests a job update queued, at most subEmissionCapacity of them.
    std::vector<SubEmitterRecord> subEmitters[3];
    std::vector<SubEmissionRequest> subEmissionQueue;
    std::int32_t subEmissionCapacity = 0;
    // This frame's collision planes in simulation space, from the update's
    // preparation to its finish.
    std::vector<Plane> collisionPlanes;
    // The emissions the closed-form simulation recorded; their particles are
    // rebuilt from them at the end of each of its updates.
    std::vector<EmissionBatch> emissionBatches;
    std::int64_t emissionBatchParticles = 0; // the sum of their counts
};
