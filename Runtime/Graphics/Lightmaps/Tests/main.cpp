/*
 * Runs the module's tests against a recording graphics device. The class list is completed before
 * RunObjectTests receives it, since the tests produce their objects by class ID.
 */
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/Lightmaps/LightmapClasses.h"
#include "Runtime/Graphics/Texture2D.h"

int main(int argc, char** argv)
{
    // Static, and made before the scope that refers to it, so it outlives that scope.
    static RecordingGfxDevice device;
    // The test device is the main device while the tests run.
    GraphicsServicesScope services(device);
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations()});
    // The lightmap tests create textures, and the module's own list does not contain this class.
    startup.classes.push_back(MakeClassImplementation<Texture2D>());
    for (const ClassImplementation& implementation : GetLightmapClassImplementations())
        startup.classes.push_back(implementation);
    const int result = RunObjectTests(argc, argv, startup);
    return result;
}
