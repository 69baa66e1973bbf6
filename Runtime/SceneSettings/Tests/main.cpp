/*
 * Runs the scene settings tests in the shared object test environment, after collecting the class
 * implementations of the modules they use.
 */
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/SceneSettings/SceneSettingsClasses.h"
#include "Runtime/Materials/MaterialClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTextureClassImplementations(), GetCameraClassImplementations(), GetMaterialClassImplementations(), GetRendererClassImplementations(), GetSceneSettingsClassImplementations()});
    // TestRenderer is test support and is added by hand; the tests create it by its class name.
    startup.classes.push_back(MakeClassImplementation<TestRenderer>());
    return RunObjectTests(argc, argv, startup);
}
