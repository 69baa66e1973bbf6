#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Navigation/NavigationClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetNavigationClassImplementations();
    return RunObjectTests(argc, argv, startup);
}
