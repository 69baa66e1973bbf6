#pragma once
// TestResultReporter: the callback handed to a game server call by a manual
// test: it logs the test's answer and starts the next test, when there is one.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Events/RuvovAction.h"

class TestResultReporter : public System::Object
{
public:
    Ref<System::String> TestName;
    bool passed = false;
    Ref<DivivUvozev::Events::RuvovAction> NextTest;

    TestResultReporter() = default;
    TestResultReporter(Ref<System::String> testName, Ref<DivivUvozev::Events::RuvovAction> nextTest);

    void Callback(Ref<System::String> response);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TestResultReporter>& b);
};
