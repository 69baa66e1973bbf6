#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetAudioClassImplementations();
    return RunObjectTests(argc, argv, startup);
}
