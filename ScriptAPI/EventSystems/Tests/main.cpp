#include "ScriptAPI/EventSystems/Tests/EventTestClasses.h"
#include "ScriptAPI/UI/Base/Testing/UITestFixture.h"

int main(int argc, char** argv)
{
    UITesting::AddTestImageRegistration(&UITesting::RegisterEventTestClasses);
    return UITesting::RunUITests(argc, argv);
}
