#include "Tools/BundleBuilder/BundleBuilderEngine.h"

#include "Runtime/Player/PlayerAssetBundleServices.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Tools/BundleBuilder/ScriptComponents.h"

void StartBundleBuilderEngine()
{
    RuntimeInitialize();
    InstallBuilderScriptingHooks();
    InitializeEngine();
}

// As the player's cleanup, without a persistent manager to close.
void StopBundleBuilderEngine()
{
    CleanupEngine();
    UninstallPlayerAssetBundleServices();
    RuntimeCleanup();
}
