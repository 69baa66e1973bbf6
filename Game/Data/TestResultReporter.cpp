#include "Game/Data/TestResultReporter.h"

#include "Game/Data/TokenMask.h"
#include "ScriptAPI/Core/Debug.h"

TestResultReporter::TestResultReporter(Ref<System::String> testName, Ref<DivivUvozev::Events::RuvovAction> nextTest)
    : TestName(std::move(testName)), NextTest(std::move(nextTest))
{
}

void TestResultReporter::Callback(Ref<System::String> response)
{
    const std::string name = TestName.Get() ? TestName->ToUTF8() : std::string();
    const std::string text = response.Get() ? response->ToUTF8() : std::string();
    // An answer may hold a token; it is masked like the client's own lines.
    DivivUvozev::Debug::Log(
        System::String::New(MaskTokens("|| Test::" + name + " || has completed with response: " + text)));
    if (NextTest.Get())
    {
        DivivUvozev::Debug::Log(System::String::New("|| Starting next test ||"));
        NextTest->Invoke();
    }
}

void TestResultReporter::DescribeScriptClass(ScriptRuntime::ClassBuilder<TestResultReporter>& b)
{
    using T = TestResultReporter;
    b.Name("", "TestResultReporter")
        .Field("TestName", &T::TestName)
        .Field("passed", &T::passed)
        .Field("NextTest", &T::NextTest)
        .Method<&T::Callback>("Callback");
}
