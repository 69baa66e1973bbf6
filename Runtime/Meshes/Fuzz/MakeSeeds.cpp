// Writes the mesh fuzzer's starting corpus into the folder given.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Meshes/Fuzz/MeshFuzzSeeds.h"

#include <fstream>
#include <string>

// Returns 2 when no folder is given. The mesh class has to be in the startup list before the
// environment starts, because the seeds are made from a real Mesh. Files are named seed0, seed1
// and so on.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    ObjectTestStartup startup = MakeSceneTestStartup();
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    StartObjectTestEnvironment(startup);
    int index = 0;
    for (const Bytes& seed : MakeMeshFuzzSeeds())
    {
        std::ofstream out(std::string(argv[1]) + "/seed" + std::to_string(index++), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.data()), std::streamsize(seed.size()));
    }
    return 0;
}
