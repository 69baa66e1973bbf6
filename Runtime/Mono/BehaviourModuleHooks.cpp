#include "Runtime/Mono/BehaviourModuleHooks.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Mono/LogScriptingException.h"

namespace
{
BehaviourGUIHooks s_DefaultGUI;

// A hook interface's own answers, as a constant object.
template<class Hooks> class DefaultHooks final : public Hooks
{
};

constexpr DefaultHooks<BehaviourRenderHooks> kDefaultRender{};
constexpr DefaultHooks<BehaviourAudioHooks> kDefaultAudio{};
constexpr DefaultHooks<BehaviourCoroutineHooks> kDefaultCoroutines{};
constexpr DefaultHooks<ScriptFieldTransferHooks> kDefaultFields{};
constexpr DefaultHooks<BehaviourMessageHooks> kDefaultMessages{};

template<class Hooks> Hooks& FilledOr(Hooks* filled, Hooks& fallback) { return filled ? *filled : fallback; }
} // namespace

void BehaviourGUIHooks::AddToGUIList(BehaviourListNode& node) { m_List.PushBack(node); }

void BehaviourCoroutineHooks::StartCoroutine(MonoBehaviour&, ScriptingObjectPtr enumerator, ScriptingMethod) const
{
    auto* steps = dynamic_cast<System::Collections::IEnumerator*>(enumerator);
    if (!steps)
        return;
    try
    {
        steps->MoveNext();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        LogScriptingException(e.GetException().Get(), 0, "");
    }
}

BehaviourGUIHooks& GetBehaviourGUIHooks() { return FilledOr(GetEngineHooks().behaviourGUI, s_DefaultGUI); }
const BehaviourRenderHooks& GetBehaviourRenderHooks()
{
    return FilledOr<const BehaviourRenderHooks>(GetEngineHooks().behaviourRender, kDefaultRender);
}
const BehaviourAudioHooks& GetBehaviourAudioHooks()
{
    return FilledOr<const BehaviourAudioHooks>(GetEngineHooks().behaviourAudio, kDefaultAudio);
}
const BehaviourCoroutineHooks& GetBehaviourCoroutineHooks()
{
    return FilledOr<const BehaviourCoroutineHooks>(GetEngineHooks().behaviourCoroutines, kDefaultCoroutines);
}
const ScriptFieldTransferHooks& GetScriptFieldTransferHooks()
{
    return FilledOr<const ScriptFieldTransferHooks>(GetEngineHooks().scriptFieldTransfer, kDefaultFields);
}
const BehaviourMessageHooks& GetBehaviourMessageHooks()
{
    return FilledOr<const BehaviourMessageHooks>(GetEngineHooks().behaviourMessages, kDefaultMessages);
}
