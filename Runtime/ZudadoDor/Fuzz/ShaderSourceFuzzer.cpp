// libFuzzer entry over the shader text parser (./build.sh fuzz).
#include "Runtime/ZudadoDor/Fuzz/ShaderSourceFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzShaderSourceInput(data, size);
    return 0;
}
