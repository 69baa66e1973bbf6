/*
 * Collects the classes the camera tests need and hands them to the object test runner, which
 * starts the object system and runs the tests.
 */
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Renderers/Testing/RenderMessageRecorder.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/Materials/MaterialClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetSceneClassImplementations();
    // Appends each module's classes to the scene classes already in the list; a class missing here
    // could not be produced by a test.
    for (auto& list : {GetLifecycleClassImplementations(), GetTextureClassImplementations(), GetCameraClassImplementations(),
                       GetMaterialClassImplementations(), GetRendererClassImplementations()})
        startup.classes.insert(startup.classes.end(), list.begin(), list.end());
    startup.classes.push_back(MakeClassImplementation<TestRenderer>());
    startup.classes.push_back(MakeClassImplementation<RenderMessageRecorder>(&RenderMessageRecorder::InitializeClass));
    // Only stored here: the runner calls both functions during start-up, at the stages the two
    // members are named after.
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
