#pragma once
// ZipUtil: the SDK's zip helper. On this platform both operations do
// nothing; archives shipped with the build go through ZoltUtils::Unzip.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"

class ZipUtil : public System::Object
{
public:
    static void Zip(Ref<System::String> zipFileName, System::ArrayOf<Ref<System::String>> files);
    static void Unzip(Ref<System::String> zipFilePath, Ref<System::String> location);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZipUtil>& b);
};
