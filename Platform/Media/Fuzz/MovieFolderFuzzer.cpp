// libFuzzer entry over the movie folder reader.
#include "Platform/Media/Fuzz/MovieFolderFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzMovieFolder(data, size);
    return 0;
}
