/*
 * Runs the object tests with script support: it takes the prepared startup, adds the message
 * handler hook and the AssetBundle class, installs the bundle bindings, and returns the result of
 * RunObjectTests as the exit code.
 */
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/ScriptBindings/AssetBundles/AssetBundleBindings.h"

namespace
{
void BuildMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}
} // namespace

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeScriptTestStartup();
    startup.afterCallInitializeClass = &BuildMessageHandlers;
    startup.classes.push_back(MakeClassImplementation<AssetBundle>());
    InstallAssetBundleBindings();
    return RunObjectTests(argc, argv, startup);
}
