// libFuzzer entry over the container readers (./build.sh fuzz).
#include "Runtime/WebStream/Fuzz/ContainerFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzContainerInput(data, size);
    return 0;
}
