#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Graphics/TextureClasses.h"

// Grab passes take their textures from the temporary pool, which makes
// render textures through the class registry.
int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = {GetRenderTextureClassImplementation()};
    return RunObjectTests(argc, argv, startup);
}
