/*
 * Runs the object tests with TestPlayerSettings as the one class listed in the startup.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Interfaces/Tests/TestPlayerSettings.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<TestPlayerSettings>()};
    return RunObjectTests(argc, argv, startup);
}
