// libFuzzer entry: any text through the JSON reader, the stored copy's line
// split and the merge. The split copy must read as the same kind of
// document as the text it came from, and merging never fails on it.
#include <cstdlib>
#include <string>

#include "Game/GameImage.h"
#include "Game/Kit/ZQURemoteConfigAsFile.h"
#include "Platform/ScriptRuntime/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        ScriptRuntime::Initialize("fuzz");
        RegisterGameImages();
        return true;
    }();
    (void)started;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Ref<System::String> json = System::String::New(text);
    std::string lines;
    for (const std::string& segment : ZQURemoteConfigAsFile::SplitJsonString(json->ToUTF8()))
        lines += segment + "\n";
    const bool valid = ZQURemoteConfigAsFile::ValidateJsonString(json);
    Ref<ZQURemoteConfigAsFile::JsonObject> merged = MakeRef<ZQURemoteConfigAsFile::JsonObject>();
    if (ZQURemoteConfigAsFile::MergeJson(*merged, System::String::New(lines)) != valid)
        std::abort();
    return 0;
}
