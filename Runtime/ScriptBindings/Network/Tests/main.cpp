#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/Testing/MonoCallsTestSupport.h"
#include "Runtime/Network/NetworkClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeScriptTestStartup();
    for (const ClassImplementation& implementation : MonoCallsTests::GetStandInClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetNetworkClassImplementations())
        startup.classes.push_back(implementation);
    startup.afterCallInitializeClass = &MonoCallsTests::BuildScriptMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
