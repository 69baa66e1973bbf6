// libFuzzer entry over a shelf page's call-back URL; built by ./build.sh fuzz.
#include "Sdk/AppShelf/Fuzz/AppShelfFuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzShelfCallbackQuery(data, size);
    return 0;
}
