/*
 * Runs the terrain tests: it puts a recording graphics device in place, gathers the classes of the
 * modules the tests draw on, adds two more by hand and returns the runner's result as the exit
 * code.
 */
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Effects/EffectsClasses.h"
#include "Runtime/Filters/FilterClasses.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Terrain/TerrainClasses.h"
#include "Runtime/Terrain/Tests/TerrainChangeRecorder.h"
#include "Runtime/Time/TimeClasses.h"

int main(int argc, char** argv)
{
    // Static, so the device is destroyed only after main has returned and outlives the scope
    // object that was given it.
    static RecordingGfxDevice device;
    // The test device is the main device while the tests run.
    GraphicsServicesScope services(device);
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetCameraClassImplementations(), GetTextureClassImplementations(),
                                                      GetMaterialClassImplementations(), GetRendererClassImplementations(),
                                                      GetFilterClassImplementations(), GetEffectsClassImplementations(), GetTimeClassImplementations(),
                                                      GetPhysicsClassImplementations(), GetTerrainClassImplementations()});
    // The viewer fixture produces a TextAsset by class ID, so the class has to be known to the
    // object system.
    startup.classes.push_back(MakeClassImplementation<TextAsset>());
    startup.classes.push_back(MakeClassImplementation<TerrainChangeRecorder>(&TerrainChangeRecorder::InitializeClass));
    const int result = RunObjectTests(argc, argv, startup);
    return result;
}
