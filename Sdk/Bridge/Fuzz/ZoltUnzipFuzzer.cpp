// libFuzzer entry over the unzip entry point; built by ./build.sh fuzz.
#include "Sdk/Bridge/Fuzz/ZoltBridgeFuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzZoltUnzip(data, size);
    return 0;
}
