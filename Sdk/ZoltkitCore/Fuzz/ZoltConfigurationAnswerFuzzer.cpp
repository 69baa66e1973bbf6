// libFuzzer entry over the configuration server's answer; built by ./build.sh fuzz.
#include "Sdk/ZoltkitCore/Fuzz/ZoltkitCoreFuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzServerConfiguration(data, size);
    return 0;
}
