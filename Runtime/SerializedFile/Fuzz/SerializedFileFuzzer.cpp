// libFuzzer entry over the serialized file reader (./build.sh fuzz).
#include "Runtime/SerializedFile/Fuzz/FuzzEnvironment.h"
#include "Runtime/SerializedFile/Fuzz/SerializedFileFuzzBody.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartSerializedFileFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSerializedFileInput(data, size);
    return 0;
}
