#include "Runtime/Mono/BehaviourModuleHooks.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Mono/LogScriptingException.h"

namespace
{
BehaviourGUIHooks s_DefaultGUI;
BehaviourRenderHooks s_DefaultRender;
BehaviourAudioHooks s_DefaultAudio;
BehaviourCoroutineHooks s_DefaultCoroutines;
BehaviourGUIHooks* s_GUI = &s_DefaultGUI;
BehaviourRenderHooks* s_Render = &s_DefaultRender;
BehaviourAudioHooks* s_Audio = &s_DefaultAudio;
BehaviourCoroutineHooks* s_Coroutines = &s_DefaultCoroutines;
ScriptFieldTransferHooks s_DefaultFields;
ScriptFieldTransferHooks* s_Fields = &s_DefaultFields;
BehaviourMessageHooks s_DefaultMessages;
BehaviourMessageHooks* s_Messages = &s_DefaultMessages;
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

void SetBehaviourGUIHooks(BehaviourGUIHooks* hooks) { s_GUI = hooks ? hooks : &s_DefaultGUI; }
void SetBehaviourRenderHooks(BehaviourRenderHooks* hooks) { s_Render = hooks ? hooks : &s_DefaultRender; }
void SetBehaviourAudioHooks(BehaviourAudioHooks* hooks) { s_Audio = hooks ? hooks : &s_DefaultAudio; }
void SetBehaviourCoroutineHooks(BehaviourCoroutineHooks* hooks) { s_Coroutines = hooks ? hooks : &s_DefaultCoroutines; }
BehaviourGUIHooks& GetBehaviourGUIHooks() { return *s_GUI; }
BehaviourRenderHooks& GetBehaviourRenderHooks() { return *s_Render; }
BehaviourAudioHooks& GetBehaviourAudioHooks() { return *s_Audio; }
BehaviourCoroutineHooks& GetBehaviourCoroutineHooks() { return *s_Coroutines; }
void SetScriptFieldTransferHooks(ScriptFieldTransferHooks* hooks) { s_Fields = hooks ? hooks : &s_DefaultFields; }
ScriptFieldTransferHooks& GetScriptFieldTransferHooks() { return *s_Fields; }
void SetBehaviourMessageHooks(BehaviourMessageHooks* hooks) { s_Messages = hooks ? hooks : &s_DefaultMessages; }
BehaviourMessageHooks& GetBehaviourMessageHooks() { return *s_Messages; }
