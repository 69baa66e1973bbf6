// libFuzzer entry: view IDs read from arbitrary bits (./build.sh fuzz).
#include "Runtime/Network/Fuzz/NetworkFuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzViewIDInput(data, size);
    return 0;
}
