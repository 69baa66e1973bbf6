#pragma once
// What script behaviours need from modules that are built later: the
// immediate-mode GUI, the camera and render loops, the audio system, the
// starting of coroutines, the engine messages and the serialization of
// script fields. Each module implements its interface and fills its entry
// of EngineHooks; until then the defaults do nothing (the GUI default only
// keeps the OnGUI list, so a frame can still dispatch OnGUI). The hooks
// other than the GUI's keep no data: their calls are const, the entries hold
// const objects, and they are never deleted through these types.
#include "Runtime/Core/Lifecycle/BehaviourListNode.h"
#include "Runtime/Scripting/ScriptingMethod.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>
#include <memory>

class MonoBehaviour;

// A behaviour's own GUI data: the GUI module derives it, the behaviour owns
// it and deletes it through this base, so it goes with the behaviour even
// when the module that made it has stopped first.
class BehaviourGUIObjectState
{
public:
    virtual ~BehaviourGUIObjectState() = default;
};

class BehaviourGUIHooks
{
public:
    virtual ~BehaviourGUIHooks() = default;
    virtual void AddToGUIList(BehaviourListNode& node);
    // Per-behaviour state the GUI creates on first use.
    virtual std::unique_ptr<BehaviourGUIObjectState> CreateGUIObjectState() { return nullptr; }
    // Around one OnGUI call: make the behaviour's state current, then restore.
    virtual void BeginOnGUI(BehaviourGUIObjectState* /*objectState*/) {}
    virtual void EndOnGUI() {}
    // The end of a call that threw: whatever the script left open is dropped.
    virtual void EndOnGUIAfterException() { EndOnGUI(); }
    // Whether the current GUI event was used by the call.
    virtual bool CurrentEventWasUsed() { return false; }
    // The behaviours of the default list, in joining order.
    BehaviourList& DefaultList() { return m_List; }

private:
    BehaviourList m_List;
};

class BehaviourRenderHooks
{
public:
    virtual void AddToRenderObjectList(BehaviourListNode&) const {}
    virtual void AddImageFilter(MonoBehaviour&, bool /*transformsToLDR*/, bool /*opaque*/) const {}
    virtual void RemoveImageFilter(MonoBehaviour&) const {}

protected:
    ~BehaviourRenderHooks() = default;
};

class BehaviourAudioHooks
{
public:
    // The filter object the audio system keeps for a behaviour with OnAudioFilterRead.
    virtual void* CreateAudioCustomFilter(MonoBehaviour&) const { return nullptr; }
    virtual void DestroyAudioCustomFilter(void*) const {}
    virtual void* GetDSPFromAudioCustomFilter(void*) const { return nullptr; }
    // The filter's unit, made anew when it has none (after the sound system restarted).
    virtual void* GetOrCreateDSPFromAudioCustomFilter(void*) const { return nullptr; }
    virtual void SetDSPBypass(void* /*dsp*/, bool /*bypass*/) const {}

protected:
    ~BehaviourAudioHooks() = default;
};

class BehaviourCoroutineHooks
{
public:
    // Takes over an enumerator a lifecycle method (startMethod) returned. The
    // default runs it to its first yield, as starting a coroutine does, and
    // drops it.
    virtual void StartCoroutine(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator, ScriptingMethod startMethod) const;
    virtual void StopAllCoroutines(MonoBehaviour&) const {}

protected:
    ~BehaviourCoroutineHooks() = default;
};

// The engine messages a behaviour's script class handles, as a mask of
// message bits; the message module answers it.
class BehaviourMessageHooks
{
public:
    virtual uint32_t CalculateSupportedMessages(const MonoBehaviour&) const { return 0; }

protected:
    ~BehaviourMessageHooks() = default;
};

class BinaryWriteTransfer;
class BinaryReadTransfer;
class PPtrRemapTransfer;
class TypeTreeTransfer;

// The fields of the script instance, after the behaviour's own fields.
class ScriptFieldTransferHooks
{
public:
    virtual void Transfer(BinaryWriteTransfer&, MonoBehaviour&) const {}
    virtual void Transfer(BinaryReadTransfer&, MonoBehaviour&) const {}
    virtual void Transfer(PPtrRemapTransfer&, MonoBehaviour&) const {}
    virtual void Transfer(TypeTreeTransfer&, MonoBehaviour&) const {}

protected:
    ~ScriptFieldTransferHooks() = default;
};

// The filled entry, else the default.
BehaviourGUIHooks& GetBehaviourGUIHooks();
const BehaviourRenderHooks& GetBehaviourRenderHooks();
const BehaviourAudioHooks& GetBehaviourAudioHooks();
const BehaviourCoroutineHooks& GetBehaviourCoroutineHooks();
const ScriptFieldTransferHooks& GetScriptFieldTransferHooks();
const BehaviourMessageHooks& GetBehaviourMessageHooks();
