// The fuzz body on its seeds and on damaged copies of them: nothing crashes
// or reads outside the blob, whatever part of a tile set is broken.
#include "Runtime/Navigation/Core/Testing/NavFuzzBody.h"

#include <gtest/gtest.h>

#include <random>

TEST(NavFuzzSeeds, SeedsAndDamagedSeedsRunCleanly)
{
    std::mt19937 rng(5);
    for (const std::vector<uint8_t>& seed : navtest::TileSetFuzzSeeds())
    {
        navtest::FuzzTileSetInput(seed.data(), seed.size());
        for (size_t cut = 0; cut < seed.size(); cut += 37)
            navtest::FuzzTileSetInput(seed.data(), cut);
        for (int i = 0; i < 300; ++i)
        {
            std::vector<uint8_t> damaged = seed;
            for (int k = 0; k < 4; ++k)
                damaged[rng() % damaged.size()] ^= uint8_t(1u << (rng() % 8));
            navtest::FuzzTileSetInput(damaged.data(), damaged.size());
        }
    }
}
