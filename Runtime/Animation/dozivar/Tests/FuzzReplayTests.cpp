// Replays inputs through the muscle-clip fuzz body: everything the fuzzer
// saved under Fuzz/crashes, the seeds, and damaged forms of the seeds.
#include "Runtime/Animation/dozivar/Fuzz/MuscleClipFuzzSeeds.h"

#include "Runtime/Base/Testing/SavedFuzzInputs.h"

#include <gtest/gtest.h>

using namespace dozivar::testing;

TEST(MuscleClipFuzzReplay, SavedInputsRunCleanly)
{
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR, [](const std::uint8_t* data, std::size_t size) { FuzzMuscleClipInput(data, size); });
}

TEST(MuscleClipFuzzReplay, SeedsAreAcceptedAndTheirDamagedFormsRunCleanly)
{
    for (const MuscleClipFuzzInput& seed : MuscleClipFuzzSeeds())
    {
        const std::vector<std::uint8_t> bytes = EncodeMuscleClipFuzzInput(seed);
        EXPECT_TRUE(FuzzMuscleClipInput(bytes.data(), bytes.size()));
        // Every word in turn set to a few hostile values.
        for (std::size_t word = 0; word < bytes.size() / 4; ++word)
            for (std::uint32_t value : {0u, 1u, 0x7F800000u, 0xFFFFFFFFu, 0x7FC00000u})
            {
                std::vector<std::uint8_t> damaged = bytes;
                std::memcpy(damaged.data() + 4 * word, &value, 4);
                FuzzMuscleClipInput(damaged.data(), damaged.size());
                damaged.resize(4 * word + 2);
                FuzzMuscleClipInput(damaged.data(), damaged.size());
            }
    }
}
