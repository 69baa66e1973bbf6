/*
 * Runs the object tests over the script startup's classes, with the settings classes and then the
 * test-only classes appended; the list must be complete before RunObjectTests takes it, and that
 * call's result is the exit code.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/Settings/SettingsClasses.h"
#include "Runtime/Settings/Tests/SettingsTestClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeScriptTestStartup();
    for (const ClassImplementation& implementation : GetSettingsClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetSettingsTestClassImplementations())
        startup.classes.push_back(implementation);
    return RunObjectTests(argc, argv, startup);
}
