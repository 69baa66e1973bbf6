#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/MonoCalls/BehaviourCoroutines.h"
#include "Runtime/MonoCalls/MessageCalls.h"
#include "Runtime/MonoCalls/MonoCallsState.h"
#include "Runtime/Mono/BehaviourModuleHooks.h"
#include "Runtime/Interfaces/EngineHooks.h"

namespace
{
class ScriptMessageHooks final : public BehaviourMessageHooks
{
public:
    uint32_t CalculateSupportedMessages(const MonoBehaviour& behaviour) const override
    {
        return CalculateScriptSupportedMessages(behaviour);
    }
};

constexpr ScriptMessageHooks kMessageHooks{};
} // namespace

void InitializeMonoCalls()
{
    CreateMonoCallsState();
    RegisterScriptMessageHandler();
    InstallBehaviourCoroutineHooks();
    GetEngineHooks().behaviourMessages = &kMessageHooks;
}

void CleanupMonoCalls() { DestroyMonoCallsState(); }
