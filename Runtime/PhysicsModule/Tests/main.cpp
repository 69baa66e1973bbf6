#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/PhysicsModule/PhysicsModuleClasses.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/Time/TimeClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetSceneClassImplementations();
    for (const auto& list : {GetLifecycleClassImplementations(), GetTimeClassImplementations(),
                             GetPhysicsClassImplementations(), GetPhysicsModuleClassImplementations(), GetRendererClassImplementations()})
        startup.classes.insert(startup.classes.end(), list.begin(), list.end());
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    startup.classes.push_back(MakeClassImplementation<MeshFilter>());
    startup.classes.push_back(MakeClassImplementation<TestRenderer>());
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
