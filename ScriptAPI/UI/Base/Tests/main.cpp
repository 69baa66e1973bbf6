/*
 * Adds the base test classes' registration, then returns the test runner's result as the exit
 * code.
 */
#include "ScriptAPI/UI/Base/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Base/Tests/BaseTestClasses.h"

int main(int argc, char** argv)
{
    UITesting::AddTestImageRegistration(&UITesting::RegisterBaseTestClasses);
    return UITesting::RunUITests(argc, argv);
}
