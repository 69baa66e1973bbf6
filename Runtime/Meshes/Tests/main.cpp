#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Meshes/Mesh.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<Mesh>()};
    return RunObjectTests(argc, argv, startup);
}
