// libFuzzer entry over the UTF conversions; built by run.sh only.
#include "Runtime/Base/Fuzz/UnicodeFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzUnicodeInput(data, size);
    return 0;
}
