/*
 * Starts the UI tests on the script test start-up: the native UI classes are merged into its class
 * list first, then the mesh, texture, material, camera and recorder classes are appended, and
 * RunObjectTests receives the finished list.
 */
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/UI/Testing/UITestObjects.h"
#include "Runtime/UI/UIClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeScriptTestStartup();
    // This call replaces entries with a matching class ID; the pushes below append without looking
    // for one.
    AddUIClassImplementations(startup.classes);
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    for (const ClassImplementation& texture : GetTextureClassImplementations())
        startup.classes.push_back(texture);
    for (const ClassImplementation& material : GetMaterialClassImplementations())
        startup.classes.push_back(material);
    for (const ClassImplementation& camera : GetCameraClassImplementations())
        startup.classes.push_back(camera);
    startup.classes.push_back(MakeClassImplementation<UIMessageRecorder>(&UIMessageRecorder::InitializeClass));
    return RunObjectTests(argc, argv, startup);
}
