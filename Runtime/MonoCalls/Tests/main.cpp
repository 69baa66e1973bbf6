/*
 * Collects the class implementations and start-up callbacks that the script call tests need and
 * hands them to RunObjectTests, whose result becomes the exit code. The scene classes form the
 * base list, and the lifecycle, test support and script classes are appended to it.
 */
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/MonoCalls/Tests/MonoCallsTestSupport.h"

namespace
{
// The startup structure takes one function for this stage, so both steps are joined here, with
// InitializeMonoCalls first.
void BuildMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}
} // namespace

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetSceneClassImplementations();
    for (const ClassImplementation& implementation : GetLifecycleClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : MonoCallsTests::GetStandInClassImplementations())
        startup.classes.push_back(implementation);
    // MonoBehaviour brings its own class initialization and cleanup functions; the classes after
    // it are registered without any.
    startup.classes.push_back(MakeClassImplementation<MonoBehaviour>(&MonoBehaviour::InitializeClass, nullptr,
                                                                     &MonoBehaviour::CleanupClass));
    startup.classes.push_back(MakeClassImplementation<TextAsset>());
    startup.classes.push_back(MakeClassImplementation<MonoScript>());
    startup.classes.push_back(MakeClassImplementation<MonoManager>());
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &BuildMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
