#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/Testing/MotionUser.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/MonoCalls/Testing/MonoCallsTestSupport.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeScriptTestStartup();
    for (const ClassImplementation& implementation : MonoCallsTests::GetStandInClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetTimeClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetAnimationClassImplementations())
        startup.classes.push_back(implementation);
    // Blend-shape curves and root bones bind to skinned mesh renderers.
    for (const ClassImplementation& implementation : GetRendererClassImplementations())
        startup.classes.push_back(implementation);
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    // The nullptr keeps the middle callback empty so that CleanupClass lands in the third
    // position.
    startup.classes.push_back(MakeClassImplementation<SkinnedMeshRenderer>(&SkinnedMeshRenderer::InitializeClass, nullptr,
                                                                          &SkinnedMeshRenderer::CleanupClass));
    startup.classes.push_back(
        MakeClassImplementation<animation_testing::MotionUser>(&animation_testing::MotionUser::InitializeClass));
    startup.afterCallInitializeClass = &MonoCallsTests::BuildScriptMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
