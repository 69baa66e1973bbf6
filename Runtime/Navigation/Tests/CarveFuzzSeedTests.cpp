// The carving fuzz body on its seeds and on damaged copies of them (tile
// bytes and box floats alike): nothing crashes or reads outside the blob.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Navigation/Fuzz/CarveFuzzBody.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

TEST(CarveFuzzSeeds, SeedsAndDamagedSeedsRunCleanly)
{
    LogCapture capture;
    std::mt19937 rng(7);
    for (const std::vector<std::uint8_t>& seed : CarveFuzzSeeds())
    {
        FuzzCarveTileSetInput(seed.data(), seed.size());
        for (int i = 0; i < 200; ++i)
        {
            std::vector<std::uint8_t> damaged = seed;
            for (int k = 0; k < 3; ++k)
                damaged[rng() % damaged.size()] ^= std::uint8_t(1u << (rng() % 8));
            FuzzCarveTileSetInput(damaged.data(), damaged.size());
        }
        const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e38f,
                             -1e30f, 1e-30f, 0.0f};
        for (int field = 0; field < 10; ++field)
            for (float value : odd)
            {
                std::vector<std::uint8_t> damaged = seed;
                std::memcpy(damaged.data() + field * sizeof(float), &value, sizeof(float));
                FuzzCarveTileSetInput(damaged.data(), damaged.size());
            }
    }
}
