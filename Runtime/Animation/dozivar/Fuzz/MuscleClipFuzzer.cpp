// libFuzzer entry over muscle clips (./build.sh fuzz).
#include "Runtime/Animation/dozivar/Fuzz/MuscleClipFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dozivar::testing::FuzzMuscleClipInput(data, size);
    return 0;
}
