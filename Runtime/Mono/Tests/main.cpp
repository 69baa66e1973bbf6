/*
 * Runs the tests inside the object test environment with scripting started.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"

int main(int argc, char** argv)
{
    return RunObjectTests(argc, argv, MakeScriptTestStartup());
}
