// libFuzzer entry over navigation tile sets (./build.sh fuzz).
#include "Runtime/Navigation/Core/Testing/NavFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    navtest::FuzzTileSetInput(data, size);
    return 0;
}
