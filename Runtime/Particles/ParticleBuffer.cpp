/*
 * Keeps the per-attribute particle arrays in step and advances the particles through time.
 * Resizing, copying, swapping, reordering and external layout go through ForEachArrayInUse, which
 * consults the flags of the optional arrays, so a new array must be added there as well as in
 * CopyFrom and GetBytesPerParticle. IntegrateParticles ages, removes and then moves;
 * IntegrateParticlesUnderGravity does the ageing and moving in one pass and removes at the end.
 * Removal refills slots from the back, so an index held across a step may name another particle
 * afterwards.
 */
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/FloatStreams.h"

#include <type_traits>

#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <emmintrin.h>
#include <utility>

ParticleBuffer::ParticleBuffer()
    : position(kMemDynamicArray), velocity(kMemDynamicArray), moduleVelocity(kMemDynamicArray),
      rotationAxis(kMemDynamicArray), rotation(kMemDynamicArray), angularVelocity(kMemDynamicArray),
      size(kMemDynamicArray), color(kMemDynamicArray), randomSeed(kMemDynamicArray), lifetime(kMemDynamicArray),
      startLifetime(kMemDynamicArray), subEmitterAccumulator{DynamicArray<float>(kMemDynamicArray), DynamicArray<float>(kMemDynamicArray)}
{
}

// Visits the arrays in use in the order of the external block layout.
template <class F>
void ParticleBuffer::ForEachArrayInUse(F&& f)
{
    f(position);
    f(velocity);
    f(moduleVelocity);
    f(rotation);
    if (hasAngularVelocity)
        f(angularVelocity);
    f(size);
    f(color);
    f(randomSeed);
    f(lifetime);
    f(startLifetime);
    if (hasRotationAxis)
        f(rotationAxis);
    for (int i = 0; i < subEmitterAccumulatorCount; ++i)
        f(subEmitterAccumulator[i]);
}

bool ParticleBuffer::SetCount(size_t n)
{
    // Reserves for all arrays before resizing any, so a refusal halfway leaves the common count
    // intact, though some arrays may have gained capacity. After the first refusal the remaining
    // reserves are skipped.
    bool reserved = true;
    ForEachArrayInUse([&](auto& array) { reserved = reserved && array.reserve(n); });
    if (!reserved)
        return false;
    ForEachArrayInUse([&](auto& array) { array.resize(n); });
    return true;
}

// Copying a particle onto itself is harmless, which removal relies on when the dead particle is
// the last one.
void ParticleBuffer::CopyParticle(size_t dst, size_t src)
{
    ForEachArrayInUse([&](auto& array) { array[dst] = array[src]; });
}

void ParticleBuffer::SwapParticles(size_t i, size_t j)
{
    ForEachArrayInUse([&](auto& array) { std::swap(array[i], array[j]); });
}

// Gathers each array into scratch and copies it back, since writing in place would overwrite
// entries still to be read. A source of {2, 0, 1} turns a, b, c into c, a, b.
void ParticleBuffer::Reorder(const std::uint32_t* source, void* scratch)
{
    const size_t count = GetCount();
    ForEachArrayInUse([&](auto& array) {
        using T = std::remove_reference_t<decltype(array[0])>;
        // Scratch is reused for one array after another at 12 bytes a particle, so no element may
        // be larger.
        static_assert(sizeof(T) <= 12);
        T* gathered = static_cast<T*>(scratch);
        for (size_t k = 0; k < count; ++k)
            gathered[k] = array[source[k]];
        std::copy(gathered, gathered + count, array.begin());
    });
}

namespace
{
template <class T>
void CopyParticleRun(DynamicArray<T>& to, const DynamicArray<T>& from, size_t at, size_t count)
{
    RUVOV_ASSERT(from.size() >= count && to.size() >= at + count);
    std::copy(from.begin(), from.begin() + count, to.begin() + at);
}
} // namespace

// The angular velocity flag and the accumulator count are this buffer's own, so the other buffer
// must hold matching entries for them, and for the rotation axis when it is asked for. Collision
// events are not copied.
void ParticleBuffer::CopyFrom(const ParticleBuffer& other, size_t at, bool withRotationAxis, bool withAccumulators)
{
    const size_t count = other.GetCount();
    if (count == 0)
        return;
    CopyParticleRun(position, other.position, at, count);
    CopyParticleRun(velocity, other.velocity, at, count);
    CopyParticleRun(moduleVelocity, other.moduleVelocity, at, count);
    CopyParticleRun(rotation, other.rotation, at, count);
    if (hasAngularVelocity)
        CopyParticleRun(angularVelocity, other.angularVelocity, at, count);
    CopyParticleRun(size, other.size, at, count);
    CopyParticleRun(color, other.color, at, count);
    CopyParticleRun(randomSeed, other.randomSeed, at, count);
    CopyParticleRun(lifetime, other.lifetime, at, count);
    CopyParticleRun(startLifetime, other.startLifetime, at, count);
    if (withRotationAxis)
        CopyParticleRun(rotationAxis, other.rotationAxis, at, count);
    if (withAccumulators)
        for (int i = 0; i < subEmitterAccumulatorCount; ++i)
            CopyParticleRun(subEmitterAccumulator[i], other.subEmitterAccumulator[i], at, count);
}

size_t ParticleBuffer::GetBytesPerParticle() const
{
    // Three vectors (position, velocity, module velocity) and six 4-byte entries (rotation, size,
    // color, seed, two lifetimes) make 60 bytes; a rotation axis and one accumulator raise that to
    // 76. The sum must match what AssignExternal lays out.
    size_t bytes = 3 * 12 + 6 * 4 + size_t(subEmitterAccumulatorCount) * 4;
    if (hasAngularVelocity)
        bytes += 4;
    if (hasRotationAxis)
        bytes += 12;
    return bytes;
}

// The block must hold n * GetBytesPerParticle() bytes and outlive its use by the arrays. They are
// packed without padding: for n = 100 velocity starts at byte 1200, moduleVelocity at 2400 and
// rotation at 3600.
void ParticleBuffer::AssignExternal(void* block, size_t n)
{
    std::uint8_t* cursor = static_cast<std::uint8_t*>(block);
    ForEachArrayInUse([&](auto& array) {
        using Element = std::remove_reference_t<decltype(array[0])>;
        Element* first = reinterpret_cast<Element*>(cursor);
        array.assign_external(first, first + n);
        cursor += n * sizeof(Element);
    });
}

// The flag is set only once the array has its full size, so a refusal leaves the axis off and the
// other methods ignore it. Calling this again resets existing axes to (0, 1, 0).
bool ParticleBuffer::EnableRotationAxis()
{
    if (!rotationAxis.resize(GetCount()))
        return false;
    std::fill(rotationAxis.begin(), rotationAxis.end(), Vector3f(0, 1, 0));
    hasRotationAxis = true;
    return true;
}

// Follows the same order as EnableRotationAxis; a repeated call zeroes the angular velocities.
bool ParticleBuffer::EnableAngularVelocity()
{
    if (!angularVelocity.resize(GetCount()))
        return false;
    std::fill(angularVelocity.begin(), angularVelocity.end(), 0.0f);
    hasAngularVelocity = true;
    return true;
}

bool ParticleBuffer::SetSubEmitterAccumulatorCount(int n)
{
    RUVOV_ASSERT(n >= 0 && n <= kMaxSubEmitterAccumulators);
    // Only newly added accumulators are zeroed; those already counted keep their values. Lowering
    // the count skips this loop and merely stops visiting the extra arrays, which are sized and
    // zeroed afresh if the count rises again.
    for (int i = subEmitterAccumulatorCount; i < n; ++i)
    {
        DynamicArray<float>& accumulator = subEmitterAccumulator[i];
        if (!accumulator.resize(GetCount()))
            return false;
        std::fill(accumulator.begin(), accumulator.end(), 0.0f);
        // Counted one by one, so if a later array is refused, those already made stay in use and
        // follow SetCount.
        subEmitterAccumulatorCount = i + 1;
    }
    subEmitterAccumulatorCount = n;
    return true;
}

void ParticleBuffer::EnableCollisionEvents(bool on)
{
    if (collisionEventsEnabled == on)
        return;
    collisionEventsEnabled = on;
    if (!on)
        collisionEvents.ClearCollisionEvents();
}

namespace
{
// Removes the particles of [first, end) whose lifetime is below 0: a dead
// one takes the last particle and its slot is examined again. The new end.
size_t RemoveDeadParticles(ParticleBuffer& buffer, size_t first, size_t end, const ParticleDeathHandler* deaths)
{
    // This pointer stays good through the loop because the buffer is resized only after it. Until
    // then GetCount still reports the old count, also to a death handler.
    const float* lifetime = buffer.lifetime.data();
    for (size_t i = first; i < end;)
    {
        if (lifetime[i] < 0.0f)
        {
            // The handler must run before the copy below overwrites the dead particle's data.
            if (deaths != nullptr)
                deaths->onDeath(deaths->context, buffer, i);
            // The index stays put because the particle moved in may be dead too. Lifetimes {1, -1,
            // 2, -3} first become {1, -3, 2}, then {1, 2}.
            buffer.CopyParticle(i, --end);
        }
        else
            ++i;
    }
    buffer.SetCount(end); // shrinking never allocates
    return end;
}
} // namespace

// Removal comes before movement, so a death handler sees the position from before this step's
// move, and only survivors are moved and turned.
void IntegrateParticles(ParticleBuffer& buffer, size_t first, float dt, const ParticleDeathHandler* deaths)
{
    size_t end = buffer.GetCount();
    float* lifetime = buffer.lifetime.data();
    // Every particle is aged once before any is removed.
    if (SubtractFromEachAnyBelowZero(lifetime + first, end - first, dt))
        end = RemoveDeadParticles(buffer, first, end, deaths);

    // position += (velocity + module velocity) * dt, component by component.
    AddScaledSum(FloatsOf(buffer.position.data() + first), FloatsOf(buffer.velocity.data() + first),
                 FloatsOf(buffer.moduleVelocity.data() + first), 3 * (end - first), dt);
    if (buffer.HasAngularVelocity())
        AddScaled(buffer.rotation.data() + first, buffer.angularVelocity.data() + first, end - first, dt);
}

namespace
{
// Clears four particles' module velocities (twelve floats) where any bit of
// them is set: a system that only gravity moves keeps them at +0 frame after
// frame, and leaving those lines unwritten saves a third of the step's stores.
inline void ClearUnlessClear(float* moduleVelocity)
{
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(moduleVelocity));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(moduleVelocity + 4));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(moduleVelocity + 8));
    const __m128i any = _mm_or_si128(_mm_or_si128(a, b), c);
    const __m128i zero = _mm_setzero_si128();
    // Compares bits, not floats: -0 has its sign bit set and is therefore rewritten as +0, which a
    // float comparison would miss.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF)
        return;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(moduleVelocity), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(moduleVelocity + 4), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(moduleVelocity + 8), zero);
}

// Four particles (twelve floats of each vector stream) a step, written out
// four floats at a time so that each group is one vector operation. Each
// float sees the arithmetic of the separate passes: the cleared module
// velocity is +0 in the sum, as it is when read back. Answers whether any
// particle's lifetime went below zero.
template<bool kAddVelocity>
bool StepUnderGravity(float* __restrict velocity, float* __restrict moduleVelocity, float* __restrict position,
                      float* __restrict lifetime, size_t count, float dt, const Vector3f& dv)
{
    const float x = dv.x, y = dv.y, z = dv.z;
    // The step for each float of four particles' vectors: x y z x | y z x y | z x y z.
    const float s0 = x, s1 = y, s2 = z, s3 = x, s4 = y, s5 = z, s6 = x, s7 = y, s8 = z, s9 = x, s10 = y, s11 = z;
    const __m128 step = _mm_set1_ps(dt), zero = _mm_setzero_ps();
    __m128 deadLanes = zero; // lanes whose lifetime went below zero
    size_t i = 0;
    for (; i + 4 <= count; i += 4, velocity += 12, moduleVelocity += 12, position += 12, lifetime += 4)
    {
        if constexpr (kAddVelocity)
        {
            velocity[0] += s0; velocity[1] += s1; velocity[2] += s2; velocity[3] += s3;
            velocity[4] += s4; velocity[5] += s5; velocity[6] += s6; velocity[7] += s7;
            velocity[8] += s8; velocity[9] += s9; velocity[10] += s10; velocity[11] += s11;
        }
        ClearUnlessClear(moduleVelocity);
#pragma GCC unroll 3
        for (int k = 0; k < 12; k += 4)
        {
            // The added 0.0f is not idle: it turns a velocity of -0 into +0, as adding the cleared
            // module velocity does in the separate passes, and that can decide the sign of a zero
            // position.
            position[k] += (velocity[k] + 0.0f) * dt;
            position[k + 1] += (velocity[k + 1] + 0.0f) * dt;
            position[k + 2] += (velocity[k + 2] + 0.0f) * dt;
            position[k + 3] += (velocity[k + 3] + 0.0f) * dt;
        }
        const __m128 left = _mm_sub_ps(_mm_loadu_ps(lifetime), step);
        _mm_storeu_ps(lifetime, left);
        // Lanes accumulate across groups, so this tells that some particle died but not which;
        // RemoveDeadParticles searches again. A lifetime of exactly 0 does not count as dead.
        deadLanes = _mm_or_ps(deadLanes, _mm_cmplt_ps(left, zero));
    }
    int dead = _mm_movemask_ps(deadLanes);
    // Handles the zero to three particles left over, with the pointers already advanced past the
    // full groups: of 10 particles, 8 go through the loop above and 2 through this one.
    for (; i < count; ++i, velocity += 3, moduleVelocity += 3, position += 3, ++lifetime)
    {
        if constexpr (kAddVelocity)
        {
            velocity[0] += x;
            velocity[1] += y;
            velocity[2] += z;
        }
        for (int k = 0; k < 3; ++k)
        {
            moduleVelocity[k] = 0.0f;
            position[k] += (velocity[k] + 0.0f) * dt;
        }
        *lifetime -= dt;
        dead |= int(*lifetime < 0.0f);
    }
    return dead != 0;
}
} // namespace

// Particles that die in this step are still moved, unlike in IntegrateParticles. That changes no
// result, since they are removed afterwards without a handler seeing them.
void IntegrateParticlesUnderGravity(ParticleBuffer& buffer, size_t first, float dt, const Vector3f& dv, bool addVelocity)
{
    const size_t end = buffer.GetCount();
    const size_t count = end - first;
    float* velocity = FloatsOf(buffer.velocity.data() + first);
    float* moduleVelocity = FloatsOf(buffer.moduleVelocity.data() + first);
    float* position = FloatsOf(buffer.position.data() + first);
    float* lifetime = buffer.lifetime.data() + first;
    // Choosing the variant here keeps the addVelocity test out of the per-particle loops.
    const bool dead = addVelocity ? StepUnderGravity<true>(velocity, moduleVelocity, position, lifetime, count, dt, dv)
                                  : StepUnderGravity<false>(velocity, moduleVelocity, position, lifetime, count, dt, dv);
    if (buffer.HasAngularVelocity())
    {
        std::fill(buffer.angularVelocity.begin() + first, buffer.angularVelocity.begin() + end, 0.0f);
        // Adds zero turns, yet stays because the separate step does it too: a rotation of -0 plus
        // +0 becomes +0.
        AddScaled(buffer.rotation.data() + first, buffer.angularVelocity.data() + first, count, dt);
    }
    // Removal comes last because the pointers and count above cover the dead particles as well.
    if (dead)
        RemoveDeadParticles(buffer, first, end, nullptr);
}
