#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Audio/Tests/AudioSourceTestSupport.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Time/TimeClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetAudioClassImplementations()});
    startup.classes.push_back(MakeClassImplementation<RigidbodyStandIn>());
    return RunObjectTests(argc, argv, startup);
}
