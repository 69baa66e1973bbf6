// libFuzzer entry over the texture decoders; built by run.sh only.
#include "Runtime/Image/Fuzz/DecodeFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzDecodeInput(data, size);
    return 0;
}
