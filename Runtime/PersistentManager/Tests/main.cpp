/*
 * Runs the object tests with the test classes' implementations handed over at startup.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/PersistentManager/Tests/TestClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetTestClassImplementations();
    return RunObjectTests(argc, argv, startup);
}
