// Replays inputs through the legacy particles' fuzz body: everything saved
// under Fuzz/crashes, and hand-made inputs at the readers' edges.
#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Runtime/Particles/Legacy/Fuzz/LegacyParticleFuzzBody.h"
#include "Runtime/Particles/Legacy/Tests/LegacyParticleTestSupport.h"
#include "Runtime/Particles/Legacy/Tests/LegacyStoredBytes.h"

#include <limits>

namespace
{
class LegacyFuzzReplay : public LegacyParticleTest
{
protected:
    void Feed(int kind, const Bytes& bytes)
    {
        Bytes input{std::uint8_t(kind)};
        input.insert(input.end(), bytes.begin(), bytes.end());
        FuzzLegacyParticleRead(input.data(), input.size());
    }
};

TEST_F(LegacyFuzzReplay, SavedInputsRunCleanly)
{
    ReplaySavedFuzzInputs(LEGACY_FUZZ_CRASHES_DIR,
                          [](const uint8_t* data, std::size_t size) { FuzzLegacyParticleRead(data, size); });
}

TEST_F(LegacyFuzzReplay, HandMadeEdges)
{
    FuzzLegacyParticleRead(nullptr, 0);
    for (int kind = 0; kind < 5; ++kind)
    {
        Feed(kind, {});
        // Every byte 0xff: NaN floats and sizes, tiles of -1.
        Feed(kind, Bytes(400, 0xff));
        Feed(kind, Bytes(3, 0x41));
    }
    // Rates and lives that reserve the most records and emit them at once.
    StoredEmitter flood;
    flood.minEmission = flood.maxEmission = 1e30f;
    flood.maxEnergy = flood.minEnergy = std::numeric_limits<float>::infinity();
    const Bytes base = EmitterBaseBytes(flood);
    Feed(0, Bytes(base.begin() + 8, base.end()));
    Feed(1, Bytes(base.begin() + 8, base.end()));
}
} // namespace
