// Writes the starting corpus of the muscle-clip fuzzer into the folder given.
#include "Runtime/Animation/dozivar/Fuzz/MuscleClipFuzzSeeds.h"

#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    int index = 0;
    for (const auto& seed : dozivar::testing::MuscleClipFuzzSeeds())
    {
        const std::vector<std::uint8_t> bytes = dozivar::testing::EncodeMuscleClipFuzzInput(seed);
        std::ofstream out(std::string(argv[1]) + "/seed-" + std::to_string(index++), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    return 0;
}
