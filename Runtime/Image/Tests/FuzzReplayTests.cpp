// Replays inputs through the decoding fuzz body: everything the fuzzer saved
// under Fuzz/crashes, and every format over a range of small sizes.
#include "Runtime/Image/Fuzz/DecodeFuzzBody.h"

#include "Runtime/Base/Testing/SavedFuzzInputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

TEST(DecodeFuzzReplay, SavedInputsRunCleanly)
{
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR, [](const std::uint8_t* data, std::size_t size) { FuzzDecodeInput(data, size); });
}

TEST(DecodeFuzzReplay, EveryFormatAndSmallSizeRunsCleanly)
{
    std::mt19937 rng(2024);
    std::vector<uint8_t> input(5 + 40 * 40 * 2);
    for (int format = 0; format < 64; ++format)
        for (int side = 0; side < 40; side += 3)
            for (int extra = 0; extra < 3; ++extra)
            {
                for (uint8_t& b : input)
                    b = uint8_t(rng());
                input[0] = uint8_t(format);
                input[1] = uint8_t(side);
                input[2] = uint8_t(39 - side);
                input[3] = uint8_t(extra);
                input[4] = uint8_t(2 - extra);
                FuzzDecodeInput(input.data(), input.size());
            }
}
