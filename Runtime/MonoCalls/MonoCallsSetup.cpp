#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/MonoCalls/BehaviourCoroutines.h"
#include "Runtime/MonoCalls/MessageCalls.h"
#include "Runtime/Mono/BehaviourModuleHooks.h"
#include "Runtime/Interfaces/EngineHooks.h"

namespace
{
class ScriptMessageHooks final : public BehaviourMessageHooks
{
public:
    uint32_t CalculateSupportedMessages(const MonoBehaviour& behaviour) override
    {
        return CalculateScriptSupportedMessages(behaviour);
    }
};
} // namespace

void InitializeMonoCalls()
{
    RegisterScriptMessageHandler();
    InstallBehaviourCoroutineHooks();
    static ScriptMessageHooks messageHooks;
    GetEngineHooks().behaviourMessages = &messageHooks;
}
