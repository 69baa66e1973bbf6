#pragma once
// The live particles of one system as a structure of arrays with a common
// count. Modules stream over the arrays they need on an index range.
// Removal moves the last particle into the freed slot (CopyParticle(i,
// count - 1), then one SetCount when the pass is over), so order is not
// kept. The optional arrays are switched on when first needed and then stay.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Particles/ParticleCollisionEvent.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer
{
public:
    static constexpr int kMaxSubEmitterAccumulators = 2;

    ParticleBuffer();
    ParticleBuffer(const ParticleBuffer&) = delete;
    ParticleBuffer& operator=(const ParticleBuffer&) = delete;

    size_t GetCount() const { return position.size(); }
    // Sizes every array in use to n; kept entries keep their values, new
    // ones are zeroed. An array grows to exactly n. When memory for any
    // array is refused nothing changes size and the answer is false.
    bool SetCount(size_t n);
    void CopyParticle(size_t dst, size_t src);
    void SwapParticles(size_t i, size_t j);
    // Entry k of every array in use takes the old entry source[k], a
    // permutation of [0, count); scratch holds count * 12 bytes.
    void Reorder(const std::uint32_t* source, void* scratch);
    // Copies all of other's particles to [at, at + other count), which this
    // buffer must already hold.
    void CopyFrom(const ParticleBuffer& other, size_t at, bool withRotationAxis, bool withAccumulators);

    static constexpr size_t GetMaxBytesPerParticle() { return 3 * 12 + 7 * 4 + 12 + kMaxSubEmitterAccumulators * 4; }
    // Bytes one particle takes in an AssignExternal block with the arrays now in use.
    size_t GetBytesPerParticle() const;
    // Views every array in use as n entries of one caller-owned block, laid
    // out position, velocity, moduleVelocity, rotation, [angularVelocity],
    // size, color, randomSeed, lifetime, startLifetime, [rotationAxis],
    // accumulators. Storage the arrays owned is freed first.
    void AssignExternal(void* block, size_t n);

    bool EnableRotationAxis();
    bool EnableAngularVelocity();
    bool SetSubEmitterAccumulatorCount(int n);
    void EnableCollisionEvents(bool on);
    bool AreCollisionEventsEnabled() const { return collisionEventsEnabled; }

    bool HasRotationAxis() const { return hasRotationAxis; }
    bool HasAngularVelocity() const { return hasAngularVelocity; }
    int GetSubEmitterAccumulatorCount() const { return subEmitterAccumulatorCount; }

    DynamicArray<Vector3f> position;
    DynamicArray<Vector3f> velocity;
    DynamicArray<Vector3f> moduleVelocity;
    DynamicArray<Vector3f> rotationAxis;
    DynamicArray<float> rotation;
    DynamicArray<float> angularVelocity;
    DynamicArray<float> size;
    DynamicArray<ColorRGBA32> color;
    DynamicArray<std::uint32_t> randomSeed;
    DynamicArray<float> lifetime;
    DynamicArray<float> startLifetime;
    DynamicArray<float> subEmitterAccumulator[kMaxSubEmitterAccumulators];
    ParticleCollisionEventList collisionEvents;

private:
    template <class F>
    void ForEachArrayInUse(F&& f);

    bool hasRotationAxis = false;
    bool hasAngularVelocity = false;
    bool collisionEventsEnabled = false;
    int subEmitterAccumulatorCount = 0;
};

// Told of each particle about to be removed, before its slot is reused.
struct ParticleDeathHandler
{
    void (*onDeath)(void* context, const ParticleBuffer& buffer, size_t index);
    void* context;
};

// One step of length dt over [first, count): lifetimes run down and a
// particle whose lifetime drops below 0 is removed (exactly 0 lives on);
// the survivors move by velocity + moduleVelocity and turn by their
// angular velocity.
void IntegrateParticles(ParticleBuffer& buffer, size_t first, float dt, const ParticleDeathHandler* deaths = nullptr);
// The step of a system whose velocities only gravity changes and whose
// deaths nobody watches: velocities gain dv (when addVelocity), module and
// angular velocities are cleared, then IntegrateParticles, all in one pass
// over each particle, with the same results bit for bit.
void IntegrateParticlesUnderGravity(ParticleBuffer& buffer, size_t first, float dt, const Vector3f& dv, bool addVelocity);
