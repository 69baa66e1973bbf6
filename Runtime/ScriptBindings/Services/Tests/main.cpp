#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeScriptTestStartup();
    for (const ClassImplementation& implementation : GetTextureClassImplementations())
        startup.classes.push_back(implementation);
    return RunObjectTests(argc, argv, startup);
}
