/*
 * Runs the bundle tests in the script test environment, with AssetBundle added to its classes so
 * that bundles can be produced.
 */
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeScriptTestStartup();
    startup.classes.push_back(MakeClassImplementation<AssetBundle>());
    return RunObjectTests(argc, argv, startup);
}
