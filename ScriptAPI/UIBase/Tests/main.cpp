/*
 * Adds the base tests' image before the runner starts, as later registrations are refused.
 */
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UIBase/Tests/BaseTestClasses.h"

int main(int argc, char** argv)
{
    UITesting::AddTestImageRegistration(&UITesting::RegisterBaseTestClasses);
    return UITesting::RunUITests(argc, argv);
}
