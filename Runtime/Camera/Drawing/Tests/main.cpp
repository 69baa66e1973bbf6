#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Materials/Shader.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetSceneClassImplementations();
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    startup.classes.push_back(MakeClassImplementation<TextAsset>());
    startup.classes.push_back(MakeClassImplementation<Shader>());
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
