/*
 * Describes the test component HeardMessages to the script runtime as a UIBehaviour and registers
 * it in the tests' own image.
 */
#include "ScriptAPI/UIBase/Tests/BaseTestClasses.h"
#include "Platform/ScriptRuntime/Runtime.h"

namespace UITesting
{
void HeardMessages::DescribeScriptClass(ScriptRuntime::ClassBuilder<HeardMessages>& b)
{
    b.Name("UITests", "HeardMessages").Base<DivivUvozev::EventSystems::UIBehaviour>();
}

void RegisterBaseTestClasses()
{
    ScriptRuntime::RegisterClass<HeardMessages>(ScriptRuntime::CreateImage("UITests.dll"));
}
} // namespace UITesting
