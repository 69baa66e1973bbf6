/*
 * Hands the time module's classes to the object test start-up and runs the tests.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Time/TimeClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetTimeClassImplementations();
    return RunObjectTests(argc, argv, startup);
}
