/*
 * Hands the control tests' class registration to the shared runner before starting it.
 */
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Controls/Tests/ControlsTestFixture.h"

int main(int argc, char** argv)
{
    UITesting::AddTestImageRegistration(&UITesting::RegisterControlsTestClasses);
    return UITesting::RunUITests(argc, argv);
}
