#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/Settings/SettingsClasses.h"
#include "Runtime/Time/TimeClasses.h"

namespace
{
void BuildAudioMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}
} // namespace

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeScriptTestStartup();
    for (const ClassImplementation& implementation : GetSettingsClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetTimeClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetAudioClassImplementations())
        startup.classes.push_back(implementation);
    startup.afterCallInitializeClass = &BuildAudioMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
