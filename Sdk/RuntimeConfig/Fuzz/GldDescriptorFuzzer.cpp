// libFuzzer entry over the level-data descriptor "gld.json"; built by ./build.sh fuzz.
#include "Sdk/RuntimeConfig/Fuzz/RuntimeConfigFuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzGldDescriptor(data, size);
    return 0;
}
