/*
 * Runs the terrain binding tests on a recording graphics device, with the texture, material and
 * terrain classes added to the script test startup.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/Terrain/TerrainClasses.h"

namespace
{
// Passed to the startup as a callback for after class initialization; the mono calls are set up
// before the game object's message handlers.
void BuildMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}
} // namespace

int main(int argc, char** argv)
{
    // Static, so the device outlives the services scope that refers to it, which ends when main
    // returns.
    static RecordingGfxDevice device;
    // The test device is the main device while the tests run.
    GraphicsServicesScope services(device);
    ObjectTestStartup startup = MakeScriptTestStartup();
    for (const auto& list : {GetTextureClassImplementations(), GetMaterialClassImplementations(),
                             GetTerrainClassImplementations()})
        startup.classes.insert(startup.classes.end(), list.begin(), list.end());
    startup.afterCallInitializeClass = &BuildMessageHandlers;
    const int result = RunObjectTests(argc, argv, startup);
    return result;
}
