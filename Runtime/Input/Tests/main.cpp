/*
 * Runs the tests with the time classes and the input classes registered, in that order; the tests'
 * result becomes the exit code.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Input/InputClasses.h"
#include "Runtime/Time/TimeClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetTimeClassImplementations();
    for (const ClassImplementation& implementation : GetInputClassImplementations())
        startup.classes.push_back(implementation);
    return RunObjectTests(argc, argv, startup);
}
