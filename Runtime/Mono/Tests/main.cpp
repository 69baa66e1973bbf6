#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<TextAsset>(), MakeClassImplementation<MonoScript>(),
                       MakeClassImplementation<MonoManager>()};
    return RunObjectTests(argc, argv, startup);
}
