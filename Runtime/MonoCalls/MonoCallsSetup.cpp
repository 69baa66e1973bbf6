#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/MonoCalls/BehaviourCoroutines.h"
#include "Runtime/MonoCalls/MessageCalls.h"

void InitializeMonoCalls()
{
    RegisterScriptMessageHandler();
    InstallBehaviourCoroutineHooks();
}
