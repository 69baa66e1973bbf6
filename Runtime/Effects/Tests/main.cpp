#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/Testing/RenderLoopTestClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"

int main(int argc, char** argv)
{
    InstallRenderLoops();
    return RunObjectTests(argc, argv, MakeRenderLoopTestStartup());
}
