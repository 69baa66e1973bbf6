// libFuzzer entry over the remote notification payload parser.
#include "Classes/Fuzz/RemoteNotificationFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRemoteNotificationPayload(data, size);
    return 0;
}
