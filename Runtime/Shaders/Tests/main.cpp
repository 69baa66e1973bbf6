/*
 * Runs the object tests with TextAsset and CGProgram registered as the start-up classes.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Shaders/CGProgram.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<TextAsset>(), MakeClassImplementation<CGProgram>()};
    return RunObjectTests(argc, argv, startup);
}
