/*
 * Builds the class list for the physics module tests and hands it, with the command line, to the
 * object test runner, whose result becomes the exit code. The module lists go in through the scene
 * start-up, and four single classes are appended before the run starts.
 */
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/PhysicsModule/PhysicsModuleClasses.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/Time/TimeClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetPhysicsClassImplementations(), GetPhysicsModuleClassImplementations(), GetRendererClassImplementations()});
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    startup.classes.push_back(MakeClassImplementation<MeshFilter>());
    // The only one of the four appended classes that passes its own initialize and cleanup
    // functions.
    startup.classes.push_back(MakeClassImplementation<SkinnedMeshRenderer>(&SkinnedMeshRenderer::InitializeClass, nullptr,
                                                                           &SkinnedMeshRenderer::CleanupClass));
    startup.classes.push_back(MakeClassImplementation<TestRenderer>());
    return RunObjectTests(argc, argv, startup);
}
