/*
 * Drives a script object through its life: builds it from a class, links it as the wrapper of the
 * native behaviour, and calls its lifecycle methods by index. Assigning a script or class, or
 * reading one from data, ends in a rebuild that takes a class cache, points the method table into
 * it and connects the instance. AddToManager and RemoveFromManager then join and leave the update,
 * render and GUI lists that the method table calls for, running Awake, OnEnable and OnDisable on
 * the way. Start is deferred to the first update, render or GUI call or to a delayed call,
 * whichever comes first. Since script code can destroy the behaviour, code that goes on after a
 * call tests an InstanceGuard before touching members again.
 */
#include "Runtime/Mono/MonoBehaviour.h"
#include "Platform/ScriptRuntime/TypeObject.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/BehaviourManager.h"
#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/PersistentObjectSource.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Mono/BehaviourModuleHooks.h"
#include "Runtime/Mono/LogScriptingException.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethodLookup.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrappers.h"

namespace
{
// Matched with QueryComponentExactType, so image filters are tied to a component of exactly this
// class.
constexpr int kCameraClassID = 20;
constexpr int kStartupCallMode = 7;

// Keeps the script instance alive across a call sequence, so the sequence
// can tell, without touching the behaviour, whether the script destroyed it.
class InstanceGuard
{
public:
    explicit InstanceGuard(ScriptingObjectPtr instance) : m_Instance(instance) {}
    // Reads the native pointer stored in the script object, so it works after the behaviour's
    // memory is gone. A guard made from a null instance reports false as well.
    bool Alive() const { return m_Instance.Get() && ScriptingWrapperGetCachedPtr(m_Instance.Get()) != nullptr; }

private:
    ScriptingObjectRef m_Instance;
};

void LogWarning(const std::string& text, int line, int instanceID)
{
    LogAt(text, {line}, kLogModeWarning, instanceID);
}

// Asks without assuming the manager is there, so behaviours can be added and removed while it does
// not exist.
bool HasDelayedCallManager() { return GetGameManagerIfExists(ManagerContext::kDelayedCallManager) != nullptr; }

// Null while there is no MonoManager. Callers test the result, and individual entries in it can be
// empty too.
const CommonScriptClasses* CommonClasses()
{
    MonoManager* manager = GetMonoManagerIfExists();
    return manager ? &manager->GetCommonClasses() : nullptr;
}
} // namespace

MonoBehaviour::MonoBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

MonoBehaviour::~MonoBehaviour()
{
    {
        // The lock spans the release of the script link and the stopping of coroutines; list
        // unlinking and audio teardown follow once it is dropped. After MainThreadCleanup the
        // cache, method table and audio filter are already null, so those parts are not released a
        // second time.
        ObjectCreationLock lock;
        ReleaseScriptInstance();
        GetBehaviourCoroutineHooks().StopAllCoroutines(*this);
    }
    UnlinkLists();
    if (m_AudioFilter)
        GetBehaviourAudioHooks().DestroyAudioCustomFilter(m_AudioFilter);
}

void MonoBehaviour::RegisterClass()
{
    // The base has to be known before this class is registered under its ID. The test avoids
    // registering it twice.
    if (Object::ClassIDToRTTI(Behaviour::kClassID) == nullptr)
        Behaviour::RegisterClass();
    Object::RegisterClass(kClassID, Behaviour::kClassID, "MonoBehaviour", int(sizeof(MonoBehaviour)),
                          &ProduceObject<MonoBehaviour>, false);
}

void MonoBehaviour::InitializeClass()
{
    RegisterFieldRename("GUISkin", "customStyles", "m_CustomStyles");
    RegisterFieldRename("MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    InitializeMonoBehaviourPropertyBinding();
}

void MonoBehaviour::CleanupClass() { CleanupMonoBehaviourPropertyBinding(); }

bool MonoBehaviour::MainThreadCleanup()
{
    // Leaves the lists before anything else goes, so no manager can reach this behaviour while its
    // method table and cache are being dropped.
    UnlinkLists();
    if (m_AudioFilter)
        GetBehaviourAudioHooks().DestroyAudioCustomFilter(m_AudioFilter);
    m_AudioFilter = nullptr;
    // The table points into the cache's own storage, so it is cleared before the cache is
    // released. From here on HasMethod is false for any index.
    m_Methods = nullptr;
    if (m_ScriptCache)
        MonoScriptCache::Release(m_ScriptCache);
    m_ScriptCache = nullptr;
    AdvanceComponentStateEpoch();
    Behaviour::MainThreadCleanup();
    return true;
}

void MonoBehaviour::UnlinkLists()
{
    // Nodes are unlinked without asking which lists were joined, as that depends on the methods
    // the class has. The destructor can therefore repeat what RemoveFromManager did.
    m_UpdateNode.Unlink();
    m_FixedUpdateNode.Unlink();
    m_LateUpdateNode.Unlink();
    m_GUINode.Unlink();
    m_RenderObjectNode.Unlink();
}

const char* MonoBehaviour::GetName() const
{
    // A behaviour on a game object answers with that object's name; m_Name counts only for one
    // without a game object.
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->GetName() : m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    // Renaming an attached behaviour renames its game object and leaves m_Name alone. A null name
    // becomes an empty string in m_Name.
    if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
        gameObject->SetName(name);
    else
        m_Name = name ? name : "";
}

ScriptingClassPtr MonoBehaviour::GetClass() const { return m_ScriptCache ? m_ScriptCache->klass : nullptr; }
int MonoBehaviour::GetScriptType() const { return m_ScriptCache ? m_ScriptCache->scriptType : kScriptTypeNotInitialized; }

std::string MonoBehaviour::GetScriptClassName() const
{
    // The script asset is asked first. A behaviour set up from a bare class has none and falls
    // back to the cached class.
    if (MonoScript* script = m_Script)
        return script->GetClassName();
    ScriptingClassPtr klass = GetClass();
    return klass ? ScriptingClassGetName(klass) : "";
}

std::string MonoBehaviour::GetScriptFullClassName() const
{
    if (MonoScript* script = m_Script)
        return script->GetScriptFullClassName();
    ScriptingClassPtr klass = GetClass();
    if (!klass)
        return "";
    // Namespace "Game" and class "Door" give "Game.Door"; with an empty namespace the result is
    // just "Door".
    std::string nameSpace = ScriptingClassGetNamespace(klass);
    return nameSpace.empty() ? ScriptingClassGetName(klass) : nameSpace + "." + ScriptingClassGetName(klass);
}

int MonoBehaviour::GetExecutionOrder() const
{
    MonoScript* script = m_Script;
    return script ? script->GetExecutionOrder() : 0;
}

// --- Script assignment -------------------------------------------------------

ScriptingClassPtr MonoBehaviour::CheckScriptPresent()
{
    if (m_ScriptCache && m_ScriptCache->klass)
        return m_ScriptCache->klass;
    // Outside a playing world a missing script yields null without a message.
    if (IsWorldPlaying())
        LogWarning("The referenced script on this Behaviour is missing!", __LINE__, GetInstanceID());
    return nullptr;
}

void MonoBehaviour::SetScript(const PPtr<MonoScript>& script, ScriptingObjectPtr instance)
{
    // Assigning the script already held keeps the current instance and its field values; nothing
    // is rebuilt.
    if (script == m_Script)
    {
        CheckScriptPresent();
        return;
    }
    // Stored before the reset, because the rebuild takes its class from m_Script and AddToManager
    // reads the execution order through it.
    m_Script = script;
    // A behaviour read on the loading thread finds its script under the
    // object mutex: the unlocked table lookup of a PPtr is the main thread's.
    MonoScript* resolved =
        m_Script.IsNull() ? nullptr : PPtrDetail::Cast<MonoScript>(InstanceIDToObjectThreadSafe(m_Script.GetInstanceID()));
    // An unresolved script passes a null class. The rebuild still runs, so the previous instance
    // is let go.
    ResetScriptInstance(resolved ? resolved->GetClass() : nullptr, instance);
}

void MonoBehaviour::SetClass(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    if (!klass)
    {
        CheckScriptPresent();
        return;
    }
    // A script asset for the class is preferred, since going through SetScript records it in
    // m_Script, which is what gets serialized.
    if (MonoScript* script = FindScriptByClass(klass))
    {
        const char* name = ScriptingClassGetName(klass);
        if (!IsValidScriptType(script->GetScriptType()))
            ErrorString(Format("Instance of %s couldn't be created. The the script class needs to derive from "
                               "ScriptableObject.", name));
        else if (script->GetClass())
        {
            SetScript(PPtr<MonoScript>(script), instance);
            return;
        }
        else
            ErrorString(Format("Instance of %s couldn't be created. All script needs to successfully compile first!", name));
    }
    // Reached when no script asset matches the class, and also after either error above; m_Script
    // is left unchanged.
    ResetScriptInstance(klass, instance);
}

void MonoBehaviour::CopyScriptFrom(MonoBehaviour& other)
{
    // Takes over the script alone: this behaviour gets a new instance of its own, without the
    // other's field values.
    if (MonoScript* script = other.m_Script)
        SetScript(PPtr<MonoScript>(script));
    else
        SetClass(other.GetClass());
}

void MonoBehaviour::ResetScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    // The old script gets its disable calls while its instance still exists, and its list nodes
    // are unlinked. Adding again afterwards joins the lists that the new class's methods ask for.
    if (IsAddedToManager())
        RemoveFromManager();
    RebuildScriptInstance(klass, instance, m_Script);
    if (IsAddedToManager())
        AddToManager();
}

void MonoBehaviour::ReleaseScriptInstance()
{
    AdvanceComponentStateEpoch();
    // Breaks the link from behaviour to script object first, then drops the method table, then the
    // cache that owns it. A repeated call finds nothing left to release.
    if (GetInstance())
        SetCachedScriptingObject(nullptr);
    m_Methods = nullptr;
    if (m_ScriptCache)
        MonoScriptCache::Release(m_ScriptCache);
    m_ScriptCache = nullptr;
}

void MonoBehaviour::RebuildScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance, MonoScript* script)
{
    ReleaseScriptInstance();
    // The class of the script asset wins over klass, which counts only when there is no asset.
    // Build has to return a cache even for a null class, as the script type is read from it below.
    m_ScriptCache = MonoScriptCache::Build(script ? script->GetClass() : klass, this);
    // This reference is given back in ReleaseScriptInstance or MainThreadCleanup, whichever comes
    // first.
    MonoScriptCache::Retain(m_ScriptCache);
    AdvanceComponentStateEpoch();

    int type = m_ScriptCache->scriptType;
    // With an unusable type the cache stays but the method table and instance remain null.
    // GetClass and GetScriptType still answer, while the lifecycle calls do nothing.
    if (!IsValidScriptType(type))
    {
        if (IsWorldPlaying())
        {
            std::string text;
            GetScriptTypeErrorMessage(text, type, GetScriptFullClassName());
            LogWarning(text, __LINE__, GetInstanceID());
        }
        return;
    }
    // Valid only as long as the cache is retained.
    m_Methods = m_ScriptCache->methods.data();
    // An instance handed in is only connected; its constructor is not run here.
    if (instance)
    {
        ConnectScriptingWrapperToObject(instance, this);
        AdvanceComponentStateEpoch();
        return;
    }
    ScriptingObjectRef created = ScriptingObjectNew(m_ScriptCache->klass);
    if (!created.Get())
    {
        if (IsWorldPlaying())
            LogWarning(Format("The script behaviour '%s' could not be instantiated!", GetScriptFullClassName().c_str()),
                       __LINE__, GetInstanceID());
        return;
    }
    // Connected before the constructor runs, so script code in the constructor already finds its
    // native object behind the wrapper.
    ConnectScriptingWrapperToObject(created.Get(), this);
    AdvanceComponentStateEpoch();
    ScriptingExceptionRef exception;
    ScriptingObjectRunDefaultConstructorWithException(created.Get(), &exception);
    // A throwing constructor is logged but not undone: the instance stays connected. The ID comes
    // from the wrapper, which the local reference keeps alive.
    if (exception)
        LogScriptingException(exception.Get(), ScriptingWrapperGetInstanceID(created.Get()), "");
}

// --- Calls ------------------------------------------------------------------

void MonoBehaviour::CallMethod(int index)
{
    // Indexes the table without a test, so callers must have checked HasMethod first; the table is
    // null when there is no valid script.
    ScriptingInvocationNoArgs invocation(m_Methods[index]);
    invocation.object = GetInstance();
    invocation.objectInstanceIDContextForException = GetInstanceID();
    invocation.Invoke();
}

bool MonoBehaviour::CallMethodGuarded(int index)
{
    // A missing method, or one that takes parameters, is skipped and reports false just like a
    // call that succeeded. Callers can therefore pass an index without checking it.
    if (!HasMethod(index) || ScriptingMethodGetArgumentCount(m_Methods[index].method) != 0)
        return false;
    ScriptingInvocationNoArgs invocation(m_Methods[index]);
    invocation.object = GetInstance();
    invocation.objectInstanceIDContextForException = GetInstanceID();
    invocation.Invoke();
    return invocation.lastException.Get() != nullptr;
}

uint32_t MonoBehaviour::CalculateSupportedMessages()
{
    return GetBehaviourMessageHooks().CalculateSupportedMessages(*this);
}

void MonoBehaviour::CallMethodStartingCoroutine(int index)
{
    ScriptingInvocationNoArgs invocation(m_Methods[index]);
    invocation.object = GetInstance();
    invocation.objectInstanceIDContextForException = GetInstanceID();
    // Taken before the call, because Main or Start may destroy the behaviour that StartCoroutine
    // needs afterwards.
    InstanceGuard guard(GetInstance());
    ScriptingObjectRef result = invocation.Invoke();
    const CommonScriptClasses* common = CommonClasses();
    if (!guard.Alive() || !result.Get() || !common || !common->iEnumerator)
        return;
    // A Start returning void gives a null result and has ended above. One declared as IEnumerator
    // has so far only produced its iterator, which is handed over here to run as a coroutine.
    if (ScriptingClassIsSubclassOf(ScriptingObjectGetClass(result.Get()), common->iEnumerator))
        GetBehaviourCoroutineHooks().StartCoroutine(*this, result.Get(), m_Methods[index]);
}

void MonoBehaviour::EnsureStarted()
{
    if (!GetInstance() || m_DidStart)
        return;
    // Set before the calls, so a Start that leads back here, for example by triggering a GUI or
    // update call, is not run again. A Start that throws is not retried either.
    m_DidStart = true;
    InstanceGuard guard(GetInstance());
    if (HasMethod(kMainMethod))
        CallMethodStartingCoroutine(kMainMethod);
    // The guard comes first: after Main has destroyed the behaviour, even HasMethod would read
    // freed members.
    if (guard.Alive() && HasMethod(kStartMethod))
        CallMethodStartingCoroutine(kStartMethod);
}

// Has the signature the delayed call manager expects. The cast relies on AddToManager queueing it
// for a MonoBehaviour only.
void MonoBehaviour::DelayedStart(Object* object, void*) { static_cast<MonoBehaviour*>(object)->EnsureStarted(); }

void MonoBehaviour::CallUpdateMethod(int methodIndex)
{
    if (!GetInstance())
        return;
    InstanceGuard guard(GetInstance());
    // Guarantees Start before the first update. Start may destroy the behaviour or deactivate its
    // game object, so both are tested after it and before the update method runs.
    EnsureStarted();
    if (guard.Alive() && HasMethod(methodIndex) && IsGameObjectActive())
        CallMethod(methodIndex);
}

void MonoBehaviour::CallOnRenderObject()
{
    if (!GetInstance())
        return;
    InstanceGuard guard(GetInstance());
    // The render pass can come before any update, so Start is ensured here as well.
    EnsureStarted();
    if (guard.Alive() && HasMethod(kOnRenderObjectMethod) && IsGameObjectActive())
        CallMethod(kOnRenderObjectMethod);
}

void MonoBehaviour::CallOnRenderImage(Object* source, Object* destination)
{
    // The method is tested before EnsureStarted, so a behaviour without it is not started by the
    // image pass.
    if (!GetInstance() || !HasMethod(kOnRenderImageMethod))
        return;
    InstanceGuard guard(GetInstance());
    EnsureStarted();
    if (!guard.Alive())
        return;
    ScriptingInvocation invocation(m_Methods[kOnRenderImageMethod]);
    invocation.object = GetInstance();
    invocation.objectInstanceIDContextForException = GetInstanceID();
    // Arguments are passed by position: source first, then destination, matching the script
    // method's parameters.
    invocation.arguments.AddObject(GetOrCreateScriptingWrapper(source));
    invocation.arguments.AddObject(GetOrCreateScriptingWrapper(destination));
    invocation.Invoke();
}

void MonoBehaviour::RunAwake()
{
    // Set before the script runs, so enabling or activating from inside Awake does not call Awake
    // a second time.
    m_DidAwake = true;
    InstanceGuard guard(GetInstance());
    // An exception in Awake disables the behaviour. AddToManager sees this through GetEnabled and
    // skips OnEnable.
    if (CallMethodGuarded(kAwakeMethod) && guard.Alive())
        SetEnabled(false);
}

void MonoBehaviour::AddToManager()
{
    if (!GetInstance())
        return;
    // Brings Start to behaviours that have no update, render or GUI method to trigger it. For the
    // others m_DidStart turns the later of the two into a no-op.
    if ((HasMethod(kStartMethod) || HasMethod(kMainMethod)) && HasDelayedCallManager())
        GetDelayedCallManager().CallDelayed(&MonoBehaviour::DelayedStart, PPtr<Object>(this), -10.0f, nullptr, 0.0f,
                                            nullptr, kStartupCallMode);
    // The execution order applies to the three update lists; the render and GUI lists are joined
    // without it.
    int order = GetExecutionOrder();
    if (HasMethod(kUpdateMethod))
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (HasMethod(kFixedUpdateMethod))
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (HasMethod(kLateUpdateMethod))
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    if (HasMethod(kOnRenderObjectMethod))
        GetBehaviourRenderHooks().AddToRenderObjectList(m_RenderObjectNode);
    if (HasMethod(kOnGUIMethod))
        GetBehaviourGUIHooks().AddToGUIList(m_GUINode);

    InstanceGuard guard(GetInstance());
    if (!m_DidAwake)
    {
        RunAwake();
        // Awake and OnEnable can each destroy or disable the behaviour. In both cases the image
        // filter and audio filter below must not be set up.
        if (!guard.Alive() || !GetEnabled())
            return;
    }
    if (HasMethod(kOnEnableMethod) && IsGameObjectActive())
    {
        CallMethod(kOnEnableMethod);
        if (!guard.Alive() || !GetEnabled())
            return;
    }
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    const CommonScriptClasses* common = CommonClasses();
    // The filter needs the method, a camera on the same game object and the common classes, from
    // which the two attribute types come. An attribute type that is null counts as not present.
    if (HasMethod(kOnRenderImageMethod) && gameObject && gameObject->QueryComponentExactType(kCameraClassID) && common)
    {
        ScriptingMethodPtr method = m_Methods[kOnRenderImageMethod].method;
        bool toLDR = common->imageEffectTransformsToLDR && ScriptingMethodHasAttribute(method, common->imageEffectTransformsToLDR);
        bool opaque = common->imageEffectOpaque && ScriptingMethodHasAttribute(method, common->imageEffectOpaque);
        GetBehaviourRenderHooks().AddImageFilter(*this, toLDR, opaque);
    }
    SetAudioFilterBypass(false);
}

void MonoBehaviour::RemoveFromManager()
{
    // Done even without an instance, and before any script code, so OnDisable runs with the
    // behaviour already out of the lists.
    UnlinkLists();
    if (!GetInstance())
        return;
    if (HasMethod(kOnRenderImageMethod))
        if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
            if (gameObject->QueryComponentExactType(kCameraClassID))
                GetBehaviourRenderHooks().RemoveImageFilter(*this);
    InstanceGuard guard(GetInstance());
    // A behaviour that never got Awake gets no disable calls either.
    if (m_DidAwake)
    {
        CallMethodGuarded(kOnDisableMethod);
        if (guard.Alive())
            CallMethodGuarded(kOnDisableInternalMethod);
    }
    if (!guard.Alive())
        return;
    // Same condition as the queueing in AddToManager, so a Start still pending is withdrawn when
    // the behaviour is disabled before it ran.
    if ((HasMethod(kStartMethod) || HasMethod(kMainMethod)) && HasDelayedCallManager())
        GetDelayedCallManager().CancelCallDelayed(PPtr<Object>(this), &MonoBehaviour::DelayedStart, nullptr, nullptr);
    SetAudioFilterBypass(true);
}

void MonoBehaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Comes before the early return, so the game object's message set is refreshed even when the
    // script has no instance.
    if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
        gameObject->RefreshSupportedMessages();
    if (!GetInstance())
    {
        Behaviour::AwakeFromLoad(mode);
        return;
    }
    InstanceGuard guard(GetInstance());
    bool active = IsGameObjectActive();
    constexpr int kAnimationPropertiesApplied = 0x10;
    // Tests a single bit of the mode: 0x14 & 0x10 is 0x10 and makes the call, while 4 & 0x10 is 0
    // and does not.
    if ((mode & kAnimationPropertiesApplied) && active && HasMethod(kOnDidApplyAnimationPropertiesMethod))
    {
        CallMethod(kOnDidApplyAnimationPropertiesMethod);
        if (!guard.Alive())
            return;
    }
    // For an enabled, active behaviour Awake is left to AddToManager, which also calls OnEnable
    // and joins the lists.
    if (GetEnabled() && active)
    {
        Behaviour::AwakeFromLoad(mode);
        return;
    }
    int type = GetScriptType();
    // A disabled component on an active game object gets Awake alone. On an inactive one both
    // flags are false and Awake waits. Scriptable objects do not depend on activity and get Awake
    // followed by OnEnable here.
    bool awakeOnActive = !m_DidAwake && active;
    bool scriptable = !m_DidAwake && (type == kScriptTypeScriptableObject || type == kScriptTypeScriptableObjectLike);
    if (awakeOnActive || scriptable)
    {
        RunAwake();
        if (!guard.Alive())
            return;
        if (scriptable)
        {
            CallMethodGuarded(kOnEnableMethod);
            if (!guard.Alive())
                return;
        }
    }
    Behaviour::AwakeFromLoad(mode);
}

void MonoBehaviour::Deactivate(DeactivateOperation operation)
{
    // Coroutines end with deactivation. Disabling the behaviour goes through RemoveFromManager,
    // which does not stop them.
    GetBehaviourCoroutineHooks().StopAllCoroutines(*this);
    Behaviour::Deactivate(operation);
}

void MonoBehaviour::WillDestroyComponent()
{
    // Reached again when OnDestroy or OnDisable itself asks for destruction of the same object.
    // The flag is not cleared, so the callbacks below run at most once.
    if (m_Destroying)
    {
        ErrorString("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour");
        return;
    }
    m_Destroying = true;
    if (!GetInstance() || !m_DidAwake)
        return;
    InstanceGuard guard(GetInstance());
    int type = GetScriptType();
    // Scriptable objects get their disable calls here; components get them from RemoveFromManager.
    if (type == kScriptTypeScriptableObject || type == kScriptTypeScriptableObjectLike)
    {
        CallMethodGuarded(kOnDisableMethod);
        if (guard.Alive())
            CallMethodGuarded(kOnDisableInternalMethod);
    }
    if (guard.Alive())
        CallMethodGuarded(kOnDestroyMethod);
}

bool MonoBehaviour::CallOnDisableForUnload()
{
    int type = GetScriptType();
    // With nothing to call the answer is true, the same as for a behaviour that survived its
    // calls. False means the script destroyed it, and the caller must not use it any more.
    if (!static_cast<MonoScript*>(m_Script) || !GetInstance() ||
        (type != kScriptTypeScriptableObject && type != kScriptTypeScriptableObjectLike))
        return true;
    InstanceGuard guard(GetInstance());
    CallMethodGuarded(kOnDisableMethod);
    if (guard.Alive())
        CallMethodGuarded(kOnDisableInternalMethod);
    return guard.Alive();
}

void MonoBehaviour::ResetToDefaultSetup()
{
    if (!GetInstance() || IsWorldPlaying())
        return;
    // Looked up by name in the class on each call, as Reset is run only outside a playing world.
    ScriptingInvocationNoArgs invocation(FindScriptingMethod(GetClass(), "Reset", kMethodSearchParameterless));
    invocation.object = GetInstance();
    invocation.objectInstanceIDContextForException = GetInstanceID();
    invocation.Invoke();
}

// --- GUI ----------------------------------------------------------------------

BehaviourGUIObjectState* MonoBehaviour::GetGUIObjectState()
{
    // Created on first request and then kept, so a behaviour that draws no GUI never holds one.
    if (!m_GUIObjectState)
        m_GUIObjectState = GetBehaviourGUIHooks().CreateGUIObjectState();
    return m_GUIObjectState.get();
}

bool MonoBehaviour::DispatchOnGUI(int layoutFlag, int skinMode)
{
    if (!GetInstance() || !HasMethod(kOnGUIMethod))
        return false;
    InstanceGuard guard(GetInstance());
    EnsureStarted();
    if (!guard.Alive())
        return false;
    // Saved now because OnGUI may destroy the behaviour, and a later exception still needs its
    // context.
    const int instanceID = GetInstanceID();
    BehaviourGUIHooks& gui = GetBehaviourGUIHooks();
    // Must be closed on both ways out: EndOnGUI after a normal return, EndOnGUIAfterException
    // after a throw.
    gui.BeginOnGUI(GetGUIObjectState());
    const CommonScriptClasses* common = CommonClasses();
    if (common && !common->guiUtilityBeginGUI.IsEmpty())
    {
        ScriptingInvocation begin(common->guiUtilityBeginGUI);
        begin.arguments.AddInt(skinMode);
        begin.arguments.AddInt(instanceID);
        begin.arguments.AddInt(layoutFlag);
        begin.Invoke();
    }
    ScriptingInvocationNoArgs onGUI(m_Methods[kOnGUIMethod]);
    onGUI.object = GetInstance();
    onGUI.objectInstanceIDContextForException = instanceID;
    // Logging waits until GUIUtility has had a chance to consume the exception below.
    onGUI.logException = false;
    ScriptingExceptionRef exception;
    onGUI.InvokeWithException(&exception);
    // From here on the behaviour may be gone: only the saved ID is used.
    if (!exception)
    {
        if (common && !common->guiUtilityEndGUI.IsEmpty())
        {
            ScriptingInvocation end(common->guiUtilityEndGUI);
            end.arguments.AddInt(layoutFlag);
            end.Invoke();
        }
        gui.EndOnGUI();
        return gui.CurrentEventWasUsed();
    }
    // When the script side consumes the exception, the call counts as an ordinary end and nothing
    // is logged. Otherwise it is logged and the event is reported as not used.
    ScriptingInvocation endFromException("DivivUvozev.dll", "DivivUvozev", "GUIUtility", "EndGUIFromException");
    endFromException.arguments.AddObject(exception.Get());
    bool consumed = endFromException.InvokeBool();
    gui.EndOnGUIAfterException();
    if (consumed)
        return gui.CurrentEventWasUsed();
    LogScriptingException(exception.Get(), instanceID, "");
    return false;
}

// --- Audio ----------------------------------------------------------------------

void* MonoBehaviour::GetOrCreateAudioFilterDSP()
{
    const BehaviourAudioHooks& audio = GetBehaviourAudioHooks();
    if (!m_AudioFilter)
    {
        // These conditions guard creation only: a filter that already exists is returned even
        // while the game object is inactive.
        if (!HasMethod(kOnAudioFilterReadMethod) || !IsGameObjectActive())
            return nullptr;
        m_AudioFilter = audio.CreateAudioCustomFilter(*this);
        if (!m_AudioFilter)
            return nullptr;
    }
    return audio.GetOrCreateDSPFromAudioCustomFilter(m_AudioFilter);
}

void* MonoBehaviour::GetAudioFilterDSP()
{
    // Looks without creating, unlike GetOrCreateAudioFilterDSP.
    return m_AudioFilter ? GetBehaviourAudioHooks().GetDSPFromAudioCustomFilter(m_AudioFilter) : nullptr;
}

void MonoBehaviour::SetAudioFilterBypass(bool bypass)
{
    if (void* dsp = GetOrCreateAudioFilterDSP())
        GetBehaviourAudioHooks().SetDSPBypass(dsp, bypass);
}

// --- Serialization --------------------------------------------------------------

template<class TransferFunction> void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    // Read into a copy, because SetScript compares with m_Script: reading straight into the member
    // would make both equal and skip the rebuild.
    PPtr<MonoScript> script = m_Script;
    transfer.Transfer(script, "m_Script");
    transfer.Transfer(m_Name, "m_Name", 0x1);
    transfer.Align();
    // The script is set before its fields are read, since the instance made here is what receives
    // them.
    if constexpr (TransferFunction::IsReading())
        SetScript(script);
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        // Rebuilds only when the remap writes references back and this one changed, so a plain
        // visit of the pointers keeps the instance.
        if (transfer.IsReadingBackPPtr() && !(script == m_Script))
            SetScript(script);
    }
    // Without an instance the script's own fields are left out of the transfer.
    if (GetInstance())
        GetScriptFieldTransferHooks().Transfer(transfer, *this);
}

void MonoBehaviour::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void MonoBehaviour::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void MonoBehaviour::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }

void MonoBehaviour::VirtualTransfer(TypeTreeTransfer& transfer)
{
    // The type tree needs a root node around the fields; the data transfers above have none.
    transfer.BeginTransfer("Base", "MonoBehaviour", this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}

void ResetAndAwakeNewObject(Object& object)
{
    // Defaults come first, so that Awake, which AwakeFromLoad can trigger, sees the object already
    // set up.
    object.Reset();
    object.ResetToDefaultSetup();
    object.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

ScriptingObjectPtr ScriptingObjectForInstanceID(int instanceID, unsigned transferFlags)
{
    if (!(transferFlags & kTransferLoadingThread))
        return GetScriptingWrapperForInstanceID(instanceID);
    if (instanceID == 0)
        return nullptr;
    // Objects in memory are preferred; the persistent source reads one only on a miss.
    Object* object = Object::IDToPointerThreadSafe(instanceID);
    if (!object)
        if (PersistentObjectSource* source = GetPersistentObjectSource())
            object = source->ReadObjectThreaded(instanceID);
    return GetOrCreateScriptingWrapper(object);
}

ScriptingObjectRef GetRequiredComponentTypes(ScriptingClassPtr klass)
{
    const CommonScriptClasses* common = CommonClasses();
    // A null result means the question could not be asked, for lack of a manager, of the
    // script-side helper or of a class.
    if (!common || common->attributeHelperEngineGetRequiredComponents.IsEmpty() || !klass)
        return nullptr;
    ScriptingInvocation invocation(common->attributeHelperEngineGetRequiredComponents);
    invocation.arguments.AddObject(ScriptingClassGetSystemTypeObject(klass));
    return invocation.Invoke();
}
