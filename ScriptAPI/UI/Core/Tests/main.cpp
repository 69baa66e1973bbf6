/*
 * Registers the core test classes before the runner starts, then returns its result.
 */
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Core/Tests/CoreTestClasses.h"

int main(int argc, char** argv)
{
    UITesting::AddTestImageRegistration(&UITesting::RegisterCoreTestClasses);
    return UITesting::RunUITests(argc, argv);
}
