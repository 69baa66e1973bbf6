/*
 * Starts the test program with the material and renderer classes registered, and adds TestRenderer
 * before the run because the tests create objects of that test-only class.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/Materials/MaterialClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup({GetMaterialClassImplementations(), GetRendererClassImplementations()});
    startup.classes.push_back(MakeClassImplementation<TestRenderer>());
    return RunObjectTests(argc, argv, startup);
}
