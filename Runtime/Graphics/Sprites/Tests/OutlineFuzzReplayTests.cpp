// The outline fuzz body over kept inputs and over seeded random masks.
#include <gtest/gtest.h>

#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Runtime/Graphics/Sprites/Fuzz/OutlineFuzzBody.h"

#include <random>

TEST(OutlineFuzzReplayTest, KeptInputs)
{
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR,
                          [](const std::uint8_t* data, std::size_t size) { EXPECT_TRUE(FuzzOutlineInput(data, size)); });
}

TEST(OutlineFuzzReplayTest, RandomMasksOfEverySetting)
{
    std::mt19937 random(43);
    for (int round = 0; round < 400; ++round)
    {
        std::vector<std::uint8_t> input(5 + 64 * 64);
        for (std::uint8_t& byte : input)
            byte = std::uint8_t(random());
        // Sparse, blocky and dense masks.
        const int style = round % 3;
        for (std::size_t i = 5; i < input.size(); ++i)
            if (style == 0)
                input[i] = input[i] < 40 ? 255 : 0;
            else if (style == 1)
                input[i] = ((i / 7) ^ (i / 300)) % 3 == 0 ? 255 : 0;
        SCOPED_TRACE(round);
        ASSERT_TRUE(FuzzOutlineInput(input.data(), input.size()));
    }
}
