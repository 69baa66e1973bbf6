/*
 * Both bodies are empty, so a script that calls either registered name gets no archive, no
 * extracted files and no error.
 */
#include "Sdk/Scripts/ZipUtil.h"

#include "Platform/ScriptRuntime/Registration.h"

void ZipUtil::Zip(Ref<System::String>, System::ArrayOf<Ref<System::String>>) {}

void ZipUtil::Unzip(Ref<System::String>, Ref<System::String>) {}

void ZipUtil::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZipUtil>& b)
{
    b.Name("", "ZipUtil").Method<&ZipUtil::Zip>("Zip").Method<&ZipUtil::Unzip>("Unzip");
}
