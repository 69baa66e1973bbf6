// libFuzzer entry over the response-header parser; built by ./build.sh fuzz.
#include "ScriptAPI/Network/Fuzz/HeaderParserFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHeaderParser(data, size);
    return 0;
}
