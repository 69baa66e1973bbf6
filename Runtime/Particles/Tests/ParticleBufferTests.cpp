/*
 * Checks per-particle storage laid out as parallel arrays, along with the stepping, seeding,
 * collision event and space conversion code around it. The buffer tests mostly share one pattern:
 * FillIndexed writes values derived from a particle's index, an operation resizes, moves or copies
 * particles, and IndexOf and ExpectAllArraysSized then tell whether the arrays still agree.
 * Optional arrays have to be enabled before they are indexed, so the helpers ask the buffer which
 * ones it has. The last test steps two identically filled buffers along two routes and compares
 * their raw bits.
 */
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Particles/SeededRandom01.h"
#include "Runtime/Particles/ParticleSpaceConversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Fills n particles whose attributes all encode their index, so a moved
// particle can be recognised in every array.
void FillIndexed(ParticleBuffer& buffer, size_t n)
{
    // Sizes the arrays before anything is indexed. A failed ASSERT here returns from this helper
    // only, so the calling test carries on.
    ASSERT_TRUE(buffer.SetCount(n));
    for (size_t i = 0; i < n; ++i)
    {
        const float f = float(i);
        buffer.position[i] = {f, 0, 0};
        buffer.velocity[i] = {0, f, 0};
        buffer.moduleVelocity[i] = {0, 0, f};
        buffer.rotation[i] = f + 0.5f;
        buffer.size[i] = f + 0.25f;
        // The index is stored in one byte, so IndexOf recognises particles only up to index 255;
        // 256 would wrap to 0.
        buffer.color[i] = {std::uint8_t(i), 0, 0, 255};
        buffer.randomSeed[i] = std::uint32_t(1000 + i);
        buffer.lifetime[i] = 10.0f + f;
        buffer.startLifetime[i] = 20.0f + f;
        if (buffer.HasAngularVelocity())
            buffer.angularVelocity[i] = f * 2;
        if (buffer.HasRotationAxis())
            buffer.rotationAxis[i] = {f, f, f};
        for (int a = 0; a < buffer.GetSubEmitterAccumulatorCount(); ++a)
            buffer.subEmitterAccumulator[a][i] = f * 3;
    }
}

// The index every attribute of particle i encodes, or -1 when they disagree.
int IndexOf(const ParticleBuffer& buffer, size_t i)
{
    // The x position supplies the candidate index and the other attributes are held against it.
    // Exact float comparison works because small whole numbers with a half or a quarter added have
    // exact float representations.
    const int index = int(buffer.position[i].x);
    const float f = float(index);
    bool same = buffer.velocity[i].y == f && buffer.moduleVelocity[i].z == f && buffer.rotation[i] == f + 0.5f &&
                buffer.size[i] == f + 0.25f && buffer.color[i].r == index && buffer.randomSeed[i] == std::uint32_t(1000 + index) &&
                buffer.startLifetime[i] == 20.0f + f;
    // Optional arrays take part only while enabled; indexing one that is switched off would read
    // outside its storage.
    if (buffer.HasAngularVelocity())
        same = same && buffer.angularVelocity[i] == f * 2;
    if (buffer.HasRotationAxis())
        same = same && buffer.rotationAxis[i].y == f;
    for (int a = 0; a < buffer.GetSubEmitterAccumulatorCount(); ++a)
        same = same && buffer.subEmitterAccumulator[a][i] == f * 3;
    return same ? index : -1;
}

// Compares array lengths with the particle count, optional arrays only when enabled. The checks
// are EXPECTs, so one wrong array does not hide the others.
void ExpectAllArraysSized(const ParticleBuffer& buffer, size_t n)
{
    EXPECT_EQ(buffer.GetCount(), n);
    for (size_t s : {buffer.velocity.size(), buffer.moduleVelocity.size(), buffer.rotation.size(), buffer.size.size(),
                     buffer.color.size(), buffer.randomSeed.size(), buffer.lifetime.size(), buffer.startLifetime.size()})
        EXPECT_EQ(s, n);
    if (buffer.HasAngularVelocity())
    {
        EXPECT_EQ(buffer.angularVelocity.size(), n);
    }
    if (buffer.HasRotationAxis())
    {
        EXPECT_EQ(buffer.rotationAxis.size(), n);
    }
    for (int a = 0; a < buffer.GetSubEmitterAccumulatorCount(); ++a)
        EXPECT_EQ(buffer.subEmitterAccumulator[a].size(), n);
}
} // namespace

TEST(SeededRandom01, CoversBothEndsAndRepeats)
{
    // Seed 7597963's first output is 0x427fffff: all 23 low bits set.
    EXPECT_EQ(SeededRandom01(7597963), 1.0f);
    Rand random(0x1337);
    EXPECT_EQ(random.Get(), 0xcfd94b8eu);
    // The result is the low 23 bits of the first output scaled by 1/8388607. Here the mask leaves
    // 0x594b8e, which is 5852046, giving about 0.6976. Dividing by the largest 23-bit value, not
    // by 2^23, is what makes 1.0 reachable.
    EXPECT_EQ(SeededRandom01(0x1337), float(0xcfd94b8eu & 0x7fffffu) * (1.0f / 8388607.0f));
    for (std::uint32_t seed = 0; seed < 2000; ++seed)
    {
        const float r = SeededRandom01(seed);
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
        ASSERT_EQ(r, SeededRandom01(seed)) << "the same seed gives the same number";
    }
}

TEST(ParticleBuffer, NewBufferIsEmptyWithNothingOptional)
{
    ParticleBuffer buffer;
    EXPECT_EQ(buffer.GetCount(), 0u);
    EXPECT_FALSE(buffer.HasRotationAxis());
    EXPECT_FALSE(buffer.HasAngularVelocity());
    EXPECT_FALSE(buffer.AreCollisionEventsEnabled());
    EXPECT_EQ(buffer.GetSubEmitterAccumulatorCount(), 0);
    EXPECT_EQ(buffer.position.get_memory_label(), kMemDynamicArray);
    // The nine fixed attributes take 60 bytes: three vectors of 12 and six values of 4. Angular
    // velocity adds 4, the rotation axis 12 and two accumulators 4 each, which makes 84.
    EXPECT_EQ(ParticleBuffer::GetMaxBytesPerParticle(), 84u);
}

TEST(ParticleBuffer, SetCountKeepsCapacityAndKeptEntries)
{
    ParticleBuffer buffer;
    ASSERT_TRUE(buffer.EnableAngularVelocity());
    ASSERT_TRUE(buffer.SetSubEmitterAccumulatorCount(1));
    FillIndexed(buffer, 8);
    EXPECT_EQ(buffer.position.capacity(), 8u) << "growth is to the exact count";
    // Shrinking lowers the count but must keep the storage, so that growing back to 8 needs no new
    // allocation.
    ASSERT_TRUE(buffer.SetCount(3));
    ExpectAllArraysSized(buffer, 3);
    EXPECT_EQ(buffer.position.capacity(), 8u);
    ASSERT_TRUE(buffer.SetCount(8));
    EXPECT_EQ(buffer.position.capacity(), 8u);
    // Only the first three entries are checked, since the contents of entries 3 to 7 are not
    // relied on after the shrink.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(IndexOf(buffer, i), int(i)) << "growing keeps entry " << i;
}

TEST(ParticleBuffer, SwapAndCopyMoveEveryAttributeInUse)
{
    ParticleBuffer buffer;
    // All the optional arrays are switched on before filling, so a swap or copy that skipped one
    // of them makes IndexOf return -1.
    ASSERT_TRUE(buffer.EnableAngularVelocity());
    ASSERT_TRUE(buffer.EnableRotationAxis());
    ASSERT_TRUE(buffer.SetSubEmitterAccumulatorCount(2));
    FillIndexed(buffer, 5);
    buffer.SwapParticles(1, 4);
    EXPECT_EQ(IndexOf(buffer, 1), 4);
    EXPECT_EQ(IndexOf(buffer, 4), 1);
    // The destination comes first: slot 0 takes over the attributes of particle 2.
    buffer.CopyParticle(0, 2);
    EXPECT_EQ(IndexOf(buffer, 0), 2);
}

TEST(ParticleBuffer, OptionalArraysStartFromTheirRestValues)
{
    ParticleBuffer buffer;
    FillIndexed(buffer, 4);
    // The arrays are enabled while four particles already exist, so they have to be created at the
    // current count and filled with defaults: the Y axis for rotation and zero for the rest.
    ASSERT_TRUE(buffer.EnableRotationAxis());
    ASSERT_TRUE(buffer.EnableAngularVelocity());
    ASSERT_TRUE(buffer.SetSubEmitterAccumulatorCount(2));
    ExpectAllArraysSized(buffer, 4);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(buffer.rotationAxis[i], Vector3f(0, 1, 0));
        EXPECT_EQ(buffer.angularVelocity[i], 0.0f);
        EXPECT_EQ(buffer.subEmitterAccumulator[0][i], 0.0f);
        EXPECT_EQ(buffer.subEmitterAccumulator[1][i], 0.0f);
    }
    // Raising the count again adds nothing; the kept accumulators keep their values.
    buffer.subEmitterAccumulator[0][1] = 7.0f;
    ASSERT_TRUE(buffer.SetSubEmitterAccumulatorCount(2));
    EXPECT_EQ(buffer.subEmitterAccumulator[0][1], 7.0f);
}

TEST(ParticleBuffer, CopyFromPlacesOtherParticlesAtAnOffset)
{
    ParticleBuffer staging;
    ASSERT_TRUE(staging.EnableRotationAxis());
    FillIndexed(staging, 3);
    ParticleBuffer main;
    ASSERT_TRUE(main.EnableRotationAxis());
    FillIndexed(main, 2);
    // Grows the target first, so that the three staged particles fit behind the two already there:
    // offset 2 plus 3 is 5.
    ASSERT_TRUE(main.SetCount(5));
    main.CopyFrom(staging, 2, true, false);
    EXPECT_EQ(IndexOf(main, 0), 0);
    EXPECT_EQ(IndexOf(main, 1), 1);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(IndexOf(main, 2 + i), int(i));

    // Without the axis flag the target's axes stay as they were.
    main.rotationAxis[2] = {9, 9, 9};
    main.CopyFrom(staging, 2, false, false);
    EXPECT_EQ(main.rotationAxis[2], Vector3f(9, 9, 9));
    EXPECT_EQ(main.position[2].x, 0.0f);

    ParticleBuffer empty;
    // An empty source at an offset equal to the count is accepted and changes nothing, even with
    // both flags set and no optional arrays in the source.
    main.CopyFrom(empty, 5, true, true);
    EXPECT_EQ(main.GetCount(), 5u);
}

TEST(ParticleBuffer, AssignExternalLaysArraysOutInOneBlock)
{
    ParticleBuffer buffer;
    FillIndexed(buffer, 2); // owned storage, freed by the assignment
    // What is enabled at the time of AssignExternal decides the layout, so the optional arrays
    // come first. With all of them on, a particle takes the maximum size and the block below can
    // be dimensioned from it.
    ASSERT_TRUE(buffer.EnableAngularVelocity());
    ASSERT_TRUE(buffer.EnableRotationAxis());
    ASSERT_TRUE(buffer.SetSubEmitterAccumulatorCount(2));
    EXPECT_EQ(buffer.GetBytesPerParticle(), ParticleBuffer::GetMaxBytesPerParticle());

    constexpr size_t n = 3;
    alignas(16) std::uint8_t block[84 * n] = {};
    buffer.AssignExternal(block, n);
    ExpectAllArraysSized(buffer, n);
    // The arrays are now views into the caller's block, which the buffer must not free; here it
    // lives on the stack.
    EXPECT_FALSE(buffer.position.owns_data());
    const std::uint8_t* base = block;
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.position.data()), base);
    // Each array starts at the summed element sizes of those before it, times n. Velocity follows
    // 12 bytes of position per particle, so it starts at byte 36 for n = 3. The last accumulator
    // starts at 240 and ends at 252, exactly the size of the block.
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.velocity.data()), base + 12 * n);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.moduleVelocity.data()), base + 24 * n);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.rotation.data()), base + 36 * n);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.angularVelocity.data()), base + 40 * n);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.size.data()), base + 44 * n);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.color.data()), base + 48 * n);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.randomSeed.data()), base + 52 * n);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.lifetime.data()), base + 56 * n);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.startLifetime.data()), base + 60 * n);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.rotationAxis.data()), base + 64 * n);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.subEmitterAccumulator[0].data()), base + 76 * n);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(buffer.subEmitterAccumulator[1].data()), base + 80 * n);

    // Without optional arrays the block is packed without their runs.
    ParticleBuffer plain;
    EXPECT_EQ(plain.GetBytesPerParticle(), 60u);
    plain.AssignExternal(block, n);
    // With no angular velocity run in between, size moves from 44 * n down to 40 * n. The last
    // array starts at byte 168 and ends at 180, which is 60 bytes for each of three particles.
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(plain.size.data()), base + 40 * n);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(plain.startLifetime.data()), base + 56 * n);

    // Growing past the view copies into storage of its own.
    ASSERT_TRUE(plain.SetCount(n + 1));
    EXPECT_TRUE(plain.position.owns_data());
}

TEST(ParticleBuffer, IntegrationKillsBelowZeroAndMovesSurvivors)
{
    ParticleBuffer buffer;
    ASSERT_TRUE(buffer.EnableAngularVelocity());
    FillIndexed(buffer, 4);
    // Particle 0 reaches exactly 0 and lives; 1 and 3 die; 3 is the last one.
    const float lifetimes[4] = {0.5f, 0.25f, 2.0f, 0.1f};
    for (size_t i = 0; i < 4; ++i)
    {
        buffer.lifetime[i] = lifetimes[i];
        buffer.velocity[i] = {1, 0, 0};
        buffer.moduleVelocity[i] = {0, 2, 0};
        buffer.position[i] = {float(i), 0, 0};
        buffer.angularVelocity[i] = 4;
        buffer.rotation[i] = 0;
    }
    // With a step of 0.5 the lifetimes become 0, -0.25, 1.5 and -0.4, and only values below zero
    // are removed. Both velocities add to the movement: particle 2 goes from x = 2 to 2.5 and
    // gains 2 * 0.5 = 1 in y. Rotation advances by 4 * 0.5 = 2.
    IntegrateParticles(buffer, 0, 0.5f);
    ExpectAllArraysSized(buffer, 2);
    EXPECT_EQ(buffer.lifetime[0], 0.0f);
    EXPECT_EQ(buffer.position[0], Vector3f(0.5f, 1.0f, 0));
    EXPECT_EQ(buffer.lifetime[1], 1.5f) << "particle 2 moved into the freed slot";
    EXPECT_EQ(buffer.position[1], Vector3f(2.5f, 1.0f, 0));
    EXPECT_EQ(buffer.rotation[1], 2.0f);

    IntegrateParticles(buffer, 0, 0.01f);
    ASSERT_EQ(buffer.GetCount(), 1u) << "a particle at exactly 0 dies in the next step";
    EXPECT_EQ(buffer.lifetime[0], 1.49f);
}

TEST(ParticleBuffer, IntegrationFromAnOffsetLeavesEarlierParticles)
{
    ParticleBuffer buffer;
    FillIndexed(buffer, 3);
    buffer.lifetime[0] = -5.0f; // before first: not examined
    buffer.lifetime[2] = 0.1f;
    // Particle 1 drops from 11 to 10 and stays, while particle 2 falls below zero and is removed.
    // Particle 0 would have been removed too had it been examined, so the count of 2 and its
    // unchanged -5 show that the offset is honoured.
    IntegrateParticles(buffer, 1, 1.0f);
    ASSERT_EQ(buffer.GetCount(), 2u);
    EXPECT_EQ(buffer.lifetime[0], -5.0f);
    EXPECT_EQ(buffer.position[0].x, 0.0f);
}

TEST(ParticleCollisionEvents, DoubleBufferedAndSortedByTarget)
{
    ParticleBuffer buffer;
    ParticleCollisionEventList& events = buffer.collisionEvents;
    // The ids are unsorted and contain 2 twice, so sorting has to order by target and still keep
    // both events.
    for (int id : {5, 2, 9, 2})
    {
        ParticleCollisionEvent event;
        event.colliderInstanceID = id * 10;
        event.rigidbodyOrColliderInstanceID = id;
        ASSERT_TRUE(events.AddCollisionEvent(event));
    }
    events.SortCollisionEvents();
    std::vector<int> order;
    for (const ParticleCollisionEvent& e : events.GetCurrent())
        order.push_back(e.rigidbodyOrColliderInstanceID);
    EXPECT_EQ(order, (std::vector<int>{2, 2, 5, 9}));

    // Swapping turns the sorted list into the previous one and makes the other, still empty, list
    // current. A second swap brings the four events back to the current side, where they must be
    // dropped.
    events.SwapCollisionEventBuffers();
    EXPECT_TRUE(events.GetCurrent().empty());
    EXPECT_EQ(events.GetPrevious().size(), 4u) << "the end of the frame reads the last update's events";
    events.SwapCollisionEventBuffers();
    EXPECT_TRUE(events.GetCurrent().empty()) << "the list becoming current again is emptied";

    ParticleCollisionEvent one;
    ASSERT_TRUE(events.AddCollisionEvent(one));
    // Enabling, even repeatedly, keeps events already recorded; disabling empties the current
    // list.
    buffer.EnableCollisionEvents(true);
    buffer.EnableCollisionEvents(true);
    EXPECT_EQ(events.GetCurrent().size(), 1u);
    buffer.EnableCollisionEvents(false);
    EXPECT_TRUE(events.GetCurrent().empty());
    EXPECT_FALSE(buffer.AreCollisionEventsEnabled());
}

TEST(ParticleSpaceConversion, PicksTheMatrixByWhichFlagIsSet)
{
    Matrix4x4f localToWorld;
    localToWorld.SetTranslate({1, 2, 3});
    Matrix4x4f forward, back;

    // Equal flags mean both spaces are the same: the function returns false but still writes
    // identity matrices, so callers can use the outputs either way.
    EXPECT_FALSE(GetSpaceConversionMatrices(forward, back, true, true, localToWorld));
    EXPECT_EQ(forward.MultiplyPoint3({1, 1, 1}), Vector3f(1, 1, 1));
    EXPECT_EQ(back.MultiplyPoint3({1, 1, 1}), Vector3f(1, 1, 1));

    // With only the first flag set, forward is the local-to-world matrix and back is its inverse,
    // so back takes (1, 2, 3) to the origin. The single-matrix variant below, with the flags
    // reversed, yields that inverse directly.
    EXPECT_TRUE(GetSpaceConversionMatrices(forward, back, true, false, localToWorld));
    EXPECT_EQ(forward.MultiplyPoint3({0, 0, 0}), Vector3f(1, 2, 3));
    EXPECT_EQ(back.MultiplyPoint3({1, 2, 3}), Vector3f(0, 0, 0));

    Matrix4x4f single;
    EXPECT_TRUE(GetSpaceConversionMatrix(single, false, true, localToWorld));
    EXPECT_EQ(single.MultiplyPoint3({1, 2, 3}), Vector3f(0, 0, 0));

    // Maps the range 2 to 6 onto 0 to 1: a scale of 1 / (6 - 2) = 0.25 and an offset of -0.5 give
    // 0.5 - 0.5 = 0 and 1.5 - 0.5 = 1.
    const RemapScaleOffset remap = GetRemapScaleOffset(2.0f, 6.0f);
    EXPECT_EQ(2.0f * remap.scale + remap.offset, 0.0f);
    EXPECT_EQ(6.0f * remap.scale + remap.offset, 1.0f);
}

TEST(ParticleBuffer, RefusedGrowthKeepsTheParticles)
{
    ParticleBuffer buffer;
    ASSERT_TRUE(buffer.EnableAngularVelocity());
    FillIndexed(buffer, 3);
    // At this count the byte size overflows: 2^62 elements of 4 or 12 bytes are multiples of 2^64
    // and would wrap to 0 in a 64-bit size. The request has to be refused with all arrays left at
    // the old count, not some grown and some not.
    EXPECT_FALSE(buffer.SetCount(size_t(1) << 62));
    ExpectAllArraysSized(buffer, 3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(IndexOf(buffer, i), int(i));
}

namespace
{
// Every float of every array of the buffer, bit for bit.
std::vector<std::uint32_t> BitsOf(const ParticleBuffer& buffer)
{
    // Raw bits are compared because float equality treats -0 and +0 as the same, a difference the
    // test below depends on.
    std::vector<std::uint32_t> bits;
    auto add = [&](const void* data, size_t bytes) {
        const size_t at = bits.size();
        // The vector counts 32-bit words, hence the division by 4. It is grown before data() is
        // taken, since resizing may move the storage.
        bits.resize(at + bytes / 4);
        std::memcpy(bits.data() + at, data, bytes);
    };
    const size_t n = buffer.GetCount();
    add(buffer.position.data(), n * sizeof(Vector3f));
    add(buffer.velocity.data(), n * sizeof(Vector3f));
    add(buffer.moduleVelocity.data(), n * sizeof(Vector3f));
    add(buffer.rotation.data(), n * sizeof(float));
    add(buffer.lifetime.data(), n * sizeof(float));
    // Seeds differ per particle, so including them also makes the order of the survivors part of
    // the comparison.
    add(buffer.randomSeed.data(), n * sizeof(std::uint32_t));
    if (buffer.HasAngularVelocity())
        add(buffer.angularVelocity.data(), n * sizeof(float));
    return bits;
}
} // namespace

TEST(ParticleBuffer, OnePassGravityStepMatchesTheSeparatePassesBitForBit)
{
    // Eleven particles (not a multiple of four) from an offset, with signed
    // zeros, deaths at the end and in the middle, with and without angular
    // velocity and with and without a velocity change; module velocities all
    // stale, or already cleared but for a -0 and one stale particle (the
    // step leaves clear groups unwritten and must still rewrite those).
    struct Case
    {
        bool angular;
        bool addVelocity;
        // Offsets 0, 1 and 2 leave 11, 10 and 9 particles to step, none of them a multiple of
        // four. Those before the offset keep their stale values, and BitsOf covers them too.
        size_t first;
        bool mostlyClear;
    };
    for (const Case& c : {Case{false, true, 0, false}, Case{true, true, 2, false}, Case{false, false, 1, false},
                          Case{true, false, 0, false}, Case{false, true, 0, true}, Case{true, false, 1, true}})
    {
        ParticleBuffer separate, fused;
        for (ParticleBuffer* buffer : {&separate, &fused})
        {
            if (c.angular)
            {
                ASSERT_TRUE(buffer->EnableAngularVelocity());
            }
            FillIndexed(*buffer, 11);
            for (size_t i = 0; i < 11; ++i)
            {
                const float sign = i % 2 ? -1.0f : 1.0f;
                // Signed zeros reveal additions that should not happen: -0 plus +0 gives +0.
                // Skipping the velocity change is therefore not the same as adding a zero vector,
                // which is why the step takes a flag besides dv.
                buffer->velocity[i] = {sign * 0.0f, -0.0f, 0.3f * float(i)};
                buffer->position[i] = {-0.0f, sign * 1.5f, 0.0f};
                buffer->moduleVelocity[i] = {7, 8, 9}; // stale values the step clears
                // Entry 5 compares equal to zero although its bits differ, and entry 9 is tiny but
                // not zero. Both must end as +0, so a group may be left unwritten only if its bits
                // are already clear.
                if (c.mostlyClear)
                    buffer->moduleVelocity[i] = i == 5 ? Vector3f(0, -0.0f, 0) : i == 9 ? Vector3f(0, 0, 1e-30f)
                                                                                         : Vector3f(0, 0, 0);
                buffer->rotation[i] = -0.0f;
                // Particles 3 and 10 have less life than one step of 0.02 and die. Both lie beyond
                // the largest offset, so 9 of 11 remain in each case.
                buffer->lifetime[i] = i == 3 || i == 10 ? 0.01f : 1.0f + float(i);
            }
        }
        const float dt = 0.02f;
        const Vector3f dv = c.addVelocity ? Vector3f(0, -9.81f, 0) * dt : Vector3f(0, 0, 0);

        // The separate passes: the initial module's update, then the integration.
        Vector3f* velocity = separate.velocity.data();
        for (size_t i = c.first; i < 11; ++i)
        {
            if (c.addVelocity)
                velocity[i] += dv;
            // Clearing must come before the integration, which adds module velocity to the
            // movement; the stale (7, 8, 9) would otherwise shift the positions.
            separate.moduleVelocity[i] = Vector3f(0, 0, 0);
            if (c.angular)
                separate.angularVelocity[i] = 0.0f;
        }
        IntegrateParticles(separate, c.first, dt);
        IntegrateParticlesUnderGravity(fused, c.first, dt, dv, c.addVelocity);

        EXPECT_EQ(separate.GetCount(), 9u);
        EXPECT_EQ(fused.GetCount(), separate.GetCount()) << c.first;
        EXPECT_EQ(BitsOf(fused), BitsOf(separate)) << "angular " << c.angular << " add " << c.addVelocity;
    }
}
