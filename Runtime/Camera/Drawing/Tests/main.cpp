/*
 * Runs the tests with the mesh, text asset and shader classes added to the scene startup, so that
 * tests can create objects of these classes.
 */
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Materials/Shader.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup();
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    startup.classes.push_back(MakeClassImplementation<TextAsset>());
    startup.classes.push_back(MakeClassImplementation<Shader>());
    return RunObjectTests(argc, argv, startup);
}
