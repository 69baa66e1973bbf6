// libFuzzer entry over the recorded input reader and its playback; built by
// ./build.sh fuzz.
#include "Platform/Application/Fuzz/RecordedInputFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRecordedInput(data, size);
    return 0;
}
