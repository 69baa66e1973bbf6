/*
 * Runs one build between engine start-up and shutdown. The script hooks must be installed before
 * InitializeEngine, which starts the script runtime with them, and the persistent manager is
 * closed last.
 */
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"

#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Tools/BundleBuilder/BundleBuilder.h"

void BuildPlayerBundle(const std::string& contentFolder, const std::string& bundleFolder, void (*registerGameImages)())
{
    RuntimeInitialize();
    InstallPlayerScriptingHooks(registerGameImages);
    InitializeEngine();
    BuildBundle(contentFolder, bundleFolder);
    CleanupEngine();
    CleanupPersistentManager();
}
