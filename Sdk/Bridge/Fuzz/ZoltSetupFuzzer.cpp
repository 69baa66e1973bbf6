// libFuzzer entry over the SDK's set-up text; built by ./build.sh fuzz.
#include "Sdk/Bridge/Fuzz/ZoltBridgeFuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzZoltSetup(data, size);
    return 0;
}
