// libFuzzer entry over a shelf content description; built by ./build.sh fuzz.
#include "Sdk/AppShelf/Fuzz/AppShelfFuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzShelfContent(data, size);
    return 0;
}
