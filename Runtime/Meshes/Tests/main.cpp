/*
 * Runs the object tests with the scene startup's classes plus Mesh and MeshTestUser, the latter
 * registered together with its own InitializeClass hook.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Tests/MeshTestUser.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup();
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    startup.classes.push_back(MakeClassImplementation<MeshTestUser>(&MeshTestUser::InitializeClass));
    return RunObjectTests(argc, argv, startup);
}
