#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/Testing/RenderLoopTestClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Effects/EffectsClasses.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Settings/QualitySettings.h"

int main(int argc, char** argv)
{
    InstallRenderLoops();
    ObjectTestStartup startup = MakeRenderLoopTestStartup();
    for (const ClassImplementation& implementation : GetFontClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetEffectsClassImplementations())
        startup.classes.push_back(implementation);
    startup.classes.push_back(MakeClassImplementation<QualitySettings>());
    return RunObjectTests(argc, argv, startup);
}
