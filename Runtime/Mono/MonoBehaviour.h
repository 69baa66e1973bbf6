#pragma once
// The component that carries a script (class 114). Its script instance is
// its own wrapper: one script object is both the component as scripts see
// it and the object whose lifecycle methods the engine calls, by index into
// the class's shared method cache. Every script call stops early once the
// script has destroyed its own behaviour.
#include <memory>
#include <string>
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Lifecycle/BehaviourListNode.h"
#include "Runtime/Core/Lifecycle/BehaviourPassRuns.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingMethod.h"

class BehaviourGUIObjectState;
class MonoScriptCache;

class MonoBehaviour final : public Behaviour
{
public:
    static constexpr int kClassID = 114;
    using Super = Behaviour;

    MonoBehaviour(MemoryLabel label, ObjectCreationMode mode);
    ~MonoBehaviour() override;
    static void RegisterClass();
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "MonoBehaviour"; }

    bool MainThreadCleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaultSetup() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool NeedsPerObjectTypeTree() const override { return true; }
    void Deactivate(DeactivateOperation operation) override;
    void WillDestroyComponent() override;
    uint32_t CalculateSupportedMessages() override;

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    void Update() override { CallUpdateMethod(kUpdateIndex); }
    void FixedUpdate() override { CallUpdateMethod(kFixedUpdateIndex); }
    void LateUpdate() override { CallUpdateMethod(kLateUpdateIndex); }

    // Script assignment (the instance, when given, becomes the wrapper).
    void SetScript(const PPtr<MonoScript>& script, ScriptingObjectPtr instance = nullptr);
    void SetClass(ScriptingClassPtr klass, ScriptingObjectPtr instance = nullptr);
    void CopyScriptFrom(MonoBehaviour& other);
    ScriptingClassPtr CheckScriptPresent();
    ScriptingClassPtr GetClass() const;
    int GetScriptType() const;
    PPtr<MonoScript> GetScript() const { return m_Script; }
    // Its script's execution order, 0 without a script.
    int GetExecutionOrder() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    ScriptingObjectPtr GetInstance() const { return static_cast<ScriptingObjectPtr>(GetCachedScriptingObject()); }
    std::string GetScriptClassName() const;
    std::string GetScriptFullClassName() const;

    // Lifecycle calls from the managers, the render loop and the GUI.
    void CallUpdateMethod(int methodIndex);
    void CallOnRenderObject();
    // "OnRenderImage" (source, destination) of an image filter; null is the back buffer.
    void CallOnRenderImage(Object* source, Object* destination);
    bool DispatchOnGUI(int layoutFlag, int skinMode);
    bool CallOnDisableForUnload();
    void EnsureStarted();
    static void DelayedStart(Object* object, void* userData);

    bool GetUseGUILayout() const { return m_UseGUILayout; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }
    BehaviourGUIObjectState* GetGUIObjectState();
    bool DidAwake() const { return m_DidAwake; }
    bool DidStart() const { return m_DidStart; }
    // Set once its destruction has begun (OnDestroy may be running).
    bool IsDestroying() const { return m_Destroying; }

    void* GetOrCreateAudioFilterDSP();
    void* GetAudioFilterDSP();
    void SetAudioFilterBypass(bool bypass);
    // The audio system's filter object for this behaviour, or null.
    void* GetAudioCustomFilter() const { return m_AudioFilter; }
    // The cached script method of a MonoScriptCache method index (empty when the class has none).
    ScriptingMethod GetCachedMethod(int index) const { return HasMethod(index) ? m_Methods[index] : ScriptingMethod(); }

    // Runs a guarded call of a fixed entry; true when it ended in an exception.
    bool CallMethodGuarded(int methodIndex);

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    static constexpr int kUpdateIndex = 0;
    static constexpr int kLateUpdateIndex = 1;
    static constexpr int kFixedUpdateIndex = 2;

    bool HasMethod(int index) const { return m_Methods && m_Methods[index].method; }
    bool IsInstanceAlive() const;
    void CallMethod(int index);
    void CallMethodStartingCoroutine(int index);
    void ResetScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance);
    void RebuildScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance, MonoScript* script);
    void ReleaseScriptInstance();
    void RunAwake();
    void UnlinkLists();

    PPtr<MonoScript> m_Script;
    std::string m_Name;
    MonoScriptCache* m_ScriptCache = nullptr;
    const ScriptingMethod* m_Methods = nullptr;
    BehaviourListNode m_UpdateNode{this, &kBehaviourPassRunsOf<MonoBehaviour>};
    BehaviourListNode m_FixedUpdateNode{this, &kBehaviourPassRunsOf<MonoBehaviour>};
    BehaviourListNode m_LateUpdateNode{this, &kBehaviourPassRunsOf<MonoBehaviour>};
    BehaviourListNode m_GUINode{this};
    BehaviourListNode m_RenderObjectNode{this};
    std::unique_ptr<BehaviourGUIObjectState> m_GUIObjectState;
    void* m_AudioFilter = nullptr;
    bool m_DidAwake = false;
    bool m_DidStart = false;
    bool m_UseGUILayout = true;
    bool m_Destroying = false;
};

// Reset, ResetToDefaultSetup and AwakeFromLoad(4), for objects made from scripts.
void ResetAndAwakeNewObject(Object& object);
// The wrapper of an object-reference field's target; with the loading-thread
// transfer flag the object is looked up under the object mutex and read
// without waking.
ScriptingObjectPtr ScriptingObjectForInstanceID(int instanceID, unsigned transferFlags);
// The component types the class requires, from the script side.
ScriptingObjectRef GetRequiredComponentTypes(ScriptingClassPtr klass);
