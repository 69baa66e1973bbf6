/*
 * Runs the particle tests inside an object test environment. It starts from a scene startup made
 * of the class lists of several modules, appends single classes to that list, and hands the result
 * to the test runner, whose return value becomes the exit code.
 */
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/CollisionRecorder.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/WindZone.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/ParticleSystemClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Time/TimeClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup(
        {GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetTextureClassImplementations(),
         GetCameraClassImplementations(), GetMaterialClassImplementations(), GetRendererClassImplementations(),
         GetParticleClassImplementations()});
    // Classes are appended one by one here, with or without an initialize function; all must be in
    // the list before RunObjectTests receives it.
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    startup.classes.push_back(MakeClassImplementation<MeshFilter>(&MeshFilter::InitializeClass));
    startup.classes.push_back(MakeClassImplementation<MeshRenderer>(&MeshRenderer::InitializeClass));
    startup.classes.push_back(MakeClassImplementation<QualitySettings>());
    startup.classes.push_back(MakeClassImplementation<CollisionRecorder>(&CollisionRecorder::InitializeClass));
    // The only entry here with a cleanup function, so the argument between the two is filled with
    // nullptr.
    startup.classes.push_back(MakeClassImplementation<WindZone>(&WindZone::InitializeClass, nullptr, &WindZone::CleanupClass));
    return RunObjectTests(argc, argv, startup);
}
