#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Tests/MeshTestUser.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetSceneClassImplementations();
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    startup.classes.push_back(MakeClassImplementation<MeshTestUser>(&MeshTestUser::InitializeClass));
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
