/*
 * Queues the layout class registration first, then hands the command line to the shared runner,
 * whose result becomes the exit code.
 */
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Layout/Tests/LayoutTestSupport.h"

int main(int argc, char** argv)
{
    UITesting::AddTestImageRegistration(&UITesting::RegisterLayoutTestClasses);
    return UITesting::RunUITests(argc, argv);
}
