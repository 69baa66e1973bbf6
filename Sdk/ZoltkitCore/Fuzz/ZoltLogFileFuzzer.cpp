// libFuzzer entry over the SDK log file's reader; built by ./build.sh fuzz.
#include "Sdk/ZoltkitCore/Fuzz/ZoltkitCoreFuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzZoltLogFile(data, size);
    return 0;
}
