#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Time/TimeManager.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<TimeManager>()};
    return RunObjectTests(argc, argv, startup);
}
