/*
 * Runs the network tests in an object environment started with the lifecycle, input, network and
 * network-test class implementations, and returns the runner's result as the exit code.
 */
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Input/InputClasses.h"
#include "Runtime/Network/NetworkClasses.h"
#include "Runtime/Network/Tests/NetworkTestSupport.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup =
        MakeSceneTestStartup({GetLifecycleClassImplementations(), GetInputClassImplementations(), GetNetworkClassImplementations(),
                              GetNetworkTestClassImplementations()});
    return RunObjectTests(argc, argv, startup);
}
