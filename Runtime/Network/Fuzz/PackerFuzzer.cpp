// libFuzzer entry: the packer over arbitrary states and streams (./build.sh fuzz).
#include "Runtime/Network/Fuzz/NetworkFuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzPackerInput(data, size);
    return 0;
}
