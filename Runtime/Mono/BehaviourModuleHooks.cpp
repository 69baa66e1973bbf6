#include "Runtime/Mono/BehaviourModuleHooks.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Mono/LogScriptingException.h"

namespace
{
BehaviourGUIHooks s_DefaultGUI;
BehaviourRenderHooks s_DefaultRender;
BehaviourAudioHooks s_DefaultAudio;
BehaviourCoroutineHooks s_DefaultCoroutines;
ScriptFieldTransferHooks s_DefaultFields;
BehaviourMessageHooks s_DefaultMessages;

template<class Hooks> Hooks& FilledOr(Hooks* filled, Hooks& fallback) { return filled ? *filled : fallback; }
} // namespace

void BehaviourGUIHooks::AddToGUIList(BehaviourListNode& node) { m_List.PushBack(node); }

void BehaviourCoroutineHooks::StartCoroutine(MonoBehaviour&, ScriptingObjectPtr enumerator, ScriptingMethod)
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
BehaviourRenderHooks& GetBehaviourRenderHooks() { return FilledOr(GetEngineHooks().behaviourRender, s_DefaultRender); }
BehaviourAudioHooks& GetBehaviourAudioHooks() { return FilledOr(GetEngineHooks().behaviourAudio, s_DefaultAudio); }
BehaviourCoroutineHooks& GetBehaviourCoroutineHooks()
{
    return FilledOr(GetEngineHooks().behaviourCoroutines, s_DefaultCoroutines);
}
ScriptFieldTransferHooks& GetScriptFieldTransferHooks()
{
    return FilledOr(GetEngineHooks().scriptFieldTransfer, s_DefaultFields);
}
BehaviourMessageHooks& GetBehaviourMessageHooks() { return FilledOr(GetEngineHooks().behaviourMessages, s_DefaultMessages); }
