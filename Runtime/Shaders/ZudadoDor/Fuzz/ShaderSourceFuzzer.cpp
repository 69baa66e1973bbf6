// libFuzzer entry over the shader-text front end; built by run.sh only.
#include "Runtime/Shaders/ZudadoDor/Fuzz/ShaderSourceFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzShaderSourceInput(data, size);
    return 0;
}
