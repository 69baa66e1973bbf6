// libFuzzer entry over loading PNG and JPEG bytes into textures (./build.sh fuzz).
#include "Runtime/Graphics/Fuzz/TextureDecodeFuzzBody.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartTextureDecodeFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzTextureDecodeInput(data, size);
    return 0;
}
