#pragma once
// BrenvikRuvov.ZQUResourcesUtils: text resources of the build. OpenTextFile
// loads a text asset by path, falling back to the bare file name without its
// last extension ("config" for "ios/config.json"); GetDictionaryFromJsonFile
// reads one as a JSON object.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/StringReader.h"
#include "Sdk/Scripts/Json.h"

namespace BrenvikRuvov
{
class ZQUResourcesUtils : public System::Object
{
public:
    using String = Ref<System::String>;

    // Null when neither resource exists.
    static Ref<System::IO::StringReader> OpenTextFile(String path);
    // Null when there is no resource or it is not a JSON object.
    static Ref<Brenvik::Plugins::ZOLT::JsonObject> GetDictionaryFromJsonFile(String path);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUResourcesUtils>& b);
};
} // namespace BrenvikRuvov
