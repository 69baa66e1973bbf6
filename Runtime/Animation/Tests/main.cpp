#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetAnimationClassImplementations();
    return RunObjectTests(argc, argv, startup);
}
