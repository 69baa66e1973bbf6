#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Time/TimeManager.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = {
        MakeClassImplementation<TimeManager>(),
        MakeClassImplementation<InputManager>(&InputManager::InitializeClass, nullptr, &InputManager::CleanupClass),
    };
    return RunObjectTests(argc, argv, startup);
}
