// libFuzzer entry: any text through the JSON reader and the re-indenter;
// neither may crash, and the reader answers null for what it refuses.
// (The re-indenter treats apostrophes as quotes too, so its output of
// valid JSON need not be valid JSON: no round-trip is asked of it.)
#include <string>

#include "Platform/ScriptRuntime/Runtime.h"
#include "Sdk/Scripts/Json.h"
#include "Sdk/Scripts/JsonFormatter.h"
#include "Sdk/Scripts/SdkScriptsImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        ScriptRuntime::Initialize("fuzz");
        Brenvik::Plugins::ZOLT::RegisterSdkScriptsImage();
        return true;
    }();
    (void)started;
    const Ref<System::String> text = System::String::New(std::string_view(reinterpret_cast<const char*>(data), size));
    Brenvik::Plugins::ZOLT::Json::Deserialize(text);
    Brenvik::Plugins::ZOLT::JsonFormatter::PrettyPrint(text);
    return 0;
}
