// Replays inputs through the particle modules' fuzz body: everything saved
// under Fuzz/crashes, and hand-made inputs at the reader's edges.
#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Runtime/Particles/Fuzz/ParticleModuleFuzzBodies.h"
#include "Runtime/Particles/Fuzz/ParticleSystemFuzzBody.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{
void FeedParticleModules(const Bytes& bytes)
{
    FuzzParticleModuleRead(bytes.data(), bytes.size());
    FuzzParticleSystemRead(bytes.data(), bytes.size());
}
} // namespace

TEST(ParticleFuzzReplay, SavedInputsRunCleanly)
{
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR, [](const uint8_t* data, std::size_t size) {
        FeedParticleModules(Bytes(data, data + size));
    });
}

TEST(ParticleFuzzReplay, HandMadeEdges)
{
    EmissionModule emission;
    emission.SetBurst(3, 1.0f, 65535);
    const Bytes whole = WriteToBytes(emission);
    FeedParticleModules(whole);
    FeedParticleModules({});
    FeedParticleModules(Bytes(whole.begin(), whole.begin() + long(whole.size() / 2)));
    // Every byte 0xff: NaN floats, huge key counts, a burst count of 255.
    FeedParticleModules(Bytes(600, 0xff));
    // A key count claiming far more keys than the bytes hold.
    Bytes claim = whole;
    const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    std::memcpy(claim.data() + 12, &huge, 4);
    FeedParticleModules(claim);
    // Infinite rate and NaN burst times.
    Bytes odd = whole;
    const float inf = std::numeric_limits<float>::infinity();
    std::memcpy(odd.data() + 8, &inf, 4);
    for (size_t at = odd.size() - 20; at < odd.size() - 4; at += 4)
        std::memset(odd.data() + at, 0xff, 4);
    FeedParticleModules(odd);
}

TEST(ParticleFuzzReplay, WholeSystemEdges)
{
    auto* written = static_cast<ParticleSystem*>(Object::Produce(ParticleSystem::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    written->GetEmissionModule().GetRate().SetScalar(1e9f);
    written->GetInitialModule().SetMaxNumParticles(1 << 30);
    const Bytes whole = WriteToBytes(*written);
    FeedParticleModules(whole);
    FeedParticleModules(Bytes(whole.begin(), whole.begin() + long(whole.size() / 3)));
    FeedParticleModules(Bytes(whole.size(), 0xff));
    // The settings after the game object link: NaN cycle, infinite speed, NaN delay.
    Bytes odd = whole;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::memcpy(odd.data() + 8, &nan, 4);
    std::memcpy(odd.data() + 12, &nan, 4);
    std::memcpy(odd.data() + 16, &inf, 4);
    FeedParticleModules(odd);
}
