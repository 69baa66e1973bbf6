/*
 * Runs the filter tests in a scene test environment: it makes the built-in resources, gathers the
 * class implementations the tests draw on and returns the test result as the exit code. The
 * built-in resource managers bracket the run, so they are there before the startup data is built
 * and are destroyed after the tests have finished.
 */
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Filters/FilterClasses.h"
#include "Runtime/Filters/Tests/AnimatorStandIn.h"
#include "Runtime/Filters/Tests/TestMeshParticleEmitter.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Time/TimeClasses.h"

int main(int argc, char** argv)
{
    CreateBuiltinResourceManagers();
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetTextureClassImplementations(), GetCameraClassImplementations(), GetMaterialClassImplementations(), GetRendererClassImplementations(), GetFontClassImplementations(), GetFilterClassImplementations()});
    // These join the groups above one at a time; the list has to be complete before RunObjectTests
    // receives it.
    startup.classes.push_back(MakeClassImplementation<TestRenderer>());
    startup.classes.push_back(MakeClassImplementation<PlayerSettings>());
    startup.classes.push_back(MakeClassImplementation<TestMeshParticleEmitter>());
    startup.classes.push_back(MakeClassImplementation<AnimatorStandIn>());
    // Kept in a variable because the managers still have to be destroyed before the program
    // returns it.
    const int result = RunObjectTests(argc, argv, startup);
    DestroyBuiltinResourceManagers();
    return result;
}
