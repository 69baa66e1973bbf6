#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Loading/Testing/LoadingTestClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetLoadingTestClassImplementations();
    return RunObjectTests(argc, argv, startup);
}
