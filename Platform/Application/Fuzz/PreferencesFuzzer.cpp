// libFuzzer entry over the preferences loader; built by run.sh only.
#include "Platform/Application/Fuzz/PreferencesFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzPreferencesInput(data, size);
    return 0;
}
