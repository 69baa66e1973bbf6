// libFuzzer entry: any text through the property-list reader. It either
// gives a value tree or raises a script exception; nothing else escapes.
#include <string>

#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Sdk/Scripts/PropertyListReader.h"
#include "Sdk/Scripts/SdkScriptsImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        ScriptRuntime::Initialize("fuzz");
        Brenvik::Plugins::ZOLT::RegisterSdkScriptsImage();
        return true;
    }();
    (void)started;
    try
    {
        Brenvik::Plugins::ZOLT::PropertyListReader::Parse(
            std::string_view(reinterpret_cast<const char*>(data), size));
    }
    catch (const ScriptRuntime::ScriptException&)
    {
    }
    return 0;
}
