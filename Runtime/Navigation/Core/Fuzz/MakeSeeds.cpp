// Writes the starting corpus of the tile-set fuzzer into the folder given.
#include "Runtime/Navigation/Core/Testing/NavFuzzBody.h"

#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    int index = 0;
    for (const auto& seed : navtest::TileSetFuzzSeeds())
    {
        std::ofstream out(std::string(argv[1]) + "/seed-" + std::to_string(index++), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.data()), std::streamsize(seed.size()));
    }
    return 0;
}
