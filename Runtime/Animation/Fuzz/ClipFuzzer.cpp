// libFuzzer entry over animation clip bytes (./build.sh fuzz).
#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/Fuzz/ClipFuzzBody.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"

#include <cstdarg>

namespace
{
int DiscardClipConsoleOutput(int, const char*, va_list) { return 0; }
// Made once at startup and shared by all inputs, so whatever an event changes on it is still there
// for the next input.
Ruvov::Component* gClipFuzzReceiver = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardClipConsoleOutput);
    ObjectTestStartup startup = MakeScriptTestStartup();
    // The animation classes have to join the list before the environment starts from it, as each
    // input creates an AnimationClip.
    for (const ClassImplementation& implementation : GetAnimationClassImplementations())
        startup.classes.push_back(implementation);
    StartObjectTestEnvironment(startup);
    gClipFuzzReceiver = MakeGameObject("receiver")->GetComponentAt(0);
    return 0;
}

// The clip is created and destroyed within the call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    animation_testing::FuzzClipInput(data, size, gClipFuzzReceiver);
    return 0;
}
