/*
 * Registers the font, mesh and texture classes the tests produce, runs the tests while the
 * built-in resource managers exist, and returns the test result as the exit code.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Settings/BuiltinResourceManager.h"

int main(int argc, char** argv)
{
    CreateBuiltinResourceManagers();
    ObjectTestStartup startup;
    startup.classes = GetFontClassImplementations();
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    for (const ClassImplementation& texture : GetTextureClassImplementations())
        startup.classes.push_back(texture);
    int result = RunObjectTests(argc, argv, startup);
    DestroyBuiltinResourceManagers();
    return result;
}
